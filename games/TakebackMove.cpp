/*
 * Wraps one play move as its takeback; the constructor refuses any other kind of move. Most
 * queries forward to the wrapped move, and the plug-in text and the undo plug-in text are swapped,
 * so sending this move to a plug-in undoes the original. Comparisons hold only against other
 * takebacks, by their taken-back moves. The game core handle is used only to pick the move text
 * format in toString. Setup conversion and move handlers throw instead of answering.
 */
#include "games/TakebackMove.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::games {

TakebackMove::TakebackMove(base::MoveValHandle move, base::GameCoreRefHandle gameCore)
    : move_(std::move(move)), gameCore_(std::move(gameCore)) {
    // Because of this check, every other method may treat move_ as a play move.
    if (!move_->isPlayMove()) {
        throw base::ApplicationException("TakebackMove constructor : move is not a PlayMove!");
    }
}

bool TakebackMove::operator==(const base::Move& other) const {
    return other.isTakebackMove() && move_ == other.getTakenBackMove();
}

// Against a move that is not a takeback, both this and operator== give false.
bool TakebackMove::operator<(const base::Move& other) const {
    return other.isTakebackMove() && move_ < other.getTakenBackMove();
}

std::string TakebackMove::toString() const {
    return (boost::format("Takeback(%1%)") %
            move_->toMoveText(gameCore_->getDefaultMoveTextFormat()))
        .str();
}

int TakebackMove::getPlayer() const {
    return move_->getPlayer();
}

std::string TakebackMove::toMoveText(const base::MoveTextFormat&) const {
    return "Takeback";
}

std::string TakebackMove::toPluginText() const {
    return move_->toUndoPluginText();
}

std::string TakebackMove::toUndoPluginText() const {
    return move_->toPluginText();
}

bool TakebackMove::isUndoable() const {
    return true;
}

base::Move* TakebackMove::clone() const {
    return new TakebackMove(*this);
}

bool TakebackMove::isTakebackMove() const {
    return true;
}

const SetupMove& TakebackMove::toSetupMove() const {
    throw base::ClassCastException("TakebackMove::toSetupMove : is not a SetupMove!");
}

base::MoveValHandle TakebackMove::getTakenBackMove() const {
    return move_;
}

void TakebackMove::callMoveHandler(base::MoveHandler&) const {
    throw base::NotSupportedException(
        "TakebackMove::callMoveHandler : operation not supported! Please use a MoveHandler on the "
        "contained move_ instead.");
}

}  // namespace zanthmerlow::games
