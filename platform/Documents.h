#pragma once

#include <string>

namespace zanthmerlow::platform {

// Whether a path may be handed to the system's default application as a document: an absolute
// path (UTF-8) naming an existing regular file that is no program.
bool isOpenableDocument(const std::string& path);

}  // namespace zanthmerlow::platform
