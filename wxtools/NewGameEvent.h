#pragma once

#include <wx/event.h>

#include "base/PositionValHandle.h"

namespace zanthmerlow::wxtools {

// A new game (colour 1) or the end of a set-up (the colour to move, 4 White or 2 Black), with
// its start position. The kind decides the event type.
class NewGameEvent : public wxCommandEvent {
public:
    NewGameEvent(int id, base::PositionValHandle position, bool stopSetup, int playerToMove);
    ~NewGameEvent() override = default;

    base::PositionValHandle getPosition() const { return position_; }
    int getPlayerToMove() const { return playerToMove_; }

private:
    base::PositionValHandle position_;
    int playerToMove_;
};

wxDECLARE_EVENT(NEW_GAME_EVENT, NewGameEvent);
wxDECLARE_EVENT(STOP_SETUP_EVENT, NewGameEvent);

}  // namespace zanthmerlow::wxtools
