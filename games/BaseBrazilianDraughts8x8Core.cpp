/*
 * Defines the Brazilian draughts cores that play on an 8x8 area. A shared base fixes the layout,
 * the move text, the tags, the start rows and the move rules, and passes true for inaccessible
 * squares to the draughts base. The two derived cores differ only in their description and in how
 * a sensor scan becomes a position: the 8x8 core restricts the scan to the BLACK colour, while the
 * 10x10 core keeps only the inner 8x8.
 */
#include "games/BaseBrazilianDraughts8x8Core.h"

#include <utility>

#include "base/PositionValHandle.h"

namespace zanthmerlow::games {

BaseBrazilianDraughts8x8Core::BaseBrazilianDraughts8x8Core(bool onTenByTenBoard)
    : BaseDraughtsCore(base::MxnLayout(8, 8), onTenByTenBoard, true) {}

base::MoveTextFormat BaseBrazilianDraughts8x8Core::getDefaultMoveTextFormat() const {
    return makeMoveTextFormat(base::CoordinateFormat::AlgebraicBottomUp, 'x');
}

std::vector<base::GameTag> BaseBrazilianDraughts8x8Core::getExtraGameTags() const {
    return makeGameTags("Brazilian Draughts");
}

int BaseBrazilianDraughts8x8Core::getInitialRowColor(int row) const {
    // Uses three rows of men for each side; on 8 rows, rows 0-2 start WHITE, rows 5-7 BLACK and
    // rows 3-4 NEUTRAL.
    return darkSquareRowColor(row, 3, "BaseBrazilianDraughts8x8Core");
}

bool BaseBrazilianDraughts8x8Core::canMove(int dx, int dy, int player, bool isKing, bool isLong,
                                           bool isCapture) const {
    checkStep(dx, dy, "BaseBrazilianDraughts8x8Core");
    // Allows flying kings and backward captures by men, so a man's long move is refused but a
    // backward single-step capture is allowed.
    return canMoveDiagonally(dx, dy, player, isKing, isLong, isCapture, true, true);
}

std::string BrazilianDraughts8x8Core::getDescription() const {
    return "Brazilian Draughts 8x8 is played on a Zanth 8x8 EBoard with draughts pieces. The "
           "rules are the same as for International Draughts 10x10.";
}

base::PositionValHandle BrazilianDraughts8x8Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return positionFromEightByEightScan(std::move(self), sensorBoard, "BrazilianDraughts8x8Core");
}

std::string BrazilianDraughts8x8On10x10Core::getDescription() const {
    return "Brazilian Draughts 8x8 is played on a Zanth 10x10 EBoard with draughts pieces, of "
           "wich the border squares are not used.  The rules are the same as for International "
           "Draughts 10x10.";
}

base::PositionValHandle BrazilianDraughts8x8On10x10Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return positionFromTenByTenScan(std::move(self), sensorBoard,
                                    "BrazilianDraughts8x8On10x10Core");
}

}  // namespace zanthmerlow::games
