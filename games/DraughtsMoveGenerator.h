#pragma once

#include <cstddef>
#include <vector>

#include "base/MoveValHandle.h"
#include "base/Point.h"
#include "games/DraughtsPosition.h"
#include "games/SlideMove.h"

namespace zanthmerlow::games {

// The moves of one side of a draughts position, by the rule queries of its core: plain moves,
// and captures searched depth-first over every landing square, with compulsory, complete and
// maximum captures and promotion during a capture as the core decides. A capture that must be
// completed lands only where it can go on, when a square behind the prisoner allows that. A
// square counts for every piece it may hold. The board is only read; the position must outlive
// the generator.
class DraughtsMoveGenerator {
public:
    using Square = DraughtsPosition::Square;

    DraughtsMoveGenerator(const DraughtsPosition& position, int player);

    void generateMoves(base::MoveSet& moves) const;

private:
    // What a square on a capture line means to the capturing piece.
    enum class Target {
        BLOCKED,      // an own piece, or a captured one that still stands there
        OPPONENT,     // a piece that may be captured
        PASSABLE,     // empty, or counting as empty
        PASSED_OVER,  // anything else, passed over by a first capture
    };

    // A capture sequence under way: the squares it landed on and the pieces it took.
    struct Route {
        base::Point source;
        base::Point destination;
        std::vector<base::Point> tempSquares;
        std::vector<Prisoner<Square>> prisoners;
    };

    void addSlideMoves(base::MoveSet& slides, base::Point source, bool isKing) const;
    void addFirstCaptures(base::MoveSet& jumps, base::Point source, bool isKing) const;
    // Continues the route in every direction but back; lastDirection is the direction of its
    // last capture. True when the route went on.
    bool addMoreCaptures(base::MoveSet& jumps, const Route& route, base::Point lastDirection,
                         bool isKing, bool promoted) const;
    // Scans one direction from the route's destination for a capture and continues every one
    // found; true when one was found.
    bool continueInDirection(base::MoveSet& jumps, const Route& route, base::Point direction,
                             bool isKing, bool promoted) const;
    // Refuses anything but men, kings and empty squares on the line of a continued capture.
    Target classify(const Route& route, base::Point target) const;
    // Continues the route over the prisoner onto each landing square behind it.
    void landAndContinue(base::MoveSet& jumps, const Route& route,
                         const std::vector<base::Point>& landings, base::Point direction,
                         Prisoner<Square> prisoner, bool isKing, bool promoted) const;
    // True when the route went on from the landing square.
    bool continueRoute(base::MoveSet& jumps, const Route& route, base::Point landing,
                       base::Point direction, Prisoner<Square> prisoner, bool isKing,
                       bool promoted) const;
    void addCapture(base::MoveSet& jumps, const Route& route, bool isKing, bool promoted) const;
    void keepMaximumCaptures(base::MoveSet& jumps) const;
    void logEntry() const;
    void logExit(std::size_t slideCount, std::size_t jumpCount) const;

    bool contains(base::Point square) const {
        return square.x >= 0 && square.x < width_ && square.y >= 0 && square.y < height_;
    }
    Square at(base::Point square) const { return board_.at(square.x, square.y); }
    bool isEmpty(Square square) const;
    bool isOwn(Square square) const { return (square & ownPieces_) != 0; }
    bool isOpponent(Square square) const { return (square & opponentPieces_) != 0; }
    bool isPromotionRow(int y) const { return y == promotionRow_; }
    bool isPrisoner(const Route& route, base::Point square) const;
    Square piece(bool isKing) const { return isKing ? king_ : man_; }

    const BaseDraughtsCore& core_;
    const CustomMxnBoardData<Square>& board_;
    int player_;
    int width_;
    int height_;
    Square man_;
    Square king_;
    Square ownPieces_;
    Square opponentPieces_;
    int promotionRow_;
};

}  // namespace zanthmerlow::games
