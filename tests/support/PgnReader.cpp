#include "support/PgnReader.h"

#include <unistd.h>

namespace zanthmerlow::testsupport {

std::optional<std::string> pgnReaderPath() {
    // Debian installs it among the games.
    for (const char* path : {"/usr/games/pgn-extract", "/usr/bin/pgn-extract"}) {
        if (access(path, X_OK) == 0) {
            return std::string(path);
        }
    }
    return std::nullopt;
}

}  // namespace zanthmerlow::testsupport
