#pragma once

#include <string>

namespace zanthmerlow::tolven {

// Names a serial port. Driver type 0 is the board's own protocol, the only type the link opens;
// the STOP descriptor means that no port is wanted.
class PortDescriptor {
public:
    static const PortDescriptor STOP;

    PortDescriptor() = default;
    // An empty port gives a copy of STOP, whatever the other arguments.
    PortDescriptor(const std::string& port, const std::string& description, int driverType);

    // "PORT DESCRIPTION" split at the first blank; the reverse of toString.
    static PortDescriptor fromString(const std::string& text, int driverType);

    const std::string& getPort() const { return port_; }
    const std::string& getDescription() const { return description_; }
    int getDriverType() const { return driverType_; }
    bool isTolvenType() const { return driverType_ == 0; }
    bool isStop() const;

    bool operator==(const PortDescriptor& other) const;
    bool operator!=(const PortDescriptor& other) const { return !(*this == other); }
    // COM ports by their number (COM2 before COM10), anything else by text.
    bool operator<(const PortDescriptor& other) const;

    std::string toString() const;

private:
    std::string port_;
    std::string description_;
    int driverType_ = 1;
};

}  // namespace zanthmerlow::tolven
