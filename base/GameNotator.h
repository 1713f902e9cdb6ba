#pragma once

#include <string>

#include "base/GameDataValHandle.h"

namespace zanthmerlow::base {

// Writes one game record as text.
class GameNotator {
public:
    virtual ~GameNotator() = default;
    // gameNumber -1 stands for the game's own id.
    virtual std::string write(GameDataValHandle game, int gameNumber) = 0;
};

}  // namespace zanthmerlow::base
