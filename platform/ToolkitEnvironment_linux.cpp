#include "platform/ToolkitEnvironment.h"

#include <cstdlib>
#include <string>

namespace zanthmerlow::platform {

namespace {

// The variable's value; empty when it is not set.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

void keepToolkitFromOpenGl() {
    // GDK reads this once, when it opens its first display; 0 keeps a value already set.
    setenv("GDK_GL", "disable", 0);
}

std::string toolkitStartFailure() {
    const std::string x11 = environmentValue("DISPLAY");
    const std::string wayland = environmentValue("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty()) {
        return "no display: DISPLAY is not set and WAYLAND_DISPLAY neither";
    }
    std::string named = x11.empty() ? "" : "DISPLAY=" + x11;
    if (!wayland.empty()) {
        named += (named.empty() ? "" : " and ") + std::string("WAYLAND_DISPLAY=") + wayland;
    }
    return "no display: " + named + " cannot be opened";
}

}  // namespace zanthmerlow::platform
