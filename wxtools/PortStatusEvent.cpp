/*
 * Builds a PORT_STATUS_EVENT holding the serial link's new status.
 */
#include "wxtools/PortStatusEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

PortStatusEvent::PortStatusEvent(int id, tolven::PortStatus status)
    : PayloadEvent(PORT_STATUS_EVENT, id, std::move(status)) {}

}  // namespace zanthmerlow::wxtools
