#pragma once

#include <wx/event.h>

#include "base/PositionValHandle.h"

namespace zanthmerlow::wxtools {

// A position for the hub: a scan (raw, corrected or for the host), the host's position, a key
// position of the reconstruction or a goal. The position may be null (the host's empty text, the
// null key of a new set-up).
class PositionEvent : public wxThreadEvent {
public:
    PositionEvent(int id, base::PositionValHandle position, bool stable);
    ~PositionEvent() override = default;

    base::PositionValHandle getPosition() const { return position_; }
    bool isStable() const { return stable_; }

private:
    base::PositionValHandle position_;
    bool stable_;
};

wxDECLARE_EVENT(POSITION_EVENT, PositionEvent);

}  // namespace zanthmerlow::wxtools
