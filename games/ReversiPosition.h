#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MagicPieceInfo.h"
#include "base/MxnSensorBoard.h"
#include "base/Point.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "games/CustomMxnBoardData.h"
#include "games/MxnPosition.h"
#include "games/ReversiCore.h"
#include "games/ReversiPieceSet.h"
#include "games/TwoPTurnState.h"

namespace zanthmerlow::games {

// A reversi position as a set of possibilities: every square holds the discs that may lie there
// (1 empty, 2 White, 4 Black, 6 a disc of open colour), the side to move is a set and so is
// whether the last move was a pass. A side without a move passes, but not right after a pass:
// two passes in a row end the game. A value: one thread changes its own copy; the piece set is
// shared read-only.
class ReversiPosition : public MxnPosition<unsigned char> {
public:
    using Square = unsigned char;

    // Whether the last move was a pass, as a set: 0 impossible, 3 unknown.
    static constexpr int LAST_MOVE_PASS = 1;
    static constexpr int LAST_MOVE_NOT_PASS = 2;
    static constexpr int LAST_MOVE_UNKNOWN = 3;

    // The start position, White to move: with Default two discs of each colour in the centre,
    // with any other start type four discs of open colour.
    ReversiPosition(base::GameCoreRefHandle core, int startType);
    // The discs of the scan's sensor codes, of open colour; turn and last move unknown.
    ReversiPosition(base::GameCoreRefHandle core, const base::MxnSensorBoard& scan);
    ReversiPosition(const ReversiPosition&) = default;

    void performGameEndMove(const base::Move& move) override;
    void includeIntermediatesGameEndMove(const base::Move& move) override;
    ReversiPosition* clone() const override { return new ReversiPosition(*this); }
    bool operator==(const base::Position& other) const override;
    ReversiPosition& operator&=(const base::Position& other) override;
    ReversiPosition& operator|=(const base::Position& other) override;
    bool matches(const base::Position& other) const override;
    const base::GameCore* getGameCorePtr() const override { return core_; }
    // Only the four centre squares hold discs, at most two of each colour, White may move and
    // the last move may have been no pass.
    bool isInitialPosition() const override;
    bool isPossible() const override;
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    bool isNobodyToMove() const override { return turnState_.getValue() == NEUTRAL; }
    int getPossibleElementCount() const override;
    bool supportsGenerateMovesTolerance(int tolerance) const override { return tolerance == 3; }
    void generateAvailableMoves(base::MoveSet& moves, int tolerance, bool includeGameEndMoves,
                                base::MoveValHandle moveToTakeBack) const override;
    bool isLegalMove(base::MoveValHandle) const override { return true; }
    base::PositionValHandle makeGhost(base::PositionValHandle other) const override;
    // Like every board game: a ghost that claims an empty square is not acceptable.
    bool isGoodGhost() const override { return !board_.hasEmptySquare(); }
    std::string toBoardString() const override;
    bool supportsRotation() const override { return true; }
    void rotate() override { board_.rotate(); }
    // A start position whose centre holds two discs of one colour gets the other colour on its
    // discs of open colour.
    void resolveAmbiguitiesInInitialPosition() override;
    // The FEN placement, a blank and the side to move ("W", "B", "N", "?", "!").
    std::string toString() const override;
    std::vector<base::MagicPieceInfo> getMagicPieces() const override { return {}; }

    void performDropMove(const DropMove<Square>& move) override;
    void performPassMove(const PassMove<Square>& move) override;
    void includeIntermediatesDropMove(const DropMove<Square>& move, int tolerance) override;
    void includeIntermediatesPassMove(const PassMove<Square>& move, int tolerance) override;
    void undoDropMove(const DropMove<Square>& move) override;
    void undoPassMove(const PassMove<Square>& move) override;

    // The moves of one side: a capture-drop wherever one turns discs over, else a pass unless
    // the last move was one.
    void generateAvailableMovesForPlayer(base::MoveSet& moves, int player) const;

    const CustomMxnBoardData<Square>& getBoardData() const { return board_; }
    const TwoPTurnState& getTurnState() const { return turnState_; }
    int getPassState() const { return passState_; }

private:
    static const ReversiCore* toReversiCore(const base::GameCoreRefHandle& core);
    static const ReversiPosition& toReversiPosition(const base::Position& other, const char* error);
    // Adds the capture-drop of the player at the square if it turns discs over; returns 1 when
    // it added one, else 0.
    int generateMovesAtSquare(base::MoveSet& moves, int player, base::Point square) const;
    // What the directions from one square turn over: the discs to turn, the discs of open
    // colour that close a line as the player's, and whether a disc of open colour was met.
    struct Enclosure {
        std::vector<base::Point> captures;
        std::vector<base::Point> coAttackers;
        bool ambiguous = false;
    };
    // Adds the discs the player's disc on the square encloses in the direction.
    void encloseInDirection(base::Point square, base::Point direction, Square own, Square opponent,
                            Enclosure& enclosure) const;
    // The discs of the four centre squares by kind; other counts any other mask.
    struct CentreCount {
        int white = 0;
        int black = 0;
        int open = 0;
        int other = 0;
    };
    std::array<base::Point, 4> centreSquares() const;
    CentreCount countCentre() const;
    // Every square outside the centre holds exactly Empty.
    bool onlyCentreMayHoldDiscs() const;
    // Refuses a drop that is not a capture-drop with the error.
    static void requireCaptureDrop(const DropMove<Square>& move, const char* error);

    const ReversiCore* core_;
    base::RefHandle<ReversiPieceSet> pieceSet_;
    CustomMxnBoardData<Square> board_;
    TwoPTurnState turnState_;
    int passState_;
};

}  // namespace zanthmerlow::games
