/*
 * Builds the supported game cores afresh on every call and finds one by display name or by
 * game-type number through a linear scan of that new list. Lookups that miss throw
 * base::ArgumentException carrying the requested key. The by-name-or-default variant turns both an
 * empty name and an unknown name into its fallback.
 */
#include "games/GameCoreMaker.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "games/BaseBrazilianDraughts8x8Core.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/BaseRussianDraughts8x8Core.h"
#include "games/Chess960Core.h"
#include "games/GobangCore.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"
#include "games/ReversiCore.h"
#include "games/TurkishDraughtsCore.h"

namespace zanthmerlow::games {

using base::GameCoreRefHandle;

std::vector<GameCoreRefHandle> GameCoreMaker::makeGameCores(bool includeGamesWithoutGameType) {
    // The ten cores that have a game type come first in this order, and the lookups return the
    // first match, so the order decides ties.
    std::vector<GameCoreRefHandle> cores = {
        GameCoreRefHandle(new InternationalChessCore()),
        GameCoreRefHandle(new Chess960Core()),
        GameCoreRefHandle(new InternationalDraughtsCore()),
        GameCoreRefHandle(new BrazilianDraughts8x8Core()),
        GameCoreRefHandle(new BrazilianDraughts8x8On10x10Core()),
        GameCoreRefHandle(new EnglishCheckers8x8Core()),
        GameCoreRefHandle(new EnglishCheckers8x8On10x10Core()),
        GameCoreRefHandle(new RussianDraughts8x8Core()),
        GameCoreRefHandle(new RussianDraughts8x8On10x10Core()),
        GameCoreRefHandle(new TurkishDraughtsCore()),
    };
    if (includeGamesWithoutGameType) {
        cores.emplace_back(new Reversi8x8Core());
        cores.emplace_back(new TicTacToeCore());
    }
    return cores;
}

// Each call builds all twelve cores and keeps only the first whose getName equals the name
// exactly; the others are released when the vector goes out of scope.
GameCoreRefHandle GameCoreMaker::makeGameCoreByName(const std::string& name) {
    for (const GameCoreRefHandle& core : makeGameCores(true)) {
        if (core->getName() == name) {
            return core;
        }
    }
    throw base::ArgumentException(
        (boost::format("GameCoreMaker::makeGameCoreByName(string) : unknown game core: %1%") % name)
            .str());
}

GameCoreRefHandle GameCoreMaker::makeGameCoreByNameOrDefault(const std::string& name,
                                                             GameCoreRefHandle fallback) {
    // An empty name returns the fallback before any core is built.
    if (name.empty()) {
        return fallback;
    }
    // Only ArgumentException is caught here, so any other exception from building the cores still
    // propagates.
    try {
        return makeGameCoreByName(name);
    } catch (const base::ArgumentException&) {
        return fallback;
    }
}

GameCoreRefHandle GameCoreMaker::makeGameCoreByGameType(int gameType) {
    // Passing false leaves reversi and tic-tac-toe out, so their game types are never matched
    // here.
    for (const GameCoreRefHandle& core : makeGameCores(false)) {
        if (core->getGameType() == gameType) {
            return core;
        }
    }
    throw base::ArgumentException(
        (boost::format("GameCoreMaker::makeGameCoreByGameType(int) : unknown gameType: %1%") %
         gameType)
            .str());
}

}  // namespace zanthmerlow::games
