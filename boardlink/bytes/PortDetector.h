#pragma once

#include <set>
#include <vector>

#include "boardlink/values/PortDescriptor.h"
#include "platform/SerialPorts.h"

namespace zanthmerlow::tolven {

// Lists the serial ports of the machine for the user to choose from, as the system publishes
// them; nothing is opened or probed. Each port comes with driver type 1 and the description
// "(USB)", "(BT)" or none. Stateless; callable from any thread.
class PortDetector {
public:
    // The ports sorted by PortDescriptor::operator<, each once.
    static std::set<PortDescriptor> detectDetailedPorts(
        const platform::SerialPortRoots& roots = platform::SerialPortRoots());
    // The ports in the order the system lists them, duplicates included.
    static std::vector<PortDescriptor> detectDetailedPortsRegistry(
        const platform::SerialPortRoots& roots = platform::SerialPortRoots());
};

}  // namespace zanthmerlow::tolven
