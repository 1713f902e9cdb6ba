#include "support/FakeSerialTree.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace zanthmerlow::testsupport {

namespace fs = std::filesystem;

FakeSerialTree::FakeSerialTree() {
    char pattern[] = "/tmp/zm_serialtree_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("FakeSerialTree: mkdtemp failed");
    }
    root_ = pattern;
    roots_.ttyClassDir = (root_ / "class" / "tty").string();
    roots_.devDir = (root_ / "dev").string();
    fs::create_directories(root_ / "devices" / "serial");
    fs::create_directories(roots_.ttyClassDir);
    fs::create_directories(roots_.devDir);
}

FakeSerialTree::~FakeSerialTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void FakeSerialTree::addTty(const std::string& name, bool withDevice) {
    const fs::path entry = fs::path(roots_.ttyClassDir) / name;
    fs::create_directories(entry);
    if (withDevice) {
        fs::create_directory_symlink(root_ / "devices" / "serial", entry / "device");
    }
}

void FakeSerialTree::addDev(const std::string& name) {
    std::ofstream((fs::path(roots_.devDir) / name).string()).put('x');
}

}  // namespace zanthmerlow::testsupport
