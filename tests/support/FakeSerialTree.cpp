/*
 * Builds a throwaway tty class folder and device folder under a temporary directory, with device
 * links pointing at one shared devices/serial folder.
 */
#include "support/FakeSerialTree.h"

#include <fstream>

namespace zanthmerlow::testsupport {

namespace fs = std::filesystem;

FakeSerialTree::FakeSerialTree() {
    roots_.ttyClassDir = (root() / "class" / "tty").string();
    roots_.devDir = (root() / "dev").string();
    fs::create_directories(root() / "devices" / "serial");
    fs::create_directories(roots_.ttyClassDir);
    fs::create_directories(roots_.devDir);
}

void FakeSerialTree::addTty(const std::string& name, bool withDevice) {
    const fs::path entry = fs::path(roots_.ttyClassDir) / name;
    fs::create_directories(entry);
    if (withDevice) {
        fs::create_directory_symlink(root() / "devices" / "serial", entry / "device");
    }
}

void FakeSerialTree::addDev(const std::string& name) {
    // Writes one byte so the device file exists and is not empty.
    std::ofstream((fs::path(roots_.devDir) / name).string()).put('x');
}

}  // namespace zanthmerlow::testsupport
