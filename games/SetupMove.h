#pragma once

#include "base/Move.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::games {

// A position set up from outside the game, such as the start of a record that does not begin
// with the standard position. The position is shared and never changed through the move.
class SetupMove : public base::Move {
public:
    explicit SetupMove(base::PositionValHandle position);

    bool operator==(const base::Move& other) const override;
    bool operator<(const base::Move& other) const override;
    std::string toString() const override;
    int getPlayer() const override;
    std::string toMoveText(const base::MoveTextFormat& format) const override;
    bool isUndoable() const override;
    base::Move* clone() const override;
    bool isSetupMove() const override;
    const SetupMove& toSetupMove() const override;
    void callMoveHandler(base::MoveHandler& handler) const override;

    base::PositionValHandle getPosition() const;

private:
    SetupMove(const SetupMove&) = default;

    base::PositionValHandle position_;
};

}  // namespace zanthmerlow::games
