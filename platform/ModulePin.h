#pragma once

// Keeps a loaded shared library in memory until the process ends.
namespace zanthmerlow::platform {

// Loads the library that holds the address once more, by its own path, and never lets go, so
// that a host's unload leaves it loaded. Failures are ignored: the library then only loses
// that protection. Returns whether the pin holds.
bool pinModuleContaining(const void* address);

}  // namespace zanthmerlow::platform
