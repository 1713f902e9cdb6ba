/*
 * Supplies the Turkish draughts rules to the shared draughts core: an 8x8 layout, each side's
 * starting rows, the orthogonal step rule, and the description, tags and move format the program
 * shows. Sensor-board scans become positions through the base class's positionFromScan.
 */
#include "games/TurkishDraughtsCore.h"

#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::games {

TurkishDraughtsCore::TurkishDraughtsCore()
    : BaseDraughtsCore(base::MxnLayout(8, 8), false, false) {}

std::string TurkishDraughtsCore::getDescription() const {
    return "Turkish Draughts, also known as Dama or Turkish Checkers, is played on a 8x8 board on "
           "both white and black squares. It can be recorded using an 8x8 Zanth Electronics "
           "Board. Use pawn figures for men, and king/queen/rook figures for kings.";
}

base::PositionValHandle TurkishDraughtsCore::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return positionFromScan(std::move(self), sensorBoard);
}

base::MoveTextFormat TurkishDraughtsCore::getDefaultMoveTextFormat() const {
    return makeMoveTextFormat(base::CoordinateFormat::AlgebraicBottomUp, 'x');
}

std::vector<base::GameTag> TurkishDraughtsCore::getExtraGameTags() const {
    return makeGameTags("Turkish Draughts");
}

// Rows 1 and 2 start with White, rows 5 and 6 with Black, and rows 0, 3, 4 and 7 start empty; any
// other row number throws.
int TurkishDraughtsCore::getInitialRowColor(int row) const {
    switch (row) {
        case 0:
        case 3:
        case 4:
        case 7:
            return NEUTRAL;
        case 1:
        case 2:
            return WHITE;
        case 5:
        case 6:
            return BLACK;
        default:
            throw base::ArgumentException(
                (boost::format("TurkishDraughtsCore::getInitialRowColor : unknown row nr: %1%") %
                 row)
                    .str());
    }
}

bool TurkishDraughtsCore::canMove(int dx, int dy, int player, bool isKing, bool isLong,
                                  bool) const {
    checkStep(dx, dy, "TurkishDraughtsCore");
    // Diagonal steps are refused for kings as well as men.
    if (dx != 0 && dy != 0) {
        return false;
    }
    if (isKing) {
        return true;
    }
    // A man moves only one square, sideways or forwards for its player; the capture flag plays no
    // part in this rule.
    return !isLong && (dy == 0 || isForward(dy, player));
}

}  // namespace zanthmerlow::games
