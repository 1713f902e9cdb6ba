/*
 * Lists the machine's serial ports as PortDescriptors without opening any of them.
 * detectDetailedPortsRegistry wraps each platform entry in the order it is listed, and
 * detectDetailedPorts sorts the list and drops duplicates through a std::set, logging the result
 * above debug level 3.
 */
#include "boardlink/bytes/PortDetector.h"

#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::tolven {

std::set<PortDescriptor> PortDetector::detectDetailedPorts(const platform::SerialPortRoots& roots) {
    const std::vector<PortDescriptor> listed = detectDetailedPortsRegistry(roots);
    // Descriptors that compare equivalent under operator< collapse into one.
    const std::set<PortDescriptor> ports(listed.begin(), listed.end());
    if (base::Debug::getLevel() > 3) {
        std::string text;
        for (const PortDescriptor& port : ports) {
            // The comma goes before every port except the first.
            text += (text.empty() ? "" : ", ") + port.toString();
        }
        base::SimpleLog::writeAlways(
            base::LogMessage(text, 435, "PortDetector::detectDetailedPorts", 78, "The port list"));
    }
    return ports;
}

std::vector<PortDescriptor> PortDetector::detectDetailedPortsRegistry(
    const platform::SerialPortRoots& roots) {
    std::vector<PortDescriptor> ports;
    for (const platform::SerialPortEntry& entry : platform::listSerialPorts(roots)) {
        // Every entry gets driver type 1; the name and description are taken as listed.
        ports.emplace_back(entry.name, entry.description, 1);
    }
    return ports;
}

}  // namespace zanthmerlow::tolven
