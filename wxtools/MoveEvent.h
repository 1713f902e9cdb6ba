#pragma once

#include <wx/event.h>

#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::wxtools {

// A move with the positions before and after it: played on the board, parsed from the host's
// text, a low goal or a move for the host. All three null says the host's text matched no move.
class MoveEvent : public wxThreadEvent {
public:
    MoveEvent(int id, base::PositionValHandle from, base::MoveValHandle move,
              base::PositionValHandle to);
    ~MoveEvent() override = default;

    base::PositionValHandle getFromPosition() const { return from_; }
    base::MoveValHandle getMove() const { return move_; }
    base::PositionValHandle getToPosition() const { return to_; }

private:
    base::PositionValHandle from_;
    base::MoveValHandle move_;
    base::PositionValHandle to_;
};

wxDECLARE_EVENT(MOVE_EVENT, MoveEvent);

}  // namespace zanthmerlow::wxtools
