/*
 * Renders a port status as the descriptor's text, a bracketed connected or disconnected state,
 * then the message.
 */
#include "boardlink/values/PortStatus.h"

#include <boost/format.hpp>

namespace zanthmerlow::tolven {

std::string PortStatus::toString() const {
    const char* format = connected_ ? "%1% [Connected] %2%" : "%1% [Disconnected] %2%";
    return (boost::format(format) % portDescriptor_.toString() % message_).str();
}

}  // namespace zanthmerlow::tolven
