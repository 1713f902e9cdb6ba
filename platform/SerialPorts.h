#pragma once

#include <boost/asio/serial_port.hpp>
#include <string>
#include <vector>

namespace zanthmerlow {
namespace platform {

// One serial port as the system publishes it: the name to open it by and a short
// description of its kind ("(USB)", "(BT)" or empty).
struct SerialPortEntry {
    std::string name;
    std::string description;
};

// Where the system publishes its serial ports; tests point these at a fake tree.
struct SerialPortRoots {
    std::string ttyClassDir = "/sys/class/tty";
    std::string devDir = "/dev";
};

// Lists the serial ports in the order the system enumerates them (sorted by name within
// each source), duplicates included. Nothing is opened or probed.
std::vector<SerialPortEntry> listSerialPorts(const SerialPortRoots& roots = SerialPortRoots());

// The device that a port name stands for: a device path as given, COMn as the n-th
// standard serial port, any other name as a device of the system's device folder.
std::string serialDevicePath(const std::string& portName);

// Opens the port exclusively for reading and writing in raw mode, discarding input that
// waited from before. Only terminal devices are opened; anything else fails with "not a
// terminal" before it is touched. Throws boost::system::system_error for the operation "open".
void openSerialPort(boost::asio::serial_port& port, const std::string& portName);

// Switches DTR and RTS on; devices without modem lines (pseudo-terminals) are accepted.
void raiseModemLines(boost::asio::serial_port& port);

}  // namespace platform
}  // namespace zanthmerlow
