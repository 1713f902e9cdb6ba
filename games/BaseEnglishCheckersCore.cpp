/*
 * Binds English checkers to the shared draughts rules: an 8x8 layout on the dark squares, three
 * start rows of men per side, numeric squares with 'x' for captures, and diagonal steps without
 * flying kings or backward captures by men. The two concrete cores differ only in the scan they
 * read: a plain 8x8 scan or the inner squares of a 10x10 scan.
 */
#include "games/BaseEnglishCheckersCore.h"

#include <utility>

#include "base/PositionValHandle.h"

namespace zanthmerlow::games {

// The layout stays 8x8 even for the 10x10 board, because only its inner squares carry the game.
BaseEnglishCheckersCore::BaseEnglishCheckersCore(bool onTenByTenBoard)
    : BaseDraughtsCore(base::MxnLayout(8, 8), onTenByTenBoard, true) {}

base::MoveTextFormat BaseEnglishCheckersCore::getDefaultMoveTextFormat() const {
    return makeMoveTextFormat(base::CoordinateFormat::NumericBlackBottomRightUp, 'x');
}

std::vector<base::GameTag> BaseEnglishCheckersCore::getExtraGameTags() const {
    return makeGameTags("English Checkers");
}

int BaseEnglishCheckersCore::getInitialRowColor(int row) const {
    // With 8 rows and 3 men rows, rows 0-2 give White (4), rows 5-7 give Black (2), and rows 3-4
    // give none (1).
    return darkSquareRowColor(row, 3, "BaseEnglishCheckersCore");
}

bool BaseEnglishCheckersCore::canMove(int dx, int dy, int player, bool isKing, bool isLong,
                                      bool isCapture) const {
    checkStep(dx, dy, "BaseEnglishCheckersCore");
    // The trailing false, false keep kings to one square and men to forward captures only.
    return canMoveDiagonally(dx, dy, player, isKing, isLong, isCapture, false, false);
}

std::string EnglishCheckers8x8Core::getDescription() const {
    return "English Checkers 8x8, is recorded on a Zanth 8x8 EBoard using draughts pieces.";
}

base::PositionValHandle EnglishCheckers8x8Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return positionFromEightByEightScan(std::move(self), sensorBoard, "EnglishCheckers8x8Core");
}

std::string EnglishCheckers8x8On10x10Core::getDescription() const {
    return "English Checkers 8x8, is recorded on a Zanth 10x10 EBoard using draughts pieces. "
           "The border squares are not used.";
}

base::PositionValHandle EnglishCheckers8x8On10x10Core::createPositionFromSensorBoard(
    base::GameCoreRefHandle self, const base::MxnSensorBoard& sensorBoard) const {
    return positionFromTenByTenScan(std::move(self), sensorBoard, "EnglishCheckers8x8On10x10Core");
}

}  // namespace zanthmerlow::games
