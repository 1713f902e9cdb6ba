#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "boardlink/commands/ClockSbCmd.h"

namespace zanthmerlow::tolven {

// Makes the clock beep, in units of 64 ms, for at most 127 units.
class BeepClockSbCmd : public ClockSbCmd {
public:
    explicit BeepClockSbCmd(boost::posix_time::time_duration duration) : duration_(duration) {}

    Cmd* clone() const override { return new BeepClockSbCmd(*this); }
    PacketValHandle toPacket() const override;
    std::string toString() const override {
        return "BeepClockSbCmd " + std::to_string(duration_.total_milliseconds()) + " ms";
    }

private:
    boost::posix_time::time_duration duration_;
};

}  // namespace zanthmerlow::tolven
