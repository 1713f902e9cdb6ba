/*
 * Builds a WRITE_COM_PORT_EVENT holding a port descriptor; copy returns a new heap event that the
 * caller owns.
 */
#include "wxtools/WriteComPortEvent.h"

#include <utility>

namespace zanthmerlow::wxtools {

WriteComPortEvent::WriteComPortEvent(int id, tolven::PortDescriptor descriptor)
    : PayloadEvent(WRITE_COM_PORT_EVENT, id, std::move(descriptor)) {}

WriteComPortEvent* WriteComPortEvent::copy() const {
    return new WriteComPortEvent(*this);
}

}  // namespace zanthmerlow::wxtools
