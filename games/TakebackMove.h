/*
 * Declares the takeback wrapper, which holds the taken-back move and a handle to its game core and
 * overrides the Move queries.
 */
#pragma once

#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/MoveValHandle.h"

namespace zanthmerlow::games {

// The taking back of one play move. Its plug-in texts are those of the taken-back move, swapped.
class TakebackMove : public base::Move {
public:
    TakebackMove(base::MoveValHandle move, base::GameCoreRefHandle gameCore);

    bool operator==(const base::Move& other) const override;
    bool operator<(const base::Move& other) const override;
    std::string toString() const override;
    int getPlayer() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    std::string toPluginText() const override;
    std::string toUndoPluginText() const override;
    bool isUndoable() const override;
    base::Move* clone() const override;
    bool isTakebackMove() const override;
    const SetupMove& toSetupMove() const override;
    base::MoveValHandle getTakenBackMove() const override;
    void callMoveHandler(base::MoveHandler& handler) const override;

private:
    // Private, so that callers copy only through clone, which builds a new object with new.
    TakebackMove(const TakebackMove&) = default;

    base::MoveValHandle move_;
    // Used only by toString, to format the wrapped move in the game's default move text.
    base::GameCoreRefHandle gameCore_;
};

}  // namespace zanthmerlow::games
