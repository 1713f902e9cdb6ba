/*
 * Creates a unique folder under /tmp through mkdtemp, which fills in the XXXXXX of the pattern in
 * place, and removes its whole tree on destruction.
 */
#include "support/TempDirectory.h"

#include <stdlib.h>

#include <stdexcept>

namespace zanthmerlow::testsupport {

TempDirectory::TempDirectory() {
    char pattern[] = "/tmp/zm_test_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("TempDirectory: mkdtemp failed");
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // Removal errors go into the error code, so a failed clean-up never throws out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zanthmerlow::testsupport
