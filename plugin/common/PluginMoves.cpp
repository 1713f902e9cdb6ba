/*
 * Helpers that let managers treat moves alike across games: full move lists and SAN texts from a
 * position, the drop square or pass test of a play move, and texts for log records. The play-move
 * tests try PlayMove with byte squares, then with 16-bit squares, and answer false for any other
 * move.
 */
#include "plugin/common/PluginMoves.h"

#include <utility>

#include "base/GameCore.h"
#include "base/MovePlusTextList.h"
#include "games/DropMove.h"
#include "games/PlayMove.h"

using zanthmerlow::base::Move;
using zanthmerlow::base::MovePlusTextListValHandle;
using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::Point;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::games::PlayMove;

namespace {

// The test on the move as a play move of either square type the games use; false for
// other moves.
template <typename Test>
bool isPlayMoveWith(const Move& move, Test test) {
    // The first square type that matches wins.
    if (const auto* small = PlayMove<unsigned char>::asPlayMove(move)) {
        return test(*small);
    }
    if (const auto* large = PlayMove<unsigned short>::asPlayMove(move)) {
        return test(*large);
    }
    return false;
}

// A takeback has plug-in text exactly when the move it takes back has; set-ups and drops have
// none.
bool hasPluginText(const Move& move) {
    if (move.isTakebackMove()) {
        return hasPluginText(*move.getTakenBackMove());
    }
    return !move.isSetupMove() && !dropSquareOf(move);
}

}  // namespace

MovePlusTextListValHandle allMovesOf(const PositionValHandle& position) {
    return position.generateMovePlusTextList(position.getLowestSupportedGenerateMovesTolerance(),
                                             false, MoveValHandle());
}

std::optional<std::string> sanTextOf(const PositionValHandle& from, const MoveValHandle& move) {
    MovePlusTextListValHandle list = allMovesOf(from);
    // Texts are generated with the game core's checkmate setting before the lookup.
    list->generateMoveText(from.getGameCore()->usesCheckMate());
    const auto entry = std::as_const(list)->findMovePlusTextByMove(move);
    if (entry.isNull()) {
        return std::nullopt;
    }
    return entry->getMoveText();
}

std::optional<Point> dropSquareOf(const Move& move) {
    std::optional<Point> square;
    // The lambda always returns true; only a drop writes square, so any other move leaves it
    // empty.
    isPlayMoveWith(move, [&square](const auto& play) {
        if (play.isDropMove()) {
            square = play.toDropMove().getSquare();
        }
        return true;
    });
    return square;
}

bool isPassMove(const Move& move) {
    return isPlayMoveWith(move, [](const auto& play) { return play.isPassMove(); });
}

std::string logTextOf(const MoveValHandle& move) {
    if (move.isNull()) {
        return "null";
    }
    // Moves without plug-in text, such as drops and set-ups, fall back to toString.
    return hasPluginText(*move) ? move->toPluginText() : move->toString();
}

std::string logTextOf(const PositionValHandle& position) {
    return position.isNull() ? "null" : position.toString();
}
