/*
 * Binds Russian draughts to the shared draughts rules: an 8x8 dark-square layout with three start
 * rows per side, bottom-up algebraic squares with ':' for captures, flying kings, men capturing in
 * all diagonal directions, and promotion in the middle of a capture. The two concrete cores differ
 * only in the scan they turn into a position: an 8x8 scan, or the inner squares of a 10x10 scan.
 */
#include "games/BaseRussianDraughts8x8Core.h"

#include <utility>

#include "base/PositionValHandle.h"

namespace zanthmerlow::games {

BaseRussianDraughts8x8Core::BaseRussianDraughts8x8Core(bool onTenByTenBoard)
    : BaseDraughtsCore(base::MxnLayout(8, 8), onTenByTenBoard, true) {}

base::MoveTextFormat BaseRussianDraughts8x8Core::getDefaultMoveTextFormat() const {
    return makeMoveTextFormat(base::CoordinateFormat::AlgebraicBottomUp, ':');
}

std::vector<base::GameTag> BaseRussianDraughts8x8Core::getExtraGameTags() const {
    return makeGameTags("Russian Draughts");
}

int BaseRussianDraughts8x8Core::getInitialRowColor(int row) const {
    // These are the same rows as English checkers: rows 0-2 are White and rows 5-7 are Black.
    return darkSquareRowColor(row, 3, "BaseRussianDraughts8x8Core");
}

bool BaseRussianDraughts8x8Core::canMove(int dx, int dy, int player, bool isKing, bool isLong,
                                         bool isCapture) const {
    checkStep(dx, dy, "BaseRussianDraughts8x8Core");
    // The true, true let kings fly along a diagonal and let men capture backwards, while a man's
    // plain move stays one square forward.
    return canMoveDiagonally(dx, dy, player, isKing, isLong, isCapture, true, true);
}

std::string RussianDraughts8x8Core::getDescription() const {
    return "Russian Draughts 8x8 is played on a Zanth 8x8 EBoard with draughts pieces. The rules "
           "are slightly different from International Draughts: upon reaching the back rank, a "
           "stone promotes immediately and can continue jumping as a king; capture constraints: "
           "any sequence may be chosen, as long as all possible captures are made.";
}

base::PositionValHandle RussianDraughts8x8Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    // Only an 8x8 layout is accepted, and the class name goes into the refusal message.
    return positionFromEightByEightScan(std::move(self), sensorBoard, "RussianDraughts8x8Core");
}

std::string RussianDraughts8x8On10x10Core::getDescription() const {
    return "Russian Draughts 8x8 is played on a Zanth 10x10 EBoard with draughts pieces, of wich "
           "the border squares are not used. The rules are the same as for International "
           "Draughts 10x10.";
}

base::PositionValHandle RussianDraughts8x8On10x10Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    // The scan must be 10x10; its border squares are dropped.
    return positionFromTenByTenScan(std::move(self), sensorBoard, "RussianDraughts8x8On10x10Core");
}

}  // namespace zanthmerlow::games
