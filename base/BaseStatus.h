#pragma once

#include <string>

#include <boost/date_time/posix_time/ptime.hpp>

namespace zanthmerlow::base {

// Base of every status record: remembers the local time, to the second, at which it arose.
class BaseStatus {
public:
    BaseStatus();
    // Stamps the given local time, cut to whole seconds.
    explicit BaseStatus(const boost::posix_time::ptime& timeStamp);
    virtual ~BaseStatus() = default;

    boost::posix_time::ptime getTimeStamp() const { return timeStamp_; }
    // The time of day of the stamp as hh:mm:ss.
    std::string getTimeText() const;

private:
    boost::posix_time::ptime timeStamp_;
};

}  // namespace zanthmerlow::base
