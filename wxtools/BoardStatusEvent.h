/*
 * Declares a thread event that carries a board status as its payload, under the event type
 * BOARD_STATUS_EVENT. getBoardStatus returns that payload by value.
 */
#pragma once

#include <wx/event.h>

#include "boardlink/values/BoardStatus.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A change of the board's state.
class BoardStatusEvent : public PayloadEvent<wxThreadEvent, tolven::BoardStatus> {
public:
    BoardStatusEvent(int id, tolven::BoardStatus status);
    ~BoardStatusEvent() override = default;

    tolven::BoardStatus getBoardStatus() const { return payload(); }
};

wxDECLARE_EVENT(BOARD_STATUS_EVENT, BoardStatusEvent);

}  // namespace zanthmerlow::wxtools
