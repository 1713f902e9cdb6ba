#pragma once

#include <string>

namespace zanthmerlow::games {

// The square array of a position: what may stand on every square. Positions combine and compare
// possibilities on it. Board data belongs to one position and is used by that position's thread.
class BoardData {
public:
    virtual ~BoardData() = default;

    virtual bool isMxnBoardData() const { return false; }
    virtual bool isFixMxnBoardData() const { return false; }
    virtual bool isCustomMxnBoardData() const { return false; }
    // The other board must be of the same concrete class (std::bad_cast otherwise).
    virtual bool operator==(const BoardData& other) const = 0;
    virtual BoardData& operator&=(const BoardData& other) = 0;
    virtual BoardData& operator|=(const BoardData& other) = 0;
    // No square is impossible (mask 0).
    virtual bool isPossible() const = 0;
    // Every square holds exactly one piece.
    virtual bool isDetermined() const = 0;
    // Possible, and some square holds several pieces.
    virtual bool isAmbiguous() const = 0;
    // Every square shares a piece with the other's square.
    virtual bool matches(const BoardData& other) const = 0;
    // The placement field of FEN.
    virtual std::string toFenString() const = 0;

protected:
    BoardData() = default;
    BoardData(const BoardData&) = default;
    BoardData& operator=(const BoardData&) = default;
};

}  // namespace zanthmerlow::games
