#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zanthmerlow::tolven {

// A point on the board link's steady time line.
using LinkTime = std::chrono::steady_clock::time_point;

// A point in time that may not have been set yet; an unset stamp is older than any period.
using LinkStamp = std::optional<LinkTime>;

// Time source of the board link. Ages, periods and time-outs are measured on the steady line so
// that a step of the wall clock can neither stall nor hurry them; local wall time is only for
// stamps that are shown or logged. Implementations are safe to call from any thread.
class LinkClock {
public:
    virtual ~LinkClock() = default;

    virtual LinkTime now() const = 0;
    virtual boost::posix_time::ptime localTime() const = 0;

    // The local wall time that corresponds to the steady point t, for texts.
    boost::posix_time::ptime toLocalTime(LinkTime t) const;

    // The process-wide clock on the system's steady and local clocks.
    static std::shared_ptr<const LinkClock> system();
};

// Whole milliseconds of d, truncated toward zero.
long long wholeMillis(std::chrono::steady_clock::duration d);
long long wholeMillis(const boost::posix_time::time_duration& d);

// True when more than periodMs whole milliseconds have passed from stamp to now.
bool isOlderThanMs(const LinkStamp& stamp, LinkTime now, long long periodMs);

std::chrono::microseconds toChrono(const boost::posix_time::time_duration& d);
boost::posix_time::time_duration toTimeDuration(std::chrono::steady_clock::duration d);

}  // namespace zanthmerlow::tolven
