#pragma once

#include "base/CoordinateFormat.h"
#include "base/MxnLayout.h"
#include "base/NotationFormat.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "games/MxnGameCore.h"
#include "games/ReversiPieceSet.h"

namespace zanthmerlow::games {

// Reversi on an even board: a disc put down turns over the opponent's discs it encloses. The
// board shows discs as pawns of either colour, so a scanned disc has an open colour until the
// moves settle it. Row 0 is the top row. The name belongs to the concrete board size. Immutable
// like every core.
class ReversiCore : public MxnGameCore<unsigned char> {
public:
    // Width and height even and from 4 to 52.
    explicit ReversiCore(base::MxnLayout layout);
    ~ReversiCore() override;

    bool hasInitialPosition(int startType) const override;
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

    base::RefHandle<ReversiPieceSet> getReversiPieceSet() const { return pieceSet_; }

protected:
    // Shares the piece set.
    ReversiCore(const ReversiCore&) = default;

private:
    base::RefHandle<ReversiPieceSet> pieceSet_;
};

// Reversi on the 8 x 8 board.
class Reversi8x8Core : public ReversiCore {
public:
    Reversi8x8Core() : ReversiCore(base::MxnLayout(8, 8)) {}

    Reversi8x8Core* clone() const override { return new Reversi8x8Core(*this); }
    std::string getName() const override { return "Reversi (8x8)"; }
};

}  // namespace zanthmerlow::games
