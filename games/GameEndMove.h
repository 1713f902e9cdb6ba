/*
 * Declares the move that ends a game with a given result. It keeps the core that renders the
 * result as text, and copies are made only through clone, because the copy constructor is private.
 */
#pragma once

#include "base/GameCoreRefHandle.h"
#include "base/GameResult.h"
#include "base/Move.h"

namespace zanthmerlow::games {

// The end of a game with its result, written in the game's own style.
class GameEndMove : public base::Move {
public:
    // The core is needed for toString, which asks it to write the result.
    GameEndMove(base::GameCoreRefHandle gameCore, base::GameResult result);

    bool operator==(const base::Move& other) const override;
    bool operator<(const base::Move& other) const override;
    std::string toString() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    base::Move* clone() const override;
    bool isGameEndMove() const override;
    const SetupMove& toSetupMove() const override;
    void callMoveHandler(base::MoveHandler& handler) const override;
    base::GameResult getGameResult() const override;

private:
    // Private so that copies come only from clone.
    GameEndMove(const GameEndMove&) = default;

    base::GameResult result_;
    base::GameCoreRefHandle gameCore_;
};

}  // namespace zanthmerlow::games
