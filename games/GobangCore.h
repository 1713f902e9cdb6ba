#pragma once

#include <string>

#include "base/CoordinateFormat.h"
#include "base/MxnLayout.h"
#include "base/NotationFormat.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "games/GoPieceSet.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::games {

// Gobang: the players put stones in turn until one has rowLength of them in a line, on a board
// of any size. Results are not detected; a finished game is ended by a result move. Row 0 is
// the top row. Immutable like every core.
class GobangCore : public MxnGameCore<unsigned char> {
public:
    // Width, height and row length from 2 to 100.
    GobangCore(base::MxnLayout layout, int rowLength);

    // A plain gobang core of the same layout and row length, also for a tic-tac-toe core: cores
    // of equal names are the same game.
    GobangCore* clone() const override { return new GobangCore(*this); }
    std::string getName() const override;
    bool hasInitialPosition(int startType) const override;
    // The empty board with White to move, whatever the start type.
    base::PositionValHandle createInitialPosition(base::GameCoreRefHandle self,
                                                  int startType) const override;
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const override;
    bool canDetectRotation() const override { return false; }
    bool usesCheckMate() const override { return false; }
    std::string getDefaultExtension() const override { return "pgn"; }
    base::NotationFormat resolveNotationFormat(const base::NotationFormat& format) const override;
    base::CoordinateFormat resolveCoordinateFormat(
        const base::CoordinateFormat& format) const override;
    base::RefHandle<PieceSet<unsigned char>> getPieceSet() const override { return pieceSet_; }
    bool hasTopLeftOrigin() const override { return true; }
    bool hasBottomLeftOrigin() const override { return false; }

    int getRowLength() const { return rowLength_; }
    base::RefHandle<GoPieceSet> getGoPieceSet() const { return pieceSet_; }

protected:
    // Shares the piece set.
    GobangCore(const GobangCore&) = default;

private:
    int rowLength_;
    base::RefHandle<GoPieceSet> pieceSet_;
};

// Tic-tac-toe: three in a row on 3 x 3.
class TicTacToeCore : public GobangCore {
public:
    TicTacToeCore() : GobangCore(base::MxnLayout(3, 3), 3) {}
};

}  // namespace zanthmerlow::games
