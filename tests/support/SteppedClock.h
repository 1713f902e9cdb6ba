#pragma once

#include <chrono>
#include <mutex>

#include "boardlink/board/LinkClock.h"

namespace zanthmerlow::testsupport {

// A board-link clock that moves only when a test steps it, so time-outs are reached without
// sleeping. Its local time starts at 2024-03-01 12:00:00. Safe to read and step from any thread.
class SteppedClock : public tolven::LinkClock {
public:
    tolven::LinkTime now() const override;
    boost::posix_time::ptime localTime() const override;

    void advance(std::chrono::steady_clock::duration step);
    void advanceMs(long long milliseconds) { advance(std::chrono::milliseconds(milliseconds)); }

private:
    // Guards elapsed_.
    mutable std::mutex mutex_;
    std::chrono::steady_clock::duration elapsed_{};
};

}  // namespace zanthmerlow::testsupport
