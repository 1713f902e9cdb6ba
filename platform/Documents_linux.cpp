#include <sys/stat.h>

#include "platform/Documents.h"

namespace zanthmerlow::platform {

bool isOpenableDocument(const std::string& path) {
    struct stat status {};
    if (path.empty() || path[0] != '/' || stat(path.c_str(), &status) != 0) {
        return false;
    }
    // An executable file would be run, not shown.
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

}  // namespace zanthmerlow::platform
