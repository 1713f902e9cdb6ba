#pragma once

#include <wx/event.h>

#include "base/ClockData.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A clock reading, raw from the board or turned for a rotated board.
class ClockDataEvent : public PayloadEvent<wxThreadEvent, base::ClockData> {
public:
    ClockDataEvent(int id, base::ClockData clockData);
    ~ClockDataEvent() override = default;

    base::ClockData getClockData() const { return payload(); }
};

wxDECLARE_EVENT(CLOCK_DATA_EVENT, ClockDataEvent);

}  // namespace zanthmerlow::wxtools
