#include "support/SteppedClock.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace zanthmerlow::testsupport {

namespace {

// Far from the steady clock's epoch, so that stamps before the start stay representable.
const tolven::LinkTime kStart = tolven::LinkTime() + std::chrono::hours(24 * 365);

}  // namespace

tolven::LinkTime SteppedClock::now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return kStart + elapsed_;
}

boost::posix_time::ptime SteppedClock::localTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const boost::posix_time::ptime start(boost::gregorian::date(2024, 3, 1),
                                         boost::posix_time::hours(12));
    return start + tolven::toTimeDuration(elapsed_);
}

void SteppedClock::advance(std::chrono::steady_clock::duration step) {
    std::lock_guard<std::mutex> lock(mutex_);
    elapsed_ += step;
}

}  // namespace zanthmerlow::testsupport
