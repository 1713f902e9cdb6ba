#pragma once

// Facts about the build that the about pages show.
namespace zanthmerlow::platform {

// The name of the operating system the program was built for ("Linux", "Windows").
const char* operatingSystemName();

}  // namespace zanthmerlow::platform
