#pragma once

#include <wx/event.h>

#include "base/GameDataSettings.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// New game settings, for every component of the hub.
class GameDataSettingsEvent : public PayloadEvent<wxCommandEvent, base::GameDataSettings> {
public:
    GameDataSettingsEvent(int id, base::GameDataSettings settings);
    ~GameDataSettingsEvent() override = default;

    base::GameDataSettings getGameDataSettings() const { return payload(); }
};

wxDECLARE_EVENT(GAME_DATA_SETTINGS_EVENT, GameDataSettingsEvent);

}  // namespace zanthmerlow::wxtools
