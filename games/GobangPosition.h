#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"
#include "base/MagicPieceInfo.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "games/CustomMxnBoardData.h"
#include "games/GoPieceSet.h"
#include "games/GobangCore.h"
#include "games/MxnPosition.h"
#include "games/TwoPTurnState.h"

namespace zanthmerlow::games {

// A gobang or tic-tac-toe position as a set of possibilities: every square holds the stones that
// may lie there (1 empty, 2 X, 4 O) and the side to move is a set too. It offers a drop on every
// square that may be empty, also after a row is complete: results come from result moves. A
// value: one thread changes its own copy; the piece set is shared read-only.
class GobangPosition : public MxnPosition<unsigned char> {
public:
    using Square = unsigned char;

    // The empty board, White to move.
    explicit GobangPosition(base::GameCoreRefHandle core);
    // The stones of the scan's sensor codes, either side to move; the scan must have the core's
    // layout.
    GobangPosition(base::GameCoreRefHandle core, const base::MxnSensorBoard& scan);
    GobangPosition(const GobangPosition&) = default;

    void performGameEndMove(const base::Move& move) override;
    void includeIntermediatesGameEndMove(const base::Move& move) override;
    base::Position& operator=(const base::Position& other) override;
    GobangPosition* clone() const override;
    bool operator==(const base::Position& other) const override;
    GobangPosition& operator&=(const base::Position& other) override;
    GobangPosition& operator|=(const base::Position& other) override;
    bool matches(const base::Position& other) const override;
    const base::GameCore* getGameCorePtr() const override { return core_; }
    bool isInitialPosition() const override;
    bool isPossible() const override;
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    bool isNobodyToMove() const override { return turn_.getValue() == NEUTRAL; }
    int getPossibleElementCount() const override;
    bool supportsGenerateMovesTolerance(int tolerance) const override { return tolerance == 3; }
    void generateAvailableMoves(base::MoveSet& moves, int tolerance, bool includeResultMoves,
                                base::MoveValHandle moveToTakeBack) const override;
    bool isLegalMove(base::MoveValHandle) const override { return true; }
    base::PositionValHandle makeGhost(base::PositionValHandle scanPosition) const override;
    // Like every board game: a ghost that claims an empty square is not acceptable.
    bool isGoodGhost() const override { return !board_.hasEmptySquare(); }
    std::string toBoardString() const override;
    bool supportsRotation() const override { return true; }
    void rotate() override { board_.rotate(); }
    // The FEN placement with the stone letters, a blank and the side to move ("W", "B", ...).
    std::string toString() const override;
    std::vector<base::MagicPieceInfo> getMagicPieces() const override { return {}; }

    void performDropMove(const DropMove<Square>& move) override;
    void performPassMove(const PassMove<Square>& move) override;
    void includeIntermediatesDropMove(const DropMove<Square>& move, int intermediateCount) override;
    void undoDropMove(const DropMove<Square>& move) override;
    void undoPassMove(const PassMove<Square>& move) override;

    // The drops of one side, rows from the top, each row from the left.
    void generateMovesForPlayer(base::MoveSet& moves, int player) const;

    const CustomMxnBoardData<Square>& getBoardData() const { return board_; }
    const TwoPTurnState& getTurnState() const { return turn_; }

private:
    static const GobangCore* toGobangCore(const base::GameCoreRefHandle& core);
    static const GobangPosition& toGobangPosition(const base::Position& other, const char* error);
    static const base::MxnSensorBoard& checkLayout(const GobangCore& core,
                                                   const base::MxnSensorBoard& scan);
    // At log level above 0: the ghost joined with the scan position must match this position.
    void checkGhost(const base::PositionValHandle& ghost,
                    const base::PositionValHandle& scanPosition) const;

    const GobangCore* core_;
    base::RefHandle<GoPieceSet> pieceSet_;
    TwoPTurnState turn_;
    CustomMxnBoardData<Square> board_;
};

}  // namespace zanthmerlow::games
