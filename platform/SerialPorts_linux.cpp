#include "platform/SerialPorts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace zanthmerlow {
namespace platform {

namespace fs = std::filesystem;

namespace {

bool hasPrefix(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string describe(const std::string& deviceName) {
    if (hasPrefix(deviceName, "ttyUSB") || hasPrefix(deviceName, "ttyACM")) {
        return "(USB)";
    }
    if (hasPrefix(deviceName, "rfcomm")) {
        return "(BT)";
    }
    return "";
}

// Names in a folder that pass the filter, sorted so that the list does not depend on
// the order in which the file system hands them out.
template <typename Filter>
std::vector<std::string> sortedNames(const std::string& dir, Filter filter) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (filter(it->path())) {
            names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool hasDeviceLink(const fs::path& entry) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(entry / "device", ec));
}

bool isRfcommName(const fs::path& entry) {
    static const std::regex pattern("rfcomm[0-9]+");
    return std::regex_match(entry.filename().string(), pattern);
}

[[noreturn]] void throwOpenError(int error) {
    throw boost::system::system_error(
        boost::system::error_code(error, boost::system::system_category()), "open");
}

// Closes a descriptor unless ownership was handed on.
class DescriptorGuard {
public:
    explicit DescriptorGuard(int fd) : fd_(fd) {}
    ~DescriptorGuard() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    DescriptorGuard(const DescriptorGuard&) = delete;
    DescriptorGuard& operator=(const DescriptorGuard&) = delete;
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

bool inMinorRange(const std::string& range, unsigned int minorNumber) {
    unsigned int first = 0;
    unsigned int last = 0;
    char dash = 0;
    std::istringstream in(range);
    if (!(in >> first)) {
        return false;
    }
    last = first;
    if (in >> dash && dash == '-' && !(in >> last)) {
        return false;
    }
    return minorNumber >= first && minorNumber <= last;
}

// True when the kernel's list of terminal drivers claims the device number. Without
// that list the check after opening has to do.
bool isTerminalDeviceNumber(dev_t device) {
    std::ifstream drivers("/proc/tty/drivers");
    if (!drivers) {
        return true;
    }
    std::string line;
    while (std::getline(drivers, line)) {
        std::istringstream fields(line);
        std::string name, path, range;
        unsigned int majorNumber = 0;
        if (fields >> name >> path >> majorNumber >> range && majorNumber == major(device) &&
            inMinorRange(range, minor(device))) {
            return true;
        }
    }
    return false;
}

void makeRaw(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        throwOpenError(errno);
    }
    ::cfmakeraw(&settings);
    settings.c_iflag |= IGNPAR;
    settings.c_cflag |= CREAD | CLOCAL;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        throwOpenError(errno);
    }
}

// Opens the device and checks that it is still the terminal that was examined.
int openTerminal(const std::string& path) {
    struct stat examined {};
    if (::stat(path.c_str(), &examined) != 0) {
        throwOpenError(errno);
    }
    if (!S_ISCHR(examined.st_mode) || !isTerminalDeviceNumber(examined.st_rdev)) {
        throwOpenError(ENOTTY);
    }
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throwOpenError(errno);
    }
    DescriptorGuard owner(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_rdev != examined.st_rdev || !::isatty(fd)) {
        throwOpenError(ENOTTY);
    }
    // The lock keeps out other users even where the terminal's own exclusive mode does
    // not (a privileged process).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        throwOpenError(errno == EWOULDBLOCK ? EBUSY : errno);
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        throwOpenError(errno);
    }
    makeRaw(fd);
    // Bytes a former user left unread (a pseudo-terminal keeps them while its other side is
    // open) belong to that connection; the new one would read them as the start of its own.
    if (::tcflush(fd, TCIFLUSH) != 0) {
        throwOpenError(errno);
    }
    return owner.release();
}

}  // namespace

std::vector<SerialPortEntry> listSerialPorts(const SerialPortRoots& roots) {
    std::vector<SerialPortEntry> ports;
    auto add = [&](const std::string& deviceName) {
        ports.push_back({roots.devDir + "/" + deviceName, describe(deviceName)});
    };
    for (const std::string& name : sortedNames(roots.ttyClassDir, hasDeviceLink)) {
        add(name);
    }
    for (const std::string& name : sortedNames(roots.devDir, isRfcommName)) {
        add(name);
    }
    return ports;
}

std::string serialDevicePath(const std::string& portName) {
    static const std::regex comName("COM([1-9][0-9]{0,5})");
    std::smatch match;
    if (hasPrefix(portName, "/")) {
        return portName;
    }
    if (std::regex_match(portName, match, comName)) {
        return "/dev/ttyS" + std::to_string(std::stoi(match[1].str()) - 1);
    }
    return "/dev/" + portName;
}

void openSerialPort(boost::asio::serial_port& port, const std::string& portName) {
    int fd = openTerminal(serialDevicePath(portName));
    DescriptorGuard owner(fd);
    boost::system::error_code ec;
    port.assign(fd, ec);
    if (ec) {
        throw boost::system::system_error(ec, "open");
    }
    owner.release();
}

void raiseModemLines(boost::asio::serial_port& port) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    // A pseudo-terminal has no modem lines and refuses; that is no reason to fail.
    static_cast<void>(::ioctl(port.native_handle(), TIOCMBIS, &lines));
}

}  // namespace platform
}  // namespace zanthmerlow
