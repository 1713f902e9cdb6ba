#pragma once

#include <string>

#include "base/BaseStatus.h"
#include "boardlink/values/PortDescriptor.h"

namespace zanthmerlow::tolven {

// The state of the serial link on one port, stamped with the time it arose.
class PortStatus : public base::BaseStatus {
public:
    PortStatus() = default;
    PortStatus(const PortDescriptor& portDescriptor, bool connected, const std::string& message)
        : portDescriptor_(portDescriptor), connected_(connected), message_(message) {}

    const PortDescriptor& getPortDescriptor() const { return portDescriptor_; }
    bool isConnected() const { return connected_; }
    const std::string& getMessage() const { return message_; }

    std::string toString() const;

private:
    PortDescriptor portDescriptor_;
    bool connected_ = false;
    std::string message_;
};

}  // namespace zanthmerlow::tolven
