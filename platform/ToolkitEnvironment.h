#pragma once

// The process environment the GUI toolkit reads when it starts.
namespace zanthmerlow::platform {

// Keeps the toolkit the plug-in starts itself from probing for OpenGL when it opens the display:
// the probe loads the graphics drivers (tens of megabytes) and nothing here draws with GL. A
// choice the host made in its environment stays. Call before the toolkit starts, while no other
// thread of the process changes the environment.
void keepToolkitFromOpenGl();

}  // namespace zanthmerlow::platform
