/*
 * Declares a thread event that carries one PortStatus, moved in at construction and returned by
 * value from getPortStatus. PORT_STATUS_EVENT is its event type.
 */
#pragma once

#include <wx/event.h>

#include "boardlink/values/PortStatus.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A change of the serial link's state.
class PortStatusEvent : public PayloadEvent<wxThreadEvent, tolven::PortStatus> {
public:
    PortStatusEvent(int id, tolven::PortStatus status);
    ~PortStatusEvent() override = default;

    tolven::PortStatus getPortStatus() const { return payload(); }
};

wxDECLARE_EVENT(PORT_STATUS_EVENT, PortStatusEvent);

}  // namespace zanthmerlow::wxtools
