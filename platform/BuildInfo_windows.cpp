/*
 * Windows build's answer to the operating-system query: a fixed name.
 */
#include "platform/BuildInfo.h"

namespace zanthmerlow::platform {

const char* operatingSystemName() {
    return "Windows";
}

}  // namespace zanthmerlow::platform
