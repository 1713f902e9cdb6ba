#pragma once

#include <string>

#include "base/CoordinateFormat.h"
#include "base/MxnLayout.h"
#include "base/NotationFormat.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "games/ChessPieceSet.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::games {

// What the chess games share: the chess piece set, the board size from 4 to 52 on each side,
// the start-type rules, the description, the font, the file extension and the default notation.
// Its positions are FixChessPosition<8, 8>. Immutable like every core.
class BaseChessCore : public MxnGameCore<unsigned short> {
public:
    explicit BaseChessCore(const base::MxnLayout& layout);
    ~BaseChessCore() override;

    bool hasInitialPosition(int startType) const override;
    std::string getDescription() const override;
    bool canDetectRotation() const override { return true; }
    bool usesCheckMate() const override { return true; }
    std::string getFontName() const override { return "Chess Merida"; }
    std::string getDefaultExtension() const override { return "pgn"; }
    // PGN writes every piece letter in upper case.
    base::MoveTextFormat getGameFileMoveTextFormat() const override;
    base::NotationFormat resolveNotationFormat(const base::NotationFormat& format) const override;
    base::CoordinateFormat resolveCoordinateFormat(
        const base::CoordinateFormat& format) const override;
    base::RefHandle<PieceSet<unsigned short>> getPieceSet() const override { return pieceSet_; }
    bool hasTopLeftOrigin() const override { return true; }
    bool hasBottomLeftOrigin() const override { return false; }

    const ChessPieceSet& getChessPieceSet() const { return *pieceSet_; }

protected:
    // Shares the piece set.
    BaseChessCore(const BaseChessCore&) = default;

    // The positions of both cores; className starts the error texts.
    base::PositionValHandle createChessInitialPosition(base::GameCoreRefHandle self, int startType,
                                                       const std::string& className) const;
    base::PositionValHandle createChessPositionFromSensorBoard(
        base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const;
    base::PositionValHandle createChessPositionFromText(base::GameCoreRefHandle self,
                                                        const std::string& text, int fenType,
                                                        bool ignoreExtraFenFields) const;

private:
    base::RefHandle<ChessPieceSet> pieceSet_;
};

}  // namespace zanthmerlow::games
