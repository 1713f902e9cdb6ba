#pragma once

#include "base/GameDataValHandle.h"

namespace zanthmerlow::base {

// One stage of the move reconstruction: takes a game record and returns a new one. A stage never
// changes its input in place; the handle copies the record before the first change.
class GameDataFunctor {
public:
    virtual ~GameDataFunctor() = default;
    virtual GameDataValHandle operator()(GameDataValHandle input) = 0;
};

}  // namespace zanthmerlow::base
