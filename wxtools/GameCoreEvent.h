#pragma once

#include <wx/event.h>

#include "base/GameCoreRefHandle.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A change of game, from the host or the game choice page.
class GameCoreEvent : public PayloadEvent<wxCommandEvent, base::GameCoreRefHandle> {
public:
    GameCoreEvent(int id, base::GameCoreRefHandle gameCore);
    ~GameCoreEvent() override = default;

    base::GameCoreRefHandle getGameCore() const { return payload(); }
};

wxDECLARE_EVENT(GAME_CORE_EVENT, GameCoreEvent);

}  // namespace zanthmerlow::wxtools
