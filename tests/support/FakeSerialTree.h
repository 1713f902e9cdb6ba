#pragma once

#include <filesystem>
#include <string>

#include "platform/SerialPorts.h"
#include "support/TempDirectory.h"

namespace zanthmerlow::testsupport {

// A temporary folder standing in for the system's published serial ports: a tty class folder
// whose entries may have a device link, and a device folder. Removed with the object.
class FakeSerialTree {
public:
    FakeSerialTree();

    const platform::SerialPortRoots& roots() const { return roots_; }
    const std::filesystem::path& root() const { return dir_.path(); }
    void addTty(const std::string& name, bool withDevice);
    void addDev(const std::string& name);

private:
    TempDirectory dir_;
    platform::SerialPortRoots roots_;
};

}  // namespace zanthmerlow::testsupport
