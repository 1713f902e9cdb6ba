/*
 * Builds a command event of type GAME_CORE_EVENT that carries the chosen game core.
 */
#include "wxtools/GameCoreEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

GameCoreEvent::GameCoreEvent(int id, base::GameCoreRefHandle gameCore)
    : PayloadEvent(GAME_CORE_EVENT, id, std::move(gameCore)) {}

}  // namespace zanthmerlow::wxtools
