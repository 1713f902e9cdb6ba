/*
 * A move that stands for a whole position set up from outside. It equals another setup move with
 * an equal position, sorts before every other kind of move and among setup moves by position text,
 * and writes itself as /FEN "<position text>"/ whatever the text format. It can never be undone.
 */
#include "games/SetupMove.h"

#include <boost/format.hpp>

namespace zanthmerlow::games {

namespace {

constexpr int UNKNOWN = 7;

}  // namespace

SetupMove::SetupMove(base::PositionValHandle position) : position_(std::move(position)) {}

bool SetupMove::operator==(const base::Move& other) const {
    return other.isSetupMove() && position_ == other.toSetupMove().position_;
}

bool SetupMove::operator<(const base::Move& other) const {
    if (!other.isSetupMove()) {
        return true;
    }
    return position_.toString() < other.toSetupMove().position_.toString();
}

std::string SetupMove::toString() const {
    return (boost::format("/FEN \"%1%\"/") % position_.toString()).str();
}

int SetupMove::getPlayer() const {
    // A position without a side to move gives UNKNOWN as the player.
    return position_.hasTurn() ? position_.getTurn() : UNKNOWN;
}

std::string SetupMove::toMoveText(const base::MoveTextFormat&) const {
    return toString();
}

bool SetupMove::isUndoable() const {
    return false;
}

base::Move* SetupMove::clone() const {
    return new SetupMove(*this);
}

bool SetupMove::isSetupMove() const {
    return true;
}

const SetupMove& SetupMove::toSetupMove() const {
    return *this;
}

void SetupMove::callMoveHandler(base::MoveHandler& handler) const {
    handler.visitSetupMove(*this);
}

base::PositionValHandle SetupMove::getPosition() const {
    return position_;
}

}  // namespace zanthmerlow::games
