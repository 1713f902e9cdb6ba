/*
 * Implements a move that records a game result, so the end of a game takes part in move sets and
 * move-handler dispatch like any other move. Equality and ordering look only at the move kind and
 * the result. The held core is used only to turn the result into text.
 */
#include "games/GameEndMove.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

GameEndMove::GameEndMove(base::GameCoreRefHandle gameCore, base::GameResult result)
    : result_(std::move(result)), gameCore_(std::move(gameCore)) {}

// The core is not compared, so end moves of different games with equal results are equal.
bool GameEndMove::operator==(const base::Move& other) const {
    return other.isGameEndMove() && result_ == other.getGameResult();
}

// An end move is never less than a play or setup move and always less than a takeback move; two
// end moves are ordered by their results. Any other kind of move throws.
bool GameEndMove::operator<(const base::Move& other) const {
    if (other.isPlayMove() || other.isSetupMove()) {
        return false;
    }
    if (other.isGameEndMove()) {
        return result_ < other.getGameResult();
    }
    if (other.isTakebackMove()) {
        return true;
    }
    throw base::ApplicationException("GameEndMove::operator< : unknown type of other's move!");
}

std::string GameEndMove::toString() const {
    return gameCore_->gameResultToString(result_);
}

// The format is ignored; the text is the core's rendering of the result.
std::string GameEndMove::toMoveText(const base::MoveTextFormat&) const {
    return toString();
}

std::string GameEndMove::toPluginText() const {
    return toString();
}

// Uses the private copy constructor, so the copy shares the same core handle.
base::Move* GameEndMove::clone() const {
    return new GameEndMove(*this);
}

bool GameEndMove::isGameEndMove() const {
    return true;
}

// Always throws, because an end move is never a setup move.
const SetupMove& GameEndMove::toSetupMove() const {
    throw base::ClassCastException("GameEndMove::toSetupMove : is not a SetupMove!");
}

void GameEndMove::callMoveHandler(base::MoveHandler& handler) const {
    handler.visitGameEndMove(*this);
}

base::GameResult GameEndMove::getGameResult() const {
    return result_;
}

}  // namespace zanthmerlow::games
