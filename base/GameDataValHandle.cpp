/*
 * Defines the owning handle constructor for game records and the conversion from a plain
 * ValHandle.
 */
#include "base/GameDataValHandle.h"

#include "base/GameData.h"

namespace zanthmerlow::base {

GameDataValHandle::GameDataValHandle(GameData* gameData) : ValHandle<GameData>(gameData) {}

GameDataValHandle::GameDataValHandle(const ValHandle<GameData>& src) : ValHandle<GameData>(src) {}

}  // namespace zanthmerlow::base
