/*
 * Defaults shared by every kind of move: the yes/no queries answer false, the piece-mask size is
 * 0, and the getters that only some kinds have throw NotSupportedException, so a kind overrides
 * just what it supports. Both flags are fixed at construction and are false with the default
 * constructor.
 */
#include "base/Move.h"

#include "base/ApplicationException.h"
#include "base/GameResult.h"
#include "base/MoveValHandle.h"
#include "base/Point.h"

namespace zanthmerlow::base {

Move::Move(bool firstFlag, bool undoable) : firstFlag_(firstFlag), undoable_(undoable) {}

bool Move::matches(const Move& other) const {
    // Kinds that do not override this treat only equal moves as matching.
    return *this == other;
}

int Move::getPlayer() const {
    // The message names the move, since this call is refused for every kind that does not override
    // it.
    throw NotSupportedException("Move::getPlayer : operation not supported! Move is " + toString());
}

std::string Move::toPluginText() const {
    throw NotSupportedException("Move::toPluginText : operation not supported!");
}

std::string Move::toUndoPluginText() const {
    throw NotSupportedException("Move::toUndoPluginText : operation not supported!");
}

bool Move::isUndoable() const {
    return undoable_;
}
bool Move::isSetupMove() const {
    return false;
}
bool Move::isPlayMove() const {
    return false;
}
int Move::getPieceMaskSize() const {
    return 0;
}
bool Move::isGameEndMove() const {
    return false;
}
bool Move::isTakebackMove() const {
    return false;
}

MoveValHandle Move::getTakenBackMove() const {
    throw NotSupportedException("Move::getTakenBackMove : operation not supported!");
}

bool Move::getFirstFlag() const {
    return firstFlag_;
}

GameResult Move::getGameResult() const {
    throw NotSupportedException("Move::getGameResult : operation not supported!");
}

Point Move::getSource() const {
    throw NotSupportedException("Move::getSource : operation not supported!");
}

Point Move::getDest() const {
    throw NotSupportedException("Move::getDest : operation not supported!");
}

}  // namespace zanthmerlow::base
