/*
 * Supplies one shared link clock on the system's steady and local clocks, and converts between
 * steady points, wall time, chrono durations and Boost durations. toLocalTime places a steady
 * point on the wall clock by taking its age away from the current local time.
 */
#include "boardlink/board/LinkClock.h"

#include <boost/date_time/posix_time/posix_time.hpp>

namespace zanthmerlow::tolven {

namespace {

class SystemLinkClock : public LinkClock {
public:
    LinkTime now() const override { return std::chrono::steady_clock::now(); }
    boost::posix_time::ptime localTime() const override {
        return boost::posix_time::microsec_clock::local_time();
    }
};

}  // namespace

boost::posix_time::ptime LinkClock::toLocalTime(LinkTime t) const {
    // Example: if t lies 1500 ms before now(), the result is localTime() minus 1.5 s. The two
    // clocks are read one after the other, so the result can be off by the time between the two
    // reads.
    return localTime() - toTimeDuration(now() - t);
}

std::shared_ptr<const LinkClock> LinkClock::system() {
    // A function-local static is built once, even under concurrent first calls, and every caller
    // gets the same instance.
    static const auto clock = std::make_shared<const SystemLinkClock>();
    return clock;
}

long long wholeMillis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

long long wholeMillis(const boost::posix_time::time_duration& d) {
    // Integer division truncates toward zero, so 1999 µs gives 1 and -1500 µs gives -1.
    return d.total_microseconds() / 1000;
}

bool isOlderThanMs(const LinkStamp& stamp, LinkTime now, long long periodMs) {
    // An unset stamp always counts as older. The test is strictly greater, so a stamp exactly
    // periodMs old is not yet older.
    return !stamp || wholeMillis(now - *stamp) > periodMs;
}

std::chrono::microseconds toChrono(const boost::posix_time::time_duration& d) {
    return std::chrono::microseconds(d.total_microseconds());
}

boost::posix_time::time_duration toTimeDuration(std::chrono::steady_clock::duration d) {
    return boost::posix_time::microseconds(
        std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

}  // namespace zanthmerlow::tolven
