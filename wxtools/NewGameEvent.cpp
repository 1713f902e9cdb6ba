/*
 * Builds the event. stopSetup picks STOP_SETUP_EVENT over NEW_GAME_EVENT, so handlers bound to one
 * type never see the other.
 */
#include "wxtools/NewGameEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

NewGameEvent::NewGameEvent(int id, base::PositionValHandle position, bool stopSetup,
                           int playerToMove)
    : wxCommandEvent(stopSetup ? STOP_SETUP_EVENT : NEW_GAME_EVENT, id),
      position_(std::move(position)),
      playerToMove_(playerToMove) {}

}  // namespace zanthmerlow::wxtools
