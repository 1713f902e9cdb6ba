/*
 * Stamps status records with a local time in whole seconds and formats its time of day as
 * zero-padded hh:mm:ss, e.g. "09:05:03".
 */
#include "base/BaseStatus.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

namespace zanthmerlow::base {

namespace pt = boost::posix_time;

BaseStatus::BaseStatus() : timeStamp_(pt::second_clock::local_time()) {}

BaseStatus::BaseStatus(const pt::ptime& timeStamp)
    : timeStamp_(timeStamp.date(), pt::seconds(timeStamp.time_of_day().total_seconds())) {}

std::string BaseStatus::getTimeText() const {
    const pt::time_duration time = timeStamp_.time_of_day();
    return (boost::format("%02d:%02d:%02d") % time.hours() % time.minutes() % time.seconds()).str();
}

}  // namespace zanthmerlow::base
