/*
 * Holds what the draughts cores share. This covers which start types exist, and how positions are
 * made from a start type, a FEN, a plug-in text or a sensor scan. It also covers draughts-style
 * results, notation defaults and move legality by step direction. Derived cores build on its
 * helpers: checkStep and canMoveDiagonally for canMove, darkSquareRowColor for start rows, and
 * makeMoveTextFormat and makeGameTags for text. The scan helpers check the scan's layout before
 * they build a DraughtsPosition. Each position made here gets the core handle passed in as self.
 */
#include "games/BaseDraughtsCore.h"

#include <cstdlib>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "games/DraughtsPosition.h"
#include "games/PositionTexts.h"

namespace zanthmerlow::games {

using base::ArgumentException;
using base::CoordinateFormat;
using base::GameCoreRefHandle;
using base::InitialPositionTypes;
using base::MxnSensorBoard;
using base::PositionValHandle;

// The two board flags go only to the piece set, and the layout goes only to the base.
BaseDraughtsCore::BaseDraughtsCore(base::MxnLayout layout, bool onTenByTenBoard,
                                   bool hasInaccessibleSquares)
    : MxnGameCore<unsigned short>(std::move(layout)),
      pieceSet_(new DraughtsPieceSet(onTenByTenBoard, hasInaccessibleSquares)) {}

// Default and detect starts are offered and random is not. Any other type throws, INIT_SETUP
// included.
bool BaseDraughtsCore::hasInitialPosition(int startType) const {
    switch (startType) {
        case InitialPositionTypes::INIT_DEFAULT:
        case InitialPositionTypes::INIT_DETECT:
            return true;
        case InitialPositionTypes::INIT_RANDOM:
            return false;
        default:
            throw base::ApplicationException(
                "BaseDraughtsCore::hasInitialPosition : inconsistent startType!");
    }
}

PositionValHandle BaseDraughtsCore::createInitialPosition(GameCoreRefHandle self,
                                                          int startType) const {
    return PositionValHandle(new DraughtsPosition(std::move(self), startType));
}

// The unnamed flag is not used; the text is always read as a DRAUGHTS_FEN.
PositionValHandle BaseDraughtsCore::createPositionFromFen(GameCoreRefHandle self, std::string fen,
                                                          bool) const {
    return PositionValHandle(new DraughtsPosition(std::move(self), fen, FenType::DRAUGHTS_FEN));
}

PositionValHandle BaseDraughtsCore::createPositionFromPluginFen(GameCoreRefHandle self,
                                                                std::string text) const {
    // The same position class reads the plug-in's own text form, chosen by PLUGIN_FEN.
    return PositionValHandle(new DraughtsPosition(std::move(self), text, FenType::PLUGIN_FEN));
}

std::string BaseDraughtsCore::gameResultToString(const base::GameResult& result) const {
    return result.toDraughtsStyleString();
}

base::NotationFormat BaseDraughtsCore::resolveNotationFormat(
    const base::NotationFormat& format) const {
    // Default becomes Long, and every other format passes through unchanged.
    return format == base::NotationFormat::Default ? base::NotationFormat::Long : format;
}

CoordinateFormat BaseDraughtsCore::resolveCoordinateFormat(const CoordinateFormat& format) const {
    // Computed first so that a core with a bad mask fails on every call.
    const CoordinateFormat numeric = CoordinateFormat::getNumericFormat(getAccessibleSquares());
    // Default and every numeric choice become the numeric format fitted to this core's accessible
    // squares; any other format is kept.
    if (format == CoordinateFormat::Default || format == CoordinateFormat::NumericAuto ||
        format == CoordinateFormat::NumericWhite || format == CoordinateFormat::NumericBlack) {
        return numeric;
    }
    return format;
}

base::RefHandle<PieceSet<unsigned short>> BaseDraughtsCore::getPieceSet() const {
    return pieceSet_;
}

// Builds long notation with a separator. Only the coordinates and the capture character are left
// to the variant, e.g. AlgebraicBottomUp with 'x' for Brazilian.
base::MoveTextFormat BaseDraughtsCore::makeMoveTextFormat(const CoordinateFormat& coordinates,
                                                          char captureSymbol) {
    base::MoveTextFormat format;
    format.notationFormat = base::NotationFormat::Long;
    format.coordinateFormat = coordinates;
    format.separator = true;
    format.captureSymbol = captureSymbol;
    return format;
}

// Gives two tags: Variant with the given name, and GameType with this core's number as decimal
// text.
std::vector<base::GameTag> BaseDraughtsCore::makeGameTags(const std::string& variant) const {
    return {base::GameTag("Variant", variant),
            base::GameTag("GameType", std::to_string(getGameType()))};
}

void BaseDraughtsCore::checkStep(int dx, int dy, const char* className) {
    // Only single steps pass, with dx and dy each -1, 0 or 1 and not both 0. For example, (2,1)
    // and (0,0) throw, while (0,1) passes here and canMoveDiagonally then refuses it.
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) {
        throw base::ApplicationException(std::string(className) + "::canMove : invalid dx/dy!");
    }
}

