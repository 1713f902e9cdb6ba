#pragma once

#include <cstdint>

// Facts about the running process that log records carry. Safe to call from any thread.
namespace zanthmerlow::platform {

// The operating system's id of the calling thread.
std::uint64_t currentThreadId();

// The id of this process.
int currentProcessId();

// Milliseconds of a steady clock since this library was loaded; never goes backwards.
std::int64_t millisecondsSinceLoad();

}  // namespace zanthmerlow::platform
