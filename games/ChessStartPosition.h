#pragma once

namespace zanthmerlow::games {

class ChessPosition;

// Fills the start position of a start type into a chess position with an empty board: the
// standard array for any width, the random array of Chess960 and the detect array, whose home
// rows are left open for the scans to settle.
class ChessStartPosition {
public:
    static void initialize(ChessPosition& position, int startType);

private:
    static void placeStandardArray(ChessPosition& position);
    static void placeRandomArray(ChessPosition& position);
};

}  // namespace zanthmerlow::games
