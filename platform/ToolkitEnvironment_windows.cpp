#include "platform/ToolkitEnvironment.h"

namespace zanthmerlow::platform {

// The native toolkit loads no GL on start.
void keepToolkitFromOpenGl() {}

}  // namespace zanthmerlow::platform
