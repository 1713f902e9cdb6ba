/*
 * Covers finding, naming and opening serial ports. listSerialPorts reads a fake tty class folder
 * and device folder built by FakeSerialTree, and serialDevicePath turns port names into device
 * paths. openSerialPort is driven against pseudo terminals, plain files, fifos, folders and links,
 * with each failure checked as a system error code.
 */
#include "platform/SerialPorts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/FakeSerialTree.h"
#include "support/TempDirectory.h"
#include "tools/boardsim/lib/PseudoTerminal.h"

namespace zanthmerlow {
namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes one byte, so the path exists as a regular, non-empty file.
void touch(const fs::path& file) {
    std::ofstream(file.string()).put('x');
}

class FakeSysfs : public ::testing::Test {
protected:
    void addTty(const std::string& name, bool withDevice) { tree_.addTty(name, withDevice); }
    void addDev(const std::string& name) { tree_.addDev(name); }

    testsupport::FakeSerialTree tree_;
    // Declared after tree_, so it binds to the roots of an already constructed tree.
    const SerialPortRoots& roots_ = tree_.roots();
};

// Only ttys with a device entry are kept, so tty3 and console drop out. Of the device folder's
// nodes here, only numbered rfcomm ones are added, so rfcommX and the plain ttyS0 node add
// nothing. The tty entries come first in name order, then the Bluetooth nodes with rfcomm0 before
// rfcomm12.
TEST_F(FakeSysfs, ListsPortsWithDeviceAndBluetoothNodesWithTheirKinds) {
    addTty("ttyUSB0", true);
    addTty("ttyS0", true);
    addTty("ttyACM1", true);
    addTty("tty3", false);
    addTty("console", false);
    addDev("rfcomm12");
    addDev("rfcomm0");
    addDev("rfcommX");
    addDev("ttyS0");

    const std::string dev = roots_.devDir + "/";
    std::vector<SerialPortEntry> ports = listSerialPorts(roots_);

    ASSERT_EQ(ports.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {{dev + "ttyACM1", "(USB)"},
                                                                       {dev + "ttyS0", ""},
                                                                       {dev + "ttyUSB0", "(USB)"},
                                                                       {dev + "rfcomm0", "(BT)"},
                                                                       {dev + "rfcomm12", "(BT)"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ports[i].name, expected[i].first) << i;
        EXPECT_EQ(ports[i].description, expected[i].second) << i;
    }
}

// The same rfcomm0 seen in both folders is listed once per folder, not merged into one entry.
TEST_F(FakeSysfs, BluetoothPortPublishedTwiceStaysTwice) {
    addTty("rfcomm0", true);
    addDev("rfcomm0");
    std::vector<SerialPortEntry> ports = listSerialPorts(roots_);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].name, ports[1].name);
}

TEST(SerialPorts, MissingFoldersGiveAnEmptyList) {
    SerialPortRoots roots;
    roots.ttyClassDir = "/nonexistent/zm/class/tty";
    roots.devDir = "/nonexistent/zm/dev";
    // Absent folders yield an empty list rather than an error.
    EXPECT_TRUE(listSerialPorts(roots).empty());
}

TEST(SerialPorts, DevicePathOfPortNames) {
    // COMn maps to /dev/ttyS(n-1), so COM1 gives ttyS0 and COM12 gives ttyS11. COM0, lower-case
    // com3 and COM3x don't match that form and just get /dev/ in front, like ttyUSB0. Absolute
    // paths pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/dev/pts/3", "/dev/pts/3"}, {"COM1", "/dev/ttyS0"},    {"COM12", "/dev/ttyS11"},
        {"ttyUSB0", "/dev/ttyUSB0"},  {"COM0", "/dev/COM0"},     {"com3", "/dev/com3"},
        {"COM3x", "/dev/COM3x"},      {"/tmp/link", "/tmp/link"}};
    for (const auto& c : cases) {
        EXPECT_EQ(serialDevicePath(c.first), c.second) << c.first;
    }
}

class OpenSerialPort : public ::testing::Test {
protected:
    // The system error that opening the name gives, 0 when it opens.
    int openError(const std::string& name) {
        boost::asio::serial_port port(io_);
        try {
            openSerialPort(port, name);
            return 0;
        } catch (const boost::system::system_error& e) {
            // The code must be in the system category so its value can be compared with errno
            // constants such as EBUSY.
            EXPECT_EQ(e.code().category(), boost::system::system_category());
            return e.code().value();
        }
    }

    boost::asio::io_context io_;
    testsupport::TempDirectory dir_;
};

TEST_F(OpenSerialPort, OpensATerminalExclusively) {
    tolven::sim::PseudoTerminal terminal;
    boost::asio::serial_port port(io_);
    openSerialPort(port, terminal.path());
    EXPECT_TRUE(port.is_open());
    EXPECT_NO_THROW(raiseModemLines(port));

    // A second open fails with EBUSY while the first is held, and succeeds once that one is
    // closed.
    EXPECT_EQ(openError(terminal.path()), EBUSY);
    port.close();
    EXPECT_EQ(openError(terminal.path()), 0);
}

// A board's bytes that the last connection left unread would start the next one in the middle
// of a message.
TEST_F(OpenSerialPort, DiscardsInputLeftUnreadBefore) {
    tolven::sim::PseudoTerminal terminal;
    const std::uint8_t stale[] = {0x9e, 0x45};
    // The bytes go in through the master side before the port is opened, so they sit unread in the
    // terminal's input.
    ASSERT_EQ(::write(terminal.masterDescriptor(), stale, sizeof stale), 2);
    boost::asio::serial_port port(io_);
    openSerialPort(port, terminal.path());
    ASSERT_TRUE(terminal.write({0x01}));
    std::uint8_t received[8] = {};
    // read_some returns whatever has arrived; seeing only the 0x01 written after opening shows the
    // earlier bytes were dropped by the open.
    const std::size_t count = port.read_some(boost::asio::buffer(received));
    EXPECT_EQ(std::vector<std::uint8_t>(received, received + count),
              std::vector<std::uint8_t>{0x01});
}

TEST_F(OpenSerialPort, MissingPortReportsFileNotFound) {
    boost::asio::serial_port port(io_);
    try {
        openSerialPort(port, "/dev/zm-no-such-port");
        FAIL() << "opened a missing port";
    } catch (const boost::system::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
        // The message names the failed operation followed by the system's text for ENOENT.
        EXPECT_EQ(std::string(e.what()), "open: No such file or directory");
    }
    EXPECT_FALSE(port.is_open());
}

TEST_F(OpenSerialPort, RefusesWhatIsNoTerminal) {
    const fs::path file = dir_.path() / "file";
    touch(file);
    const fs::path fifo = dir_.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name :
         {file.string(), fifo.string(), dir_.path().string(), std::string("/dev/null")}) {
        EXPECT_EQ(openError(name), ENOTTY) << name;
    }
}

TEST_F(OpenSerialPort, FollowsALinkToATerminal) {
    tolven::sim::PseudoTerminal terminal;
    const fs::path link = dir_.path() / "board";
    fs::create_symlink(terminal.path(), link);
    // Opening goes through the symbolic link to the terminal behind it.
    EXPECT_EQ(openError(link.string()), 0);
}

}  // namespace
}  // namespace platform
}  // namespace zanthmerlow
