/*
 * Helpers shared by the draughts tests. CustomDraughtsCore builds a core with a chosen layout,
 * flags and row color. algebraicSquare and algebraicName convert between names like "c3" and
 * points. draughtsPosition turns lists of algebraic names into a FEN string in the core's own
 * square format and reads it back. describeMove and describeMoves render generated moves as text
 * for comparison.
 */
#include "DraughtsTestPositions.h"

#include <utility>

#include "base/MoveValHandle.h"
#include "games/SlideMove.h"

namespace zanthmerlow::games::test {

// The layout and both flags go to BaseDraughtsCore unchanged; rowColor_ is only stored, and the
// tests pass 1, 2 and 3.
CustomDraughtsCore::CustomDraughtsCore(base::MxnLayout layout, bool onTenByTenBoard,
                                       bool hasInaccessibleSquares, int rowColor)
    : BaseDraughtsCore(std::move(layout), onTenByTenBoard, hasInaccessibleSquares),
      rowColor_(rowColor) {}

// An optional leading 'K' is skipped; the file letter gives x from 'a' and the rank gives y - 1,
// so "Kc3" is (2, 2) and "b10" is (1, 9). The input is not validated.
base::Point algebraicSquare(const std::string& name) {
    const std::size_t start = name[0] == 'K' ? 1 : 0;
    return base::Point(name[start] - 'a', std::stoi(name.substr(start + 1)) - 1);
}

// The inverse of algebraicSquare without the king prefix: (3, 3) gives "d4".
std::string algebraicName(base::Point square) {
    return std::string(1, static_cast<char>('a' + square.x)) + std::to_string(square.y + 1);
}

namespace {

// Produces the color letter, then each square in the core's default move format, with "K" in front
// of kings. Every entry, the last one included, ends in a comma, so {"Ka1"} on the Russian core
// gives "WKa1," and an empty list gives just "W".
std::string pieceList(const BaseDraughtsCore& core, char color,
                      const std::vector<std::string>& pieces) {
    std::string list(1, color);
    for (const std::string& piece : pieces) {
        list += piece[0] == 'K' ? "K" : "";
        list += core.squareToString(algebraicSquare(piece), true, true,
                                    core.getDefaultMoveTextFormat());
        list += ",";
    }
    return list;
}

}  // namespace

base::PositionValHandle draughtsPosition(const base::GameCoreRefHandle& core, char turn,
                                         const std::vector<std::string>& white,
                                         const std::vector<std::string>& black) {
    // Throws std::bad_cast if the core is not a BaseDraughtsCore.
    const auto& draughtsCore = dynamic_cast<const BaseDraughtsCore&>(*core);
    return core.createPositionFromFen(std::string(1, turn) + ":" +
                                          pieceList(draughtsCore, 'W', white) + ":" +
                                          pieceList(draughtsCore, 'B', black),
                                      false);
}

// A jump from c3 over e5 to g7 reads "c3xe5xg7", a plain step "c3-d4", and a promotion appends
// "=K". Other move types throw std::bad_cast.
std::string describeMove(const base::Move& move) {
    const auto& slide = dynamic_cast<const SlideMove<unsigned short>&>(move);
    std::string text = algebraicName(slide.getSource());
    if (slide.isJump()) {
        for (const base::Point& square : slide.getTempSquares()) {
            text += "x" + algebraicName(square);
        }
        text += "x";
    } else {
        text += "-";
    }
    text += algebraicName(slide.getDest());
    return slide.isPromotion() ? text + "=K" : text;
}

std::multiset<std::string> describeMoves(const base::PositionValHandle& position) {
    base::MoveSet moves;
    (*position).generateAvailableMoves(moves, 3, false, base::MoveValHandle());
    // A multiset keeps duplicate texts and makes comparisons independent of the generation order.
    std::multiset<std::string> texts;
    for (const base::MoveValHandle& move : moves) {
        texts.insert(describeMove(*move));
    }
    return texts;
}

}  // namespace zanthmerlow::games::test
