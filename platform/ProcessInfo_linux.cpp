#include "platform/ProcessInfo.h"

#include <unistd.h>

#include <chrono>

namespace zanthmerlow::platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Built on first use so that a caller during another unit's static start-up sees a set value.
SteadyClock::time_point loadTime() {
    static const SteadyClock::time_point time = SteadyClock::now();
    return time;
}

// Fixes the load time while the library loads rather than at the first log record.
[[maybe_unused]] const SteadyClock::time_point loadTimeAtStartUp = loadTime();

}  // namespace

std::uint64_t currentThreadId() {
    return static_cast<std::uint64_t>(::gettid());
}

int currentProcessId() {
    return static_cast<int>(::getpid());
}

std::int64_t millisecondsSinceLoad() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - loadTime())
        .count();
}

}  // namespace zanthmerlow::platform