bool BaseDraughtsCore::isForward(int dy, int player) {
    // White goes forward with dy = 1, and any other player with dy = -1.
    return dy == (player == WHITE ? 1 : -1);
}

bool BaseDraughtsCore::canMoveDiagonally(int dx, int dy, int player, bool isKing, bool isLong,
                                         bool isCapture, bool flyingKings,
                                         bool menCaptureBackwards) {
    // A step with a zero component is refused whatever the piece.
    if (dx == 0 || dy == 0) {
        return false;
    }
    // A king may step in any diagonal direction, but its long moves need flying kings.
    if (isKing) {
        return flyingKings || !isLong;
    }
    if (isLong) {
        return false;
    }
    // A man steps only forward, or backward when it captures in a variant that allows it; e.g. a
    // white capture with dy = -1 passes only with menCaptureBackwards.
    return isForward(dy, player) || (isCapture && menCaptureBackwards);
}

PositionValHandle BaseDraughtsCore::positionFromScan(GameCoreRefHandle self,
                                                     const MxnSensorBoard& scan) const {
    return PositionValHandle(new DraughtsPosition(std::move(self), scan));
}

PositionValHandle BaseDraughtsCore::positionFromEightByEightScan(
    GameCoreRefHandle self, const MxnSensorBoard& scan, const std::string& className) const {
    // Only 8x8 scans are accepted, and the error names the calling class and the scan's actual
    // layout.
    if (scan.getLayout() != base::MxnLayout(8, 8)) {
        throw ArgumentException(
            (boost::format(
                 "%1%::createPositionFromSensorBoard: invalid scan layout! Must be 8x8, is %2%") %
             className % scan.getLayout().toString())
                .str());
    }
    return positionFromDarkSquares(std::move(self), scan);
}

PositionValHandle BaseDraughtsCore::positionFromDarkSquares(GameCoreRefHandle self,
                                                            const MxnSensorBoard& scan) const {
    // Works on a copy, because restricting the colour changes the board and the caller's scan is
    // const.
    MxnSensorBoard darkSquares(scan);
    darkSquares.restrictScannedColor(BLACK);
    return positionFromScan(std::move(self), darkSquares);
}

PositionValHandle BaseDraughtsCore::positionFromTenByTenScan(GameCoreRefHandle self,
                                                             const MxnSensorBoard& scan,
                                                             const std::string& className) const {
    if (scan.getLayout() != base::MxnLayout(10, 10)) {
        throw ArgumentException(
            (boost::format(
                 "%1%::createPositionFromSensorBoard: invalid scan layout! Must be 10x10, is %2%") %
             className % scan.getLayout().toString())
                .str());
    }
    // Keeps the inner 8x8 of the 10x10 scan and leaves out its border ring.
    return positionFromScan(std::move(self), scan.crop(1, 1, 8, 8));
}

// Rows below menRows start WHITE, the top menRows rows start BLACK and the rest are NEUTRAL. For
// example, with height 8 and menRows 3, row 2 is WHITE, row 4 NEUTRAL and row 5 BLACK. A row
// outside 0 to height-1 throws.
int BaseDraughtsCore::darkSquareRowColor(int row, int menRows, const std::string& className) const {
    const int height = getLayout().getHeight();
    if (row < 0 || row >= height) {
        throw ArgumentException(className + "::getInitialRowColor : unknown row nr!");
    }
    if (row < menRows) {
        return WHITE;
    }
    return row >= height - menRows ? BLACK : NEUTRAL;
}

}  // namespace zanthmerlow::games
