#pragma once

#include <wx/event.h>

#include "boardlink/values/PortDescriptor.h"
#include "wxtools/PayloadEvent.h"

namespace zanthmerlow::wxtools {

// A port chosen by the host or on the connection page, for the board link to connect to.
class WriteComPortEvent : public PayloadEvent<wxCommandEvent, tolven::PortDescriptor> {
public:
    WriteComPortEvent(int id, tolven::PortDescriptor descriptor);
    ~WriteComPortEvent() override = default;

    tolven::PortDescriptor getPortDescriptor() const { return payload(); }
    // A full copy, descriptor included; the toolkit never calls it.
    virtual WriteComPortEvent* copy() const;
};

wxDECLARE_EVENT(WRITE_COM_PORT_EVENT, WriteComPortEvent);

}  // namespace zanthmerlow::wxtools
