#pragma once

#include <wx/event.h>

#include "base/GameDataListValHandle.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A game list built by the game-list builder, on its way to the window and the autosave writer.
class GameDataListEvent : public PayloadEvent<wxThreadEvent, base::GameDataListValHandle> {
public:
    GameDataListEvent(int id, base::GameDataListValHandle list);
    ~GameDataListEvent() override = default;

    base::GameDataListValHandle getGameDataList() const { return payload(); }
};

wxDECLARE_EVENT(GAME_DATA_LIST_EVENT, GameDataListEvent);

}  // namespace zanthmerlow::wxtools
