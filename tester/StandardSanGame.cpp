/*
 * Keeps a stack of positions for the plug-in's game and rewrites each host move text in the core's
 * game-file move format. A host text is matched by comparing it, with check marks removed, against
 * the texts the position's own move list gives without check. The matched move is then written
 * again in the file format and played onto a new position. Any failure empties the stack, and from
 * then on host texts pass through unchanged until the next new game.
 */
#include "tester/StandardSanGame.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/FenUtils.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::MovePlusTextListValHandle;
using zanthmerlow::base::MoveTextFormat;
using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::base::ValHandle;

namespace {

// The position's moves, as the plug-in lists them for the texts it sends to the host.
MovePlusTextListValHandle movesOf(const PositionValHandle& position) {
    return position.generateMovePlusTextList(position.getLowestSupportedGenerateMovesTolerance(),
                                             false, MoveValHandle());
}

// Gives the moves their texts, checks marked where the game has them.
void writeTexts(const PositionValHandle& position, MovePlusTextListValHandle& list) {
    // Whether check marks are written depends on the game core's usesCheckMate.
    list->generateMoveText(position.getGameCore()->usesCheckMate());
}

// The move whose host text, checks aside, is the given one; null when none is.
MoveValHandle hostMove(const PositionValHandle& position, const std::string& hostText) {
    const std::string wanted = zanthmerlow::base::removeCheckSymbols(hostText);
    MovePlusTextListValHandle list = movesOf(position);
    writeTexts(position, list);
    for (const MoveValHandle& move : list->getMoves()) {
        // The first move whose text matches wins; std::as_const selects the const lookup.
        if (std::as_const(list)->findMovePlusTextByMove(move)->getMoveTextWithoutCheck() == wanted) {
            return move;
        }
    }
    return MoveValHandle();
}

}  // namespace

void StandardSanGame::newGame(const GameCoreRefHandle& core, const std::string& fen) {
    forget();
    if (core.isNull()) {
        return;
    }
    try {
        positions_.push_back(core.createPositionFromFen(fen, false));
    } catch (const ApplicationException&) {
        forget();
    }
}

void StandardSanGame::forget() {
    positions_.clear();
}

std::string StandardSanGame::play(const std::string& hostText) {
    if (positions_.empty()) {
        return hostText;
    }
    try {
        const PositionValHandle& position = positions_.back();
        const MoveValHandle move = hostMove(position, hostText);
        if (move.isNull()) {
            forget();
            return hostText;
        }
        MovePlusTextListValHandle list = movesOf(position);
        // This second list, unlike the one used for matching, gets the game-file move format
        // before its texts are written, so the returned text is in that format.
        list->setDefaultMoveTextFormat(ValHandle<MoveTextFormat>(
            new MoveTextFormat(position.getGameCore()->getGameFileMoveTextFormat())));
        writeTexts(position, list);
        const std::string text = std::as_const(list)->findMovePlusTextByMove(move)->getMoveText();
        // copyAndPerformMove leaves the matched position in the stack, where takeBack can return
        // to it.
        positions_.push_back(position.copyAndPerformMove(move));
        return text;
    } catch (const ApplicationException&) {
        forget();
        return hostText;
    }
}

void StandardSanGame::takeBack() {
    // The start position is kept: taking back with one position left forgets the game instead, for
    // example after a takeback right after newGame.
    if (positions_.size() > 1) {
        positions_.pop_back();
    } else {
        forget();
    }
}
