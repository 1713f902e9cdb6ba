#include "platform/ToolkitEnvironment.h"

#include <string>

namespace zanthmerlow::platform {

// The native toolkit loads no GL on start.
void keepToolkitFromOpenGl() {}

// Every desktop session has its display; the toolkit failed for a reason of its own.
std::string toolkitStartFailure() {
    return "the toolkit did not start";
}

}  // namespace zanthmerlow::platform
