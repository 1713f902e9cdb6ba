/*
 * Declares a thread event carrying one board LED pattern, with LED_EVENT as the type handlers bind
 * to.
 */
#pragma once

#include <wx/event.h>

#include "boardlink/values/LedLumira.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// An LED pattern for the board.
class LedEvent : public PayloadEvent<wxThreadEvent, tolven::LedLumira> {
public:
    LedEvent(int id, tolven::LedLumira pattern);
    ~LedEvent() override = default;

    // Returns the stored pattern by value, so a handler's changes never reach the event.
    tolven::LedLumira getLedLumira() const { return payload(); }
};

wxDECLARE_EVENT(LED_EVENT, LedEvent);

}  // namespace zanthmerlow::wxtools
