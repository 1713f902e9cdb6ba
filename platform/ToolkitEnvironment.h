#pragma once

#include <string>

// The process environment the GUI toolkit reads when it starts.
namespace zanthmerlow::platform {

// Keeps the toolkit the plug-in starts itself from probing for OpenGL when it opens the display:
// the probe loads the graphics drivers (tens of megabytes) and nothing here draws with GL. A
// choice the host made in its environment stays. Call before the toolkit starts, while no other
// thread of the process changes the environment.
void keepToolkitFromOpenGl();

// Why the toolkit's start failed, as the environment tells, for a user to read: the display it
// could not open ("no display: DISPLAY is not set and WAYLAND_DISPLAY neither").
std::string toolkitStartFailure();

}  // namespace zanthmerlow::platform
