/*
 * Builds reversi test positions from text pictures and finds capture-drops by their square.
 * reversiPosition turns the picture into sensor codes that record only whether a square is
 * occupied, then creates a position from them. settle then takes back one capture-drop per colour
 * so the listed discs get that colour, and a final pass takeback sets the side to move.
 * reversiMoveAt generates the player's moves through asReversi and returns the drop that lands on
 * the given square.
 */
#include "ReversiTestPositions.h"

#include "TestGames.h"
#include "base/Colors.h"
#include "base/MxnSensorBoard.h"
#include "games/DropMove.h"
#include "games/PassMove.h"

namespace zanthmerlow::games::test {

using base::GameCoreRefHandle;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;

namespace {

// Collects the squares holding `disc`, scanning rows top to bottom and each row left to right,
// with x the column and y the row index; e.g. rows {".W", "W."} and 'W' give (1,0) then (0,1).
std::vector<Point> squaresOf(const std::vector<std::string>& rows, char disc) {
    std::vector<Point> squares;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == disc) {
                squares.emplace_back(static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
    return squares;
}

// Taking back a capture-drop gives its captures the opponent's colour, which settles the colour
// of any discs; its own square is the first of them, so it ends up with that colour too.
void settle(PositionValHandle& position, const std::vector<Point>& discs, int color) {
    // An empty list must return early, because discs.front() below needs at least one square.
    if (discs.empty()) {
        return;
    }
    const auto* core = mxnCore<unsigned char>(position.getGameCore());
    // The mover is the side other than `color`, so that its captures come back as `color`; the
    // stone dropped is chosen from the mover's colour.
    const int player = Colors::otherColor(color);
    const unsigned char stone = player == WHITE ? ReversiPieceSet::WHITE : ReversiPieceSet::BLACK;
    position.undoMove(MoveValHandle(
        new CaptureDropMove<unsigned char>(core, player, stone, discs.front(), true, discs, {})));
}

}  // namespace

GameCoreRefHandle reversi8x8() {
    return GameCoreRefHandle(new Reversi8x8Core());
}

PositionValHandle reversiPosition(const GameCoreRefHandle& core,
                                  const std::vector<std::string>& rows, int turn) {
    std::vector<base::MxnSensorBoard::Code> codes;
    for (const std::string& row : rows) {
        for (char square : row) {
            // Only occupancy reaches the sensor board: '.' gives code 0 and every other character,
            // 'W', 'B' and 'S' alike, gives code 1, so any colour comes from settle.
            codes.push_back(square == '.' ? 0 : 1);
        }
    }
    // Width is the length of the first row and height is the number of rows, so `rows` must not be
    // empty, since front() is read.
    const base::MxnLayout layout(static_cast<int>(rows.front().size()),
                                 static_cast<int>(rows.size()));
    PositionValHandle position =
        core.createPositionFromSensorBoard(base::MxnSensorBoard(layout, codes, 6));
    // 'S' squares are passed to neither settle call, so they keep the open colour that the sensor
    // code gave them.
    settle(position, squaresOf(rows, 'W'), WHITE);
    settle(position, squaresOf(rows, 'B'), BLACK);
    // Taking back a pass sets who passed to move and the last move to no pass.
    position.undoMove(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), turn, true)));
    return position;
}

const ReversiPosition& asReversi(const PositionValHandle& position) {
    return dynamic_cast<const ReversiPosition&>(*position);
}

MoveValHandle reversiMoveAt(const PositionValHandle& position, int player, Point square) {
    base::MoveSet moves;
    asReversi(position).generateAvailableMovesForPlayer(moves, player);
    for (const MoveValHandle& move : moves) {
        const auto* drop = PlayMove<unsigned char>::asPlayMove(*move);
        // Only drop moves are considered, and the first drop at `square` is returned.
        if (drop->isDropMove() && drop->toDropMove().getSquare() == square) {
            return move;
        }
    }
    return MoveValHandle();
}

}  // namespace zanthmerlow::games::test
