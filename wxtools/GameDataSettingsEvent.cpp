/*
 * Builds a command event of type GAME_DATA_SETTINGS_EVENT carrying new game settings.
 */
#include "wxtools/GameDataSettingsEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

GameDataSettingsEvent::GameDataSettingsEvent(int id, base::GameDataSettings settings)
    : PayloadEvent(GAME_DATA_SETTINGS_EVENT, id, std::move(settings)) {}

}  // namespace zanthmerlow::wxtools
