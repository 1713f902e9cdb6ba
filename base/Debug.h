#pragma once

#include <atomic>

namespace zanthmerlow::base {

// The process-wide log level, 0 (off) to 6; 3 until the log settings are applied.
// Threading: any thread may read or set it; a change applies to records handed in afterwards.
class Debug {
public:
    static int getLevel();
    // Accepts 0 to 6 and logs the change; anything else raises ArgumentException.
    static void setLevel(int level);

private:
    static std::atomic<int> level_;
};

}  // namespace zanthmerlow::base
