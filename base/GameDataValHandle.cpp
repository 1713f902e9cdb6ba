#include "base/GameDataValHandle.h"

#include "base/GameCore.h"
#include "base/GameData.h"
#include "base/NotatorOptions.h"

namespace zanthmerlow::base {

GameDataValHandle::GameDataValHandle(GameData* gameData) : ValHandle<GameData>(gameData) {}

GameDataValHandle::GameDataValHandle(const ValHandle<GameData>& src) : ValHandle<GameData>(src) {}

std::string GameDataValHandle::writeGame(const NotatorOptions& options, int gameNr) const {
    return (*this)->getGameCore()->writeGame(*this, options, gameNr);
}

}  // namespace zanthmerlow::base
