#pragma once

#include <string>
#include <vector>

#include "base/Colors.h"
#include "base/CoordinateFormat.h"
#include "base/MoveTextFormat.h"
#include "base/MxnLayout.h"
#include "base/NotationFormat.h"
#include "base/RefHandle.h"
#include "games/DraughtsPieceSet.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::games {

// The rules object of the draughts family. It holds what all draughts games share and asks the
// variant cores the few rule decisions in which they differ: the start rows, five capture rules
// and the move geometry. Positions and the move generator contain no variant code of their own.
// Immutable after construction, like every core.
class BaseDraughtsCore : public MxnGameCore<unsigned short> {
public:
    // The piece set follows the board the pieces stand on: onTenByTenBoard for the 10x10 board,
    // hasInaccessibleSquares for the games on the dark squares only.
    BaseDraughtsCore(base::MxnLayout layout, bool onTenByTenBoard, bool hasInaccessibleSquares);

    bool hasInitialPosition(int startType) const override;
    base::PositionValHandle createInitialPosition(base::GameCoreRefHandle self,
                                                  int startType) const override;
    base::PositionValHandle createPositionFromFen(base::GameCoreRefHandle self, std::string fen,
                                                  bool ignoreExtraFenFields) const override;
    base::PositionValHandle createPositionFromPluginFen(base::GameCoreRefHandle self,
                                                        std::string text) const override;
    bool canDetectRotation() const override { return true; }
    bool usesCheckMate() const override { return false; }
    bool hasRandomInitialPosition() const override { return false; }
    std::string getFontName() const override { return "Draughts Korvel"; }
    std::string gameResultToString(const base::GameResult& result) const override;
    std::string getDefaultExtension() const override { return "pdn"; }
    bool isDraughtsGame() const override { return true; }
    // 2 when only the dark squares are in play, 6 when all squares are.
    int getAccessibleSquares() const override = 0;
    base::NotationFormat resolveNotationFormat(const base::NotationFormat& format) const override;
    base::CoordinateFormat resolveCoordinateFormat(
        const base::CoordinateFormat& format) const override;
    base::RefHandle<PieceSet<unsigned short>> getPieceSet() const override;
    bool hasTopLeftOrigin() const override { return false; }
    // Row 0 of the board data is White's back row at the bottom.
    bool hasBottomLeftOrigin() const override { return true; }

    base::RefHandle<DraughtsPieceSet> getDraughtsPieceSet() const { return pieceSet_; }

    // The colour of the men on a row at the start: 4 White, 2 Black, 1 none.
    virtual int getInitialRowColor(int row) const = 0;
    // A piece captured earlier in the same move no longer blocks the capturing piece.
    virtual bool removesPrisonersImmediately() const = 0;
    // A capture that can be continued is offered only continued.
    virtual bool mustCompleteCapture() const = 0;
    // While any capture exists, no plain move is offered.
    virtual bool isCaptureCompulsory() const = 0;
    // Only the captures that take the most pieces are offered.
    virtual bool mustTakeMaximumCapture() const = 0;
    // A man reaching the promotion row during a capture goes on as a king.
    virtual bool promotesDuringCapture() const = 0;
    // Whether a piece of the player may step, or with isCapture capture, in the unit direction
    // (dx, dy); isLong marks a step beyond the nearest square. Forward is dy = +1 for White.
    virtual bool canMove(int dx, int dy, int player, bool isKing, bool isLong,
                         bool isCapture) const = 0;

protected:
    BaseDraughtsCore(const BaseDraughtsCore&) = default;

    // Long notation with separators in the given coordinates and capture symbol.
    static base::MoveTextFormat makeMoveTextFormat(const base::CoordinateFormat& coordinates,
                                                   char captureSymbol);
    // The Variant and GameType tags of a saved game.
    std::vector<base::GameTag> makeGameTags(const std::string& variant) const;
    // Refuses a step that is no unit step with "<className>::canMove : invalid dx/dy!".
    static void checkStep(int dx, int dy, const char* className);
    static bool isForward(int dy, int player);
    // Diagonal steps only; men one square forward, with menCaptureBackwards capturing in every
    // diagonal direction; kings in every diagonal direction, with flyingKings over any distance.
    static bool canMoveDiagonally(int dx, int dy, int player, bool isKing, bool isLong,
                                  bool isCapture, bool flyingKings, bool menCaptureBackwards);
    // The position of a scan of this core's layout.
    base::PositionValHandle positionFromScan(base::GameCoreRefHandle self,
                                             const base::MxnSensorBoard& scan) const;
    // The position of a scan's dark squares only, the squares draughts is played on: a scan of
    // the whole board reads as one of its dark squares alone.
    base::PositionValHandle positionFromDarkSquares(base::GameCoreRefHandle self,
                                                    const base::MxnSensorBoard& scan) const;
    // The position of an 8x8 scan, only its dark squares; another layout is refused with
    // "<className>::createPositionFromSensorBoard: invalid scan layout! Must be 8x8, is ...".
    base::PositionValHandle positionFromEightByEightScan(base::GameCoreRefHandle self,
                                                         const base::MxnSensorBoard& scan,
                                                         const std::string& className) const;
    // The position of the inner 8x8 squares of a 10x10 scan; another layout is refused like
    // the 8x8 one.
    base::PositionValHandle positionFromTenByTenScan(base::GameCoreRefHandle self,
                                                     const base::MxnSensorBoard& scan,
                                                     const std::string& className) const;
    // The start rows of the dark-square games: White's men on the menRows bottom rows, Black's
    // on the menRows top rows; a row outside the board is refused with
    // "<className>::getInitialRowColor : unknown row nr!".
    int darkSquareRowColor(int row, int menRows, const std::string& className) const;

private:
    base::RefHandle<DraughtsPieceSet> pieceSet_;
};

}  // namespace zanthmerlow::games
