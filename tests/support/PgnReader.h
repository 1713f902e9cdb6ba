#pragma once

#include <optional>
#include <string>

namespace zanthmerlow::testsupport {

// The standard PGN reader pgn-extract, which reads back what the system writes: its path, or
// nothing when it is not installed (tests then skip that check).
std::optional<std::string> pgnReaderPath();

}  // namespace zanthmerlow::testsupport
