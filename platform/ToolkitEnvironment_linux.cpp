#include "platform/ToolkitEnvironment.h"

#include <cstdlib>

namespace zanthmerlow::platform {

void keepToolkitFromOpenGl() {
    // GDK reads this once, when it opens its first display; 0 keeps a value already set.
    setenv("GDK_GL", "disable", 0);
}

}  // namespace zanthmerlow::platform
