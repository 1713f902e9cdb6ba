#pragma once

#include <wx/event.h>

#include "boardlink/values/SetNRun.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A set-and-run setting for the clock, as the host gave it or turned for a rotated board.
class SetNRunEvent : public PayloadEvent<wxThreadEvent, tolven::SetNRun> {
public:
    SetNRunEvent(int id, tolven::SetNRun setting);
    ~SetNRunEvent() override = default;

    tolven::SetNRun getSetNRun() const { return payload(); }
};

wxDECLARE_EVENT(SET_N_RUN_EVENT, SetNRunEvent);

}  // namespace zanthmerlow::wxtools
