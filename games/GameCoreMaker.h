#pragma once

#include <string>
#include <vector>

#include "base/GameCoreRefHandle.h"

namespace zanthmerlow::games {

// Creates the game cores of the supported games by display name or by the host's game-type
// number. Stateless: every call creates new cores, so any thread may call it.
class GameCoreMaker {
public:
    // The cores in their fixed order: chess, Chess960 and the draughts games, then, with
    // includeGamesWithoutGameType, reversi and tic-tac-toe, which the host cannot choose by
    // number.
    static std::vector<base::GameCoreRefHandle> makeGameCores(bool includeGamesWithoutGameType);
    // The first core of the full list whose name is exactly the given one.
    static base::GameCoreRefHandle makeGameCoreByName(const std::string& name);
    // The core of that name, or the fallback itself when the name is empty or unknown.
    static base::GameCoreRefHandle makeGameCoreByNameOrDefault(const std::string& name,
                                                               base::GameCoreRefHandle fallback);
    // The first core of the list with a game type that has the given one, so the 8 x 8 board
    // wins over the same game played on the 10 x 10 board.
    static base::GameCoreRefHandle makeGameCoreByGameType(int gameType);
};

}  // namespace zanthmerlow::games
