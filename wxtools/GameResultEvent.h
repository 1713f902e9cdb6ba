#pragma once

#include <wx/event.h>

#include "base/GameResult.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// The result the reconstruction found on the board.
class GameResultEvent : public PayloadEvent<wxThreadEvent, base::GameResult> {
public:
    GameResultEvent(int id, base::GameResult result);
    ~GameResultEvent() override = default;

    base::GameResult getGameResult() const { return payload(); }
};

wxDECLARE_EVENT(GAME_RESULT_EVENT, GameResultEvent);

}  // namespace zanthmerlow::wxtools
