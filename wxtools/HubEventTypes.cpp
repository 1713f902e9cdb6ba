/*
 * Defines every hub event type once, each paired with the event class its handlers receive. The
 * declarations come from HubEvents.h, and from HubEventTypes.h for the types without a payload
 * class.
 */
#include "wxtools/HubEventTypes.h"

#include "wxtools/HubEvents.h"

namespace zanthmerlow::wxtools {

// One translation unit, so that the types are made in this order.
wxDEFINE_EVENT(GAME_DATA_LIST_EVENT, GameDataListEvent);
wxDEFINE_EVENT(POSITION_EVENT, PositionEvent);
// Payload-free thread events; any data rides in the event's own fields, as the autosave status
// string does.
wxDEFINE_EVENT(SHOW_DIALOG_EVENT, wxThreadEvent);
wxDEFINE_EVENT(HIDE_DIALOG_EVENT, wxThreadEvent);
wxDEFINE_EVENT(END_DISPLAY_EVENT, wxThreadEvent);
wxDEFINE_EVENT(TOGGLE_ROTATED_EVENT, wxCommandEvent);
wxDEFINE_EVENT(MOVE_NOW_EVENT, wxCommandEvent);
wxDEFINE_EVENT(START_SETUP_EVENT, wxCommandEvent);
wxDEFINE_EVENT(TRIGGER_GAME_SETTINGS_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(PLAY_CLOCK_BEEP_EVENT, wxCommandEvent);
wxDEFINE_EVENT(PROCESS_TASKS_EVENT, wxCommandEvent);
wxDEFINE_EVENT(LED_EVENT, LedEvent);
wxDEFINE_EVENT(DISPLAY_CLOCK_MESSAGE_EVENT, DisplayClockMessageEvent);
wxDEFINE_EVENT(SET_N_RUN_EVENT, SetNRunEvent);
wxDEFINE_EVENT(WRITE_COM_PORT_EVENT, WriteComPortEvent);
wxDEFINE_EVENT(PORT_STATUS_EVENT, PortStatusEvent);
wxDEFINE_EVENT(BOARD_STATUS_EVENT, BoardStatusEvent);
wxDEFINE_EVENT(RECONSTRUCTOR_STATUS_EVENT, ReconstructorStatusEvent);
wxDEFINE_EVENT(CLOCK_DATA_EVENT, ClockDataEvent);
wxDEFINE_EVENT(GAME_CORE_EVENT, GameCoreEvent);
wxDEFINE_EVENT(MOVE_EVENT, MoveEvent);
wxDEFINE_EVENT(GAME_RESULT_EVENT, GameResultEvent);
wxDEFINE_EVENT(NEW_GAME_EVENT, NewGameEvent);
// Uses the same NewGameEvent class as NEW_GAME_EVENT but is a separate type, so handlers bind to
// each apart.
wxDEFINE_EVENT(STOP_SETUP_EVENT, NewGameEvent);
wxDEFINE_EVENT(GAME_DATA_SETTINGS_EVENT, GameDataSettingsEvent);
wxDEFINE_EVENT(PROGRAM_MOVE_TEXT_EVENT, ProgramMoveTextEvent);
wxDEFINE_EVENT(MAGIC_PIECE_EVENT, MagicPieceEvent);
wxDEFINE_EVENT(AUTOSAVE_STATUS_EVENT, wxThreadEvent);

}  // namespace zanthmerlow::wxtools
