#pragma once

#include <wx/event.h>

namespace zanthmerlow::wxtools {

// The hub's event types without a payload class of their own. The types with a payload class
// are declared next to their class; every type is made once, when the library is loaded, in
// HubEventTypes.cpp. The numbers differ between runs and are never stored.

wxDECLARE_EVENT(SHOW_DIALOG_EVENT, wxThreadEvent);
wxDECLARE_EVENT(HIDE_DIALOG_EVENT, wxThreadEvent);
wxDECLARE_EVENT(END_DISPLAY_EVENT, wxThreadEvent);
wxDECLARE_EVENT(TOGGLE_ROTATED_EVENT, wxCommandEvent);
// The command's int is the colour to move: 4 White, 2 Black.
wxDECLARE_EVENT(MOVE_NOW_EVENT, wxCommandEvent);
wxDECLARE_EVENT(START_SETUP_EVENT, wxCommandEvent);
wxDECLARE_EVENT(TRIGGER_GAME_SETTINGS_CHANGED, wxCommandEvent);
// The command's int is the beep's length in milliseconds.
wxDECLARE_EVENT(PLAY_CLOCK_BEEP_EVENT, wxCommandEvent);
wxDECLARE_EVENT(PROCESS_TASKS_EVENT, wxCommandEvent);
// The event's string tells why the autosave writer could not save the games; empty once a save
// has worked again.
wxDECLARE_EVENT(AUTOSAVE_STATUS_EVENT, wxThreadEvent);

}  // namespace zanthmerlow::wxtools
