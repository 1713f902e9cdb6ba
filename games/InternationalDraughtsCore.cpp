/*
 * Gives the shared draughts core the specific answers for International draughts. These are a
 * fixed 10x10 layout, reading the sensor board on dark squares only, dark-square numeric move
 * text, the game tags and the starting row colours. Every step is checked before the diagonal move
 * rule is applied.
 */
#include "games/InternationalDraughtsCore.h"

#include <utility>

#include "base/PositionValHandle.h"

namespace zanthmerlow::games {

InternationalDraughtsCore::InternationalDraughtsCore()
    : BaseDraughtsCore(base::MxnLayout(10, 10), true, true) {}

std::string InternationalDraughtsCore::getDescription() const {
    return "International Draughts is played on a 10x10 board, on the black-colored squares "
           "only.";
}

base::PositionValHandle InternationalDraughtsCore::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return positionFromDarkSquares(std::move(self), sensorBoard);
}

base::MoveTextFormat InternationalDraughtsCore::getDefaultMoveTextFormat() const {
    // NumericBlack reaches the final branch of MxnGameCore::squareToString, which computes top * 5
    // + x / 2 + 1 on this board. The top-left pair therefore gives 1 and the bottom-right pair
    // gives 50.
    return makeMoveTextFormat(base::CoordinateFormat::NumericBlack, 'x');
}

std::vector<base::GameTag> InternationalDraughtsCore::getExtraGameTags() const {
    return makeGameTags("International Draughts");
}

int InternationalDraughtsCore::getInitialRowColor(int row) const {
    // Starting rows come entirely from the shared dark-square helper, which is given this class's
    // name for its messages.
    return darkSquareRowColor(row, 4, "InternationalDraughtsCore");
}

bool InternationalDraughtsCore::canMove(int dx, int dy, int player, bool isKing, bool isLong,
                                        bool isCapture) const {
    // The step is checked before the rule test, so canMoveDiagonally only sees steps that
    // checkStep let through.
    checkStep(dx, dy, "InternationalDraughtsCore");
    return canMoveDiagonally(dx, dy, player, isKing, isLong, isCapture, true, true);
}

}  // namespace zanthmerlow::games
