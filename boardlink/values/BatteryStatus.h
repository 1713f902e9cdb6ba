/*
 * Declares the battery report value: a capacity fraction, three durations, two raw status bytes
 * and a creation time, all set only by the constructors and read back through getters that return
 * copies. The percentage getter, equality and toString are defined out of line.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zanthmerlow::tolven {

// The board's battery report, stamped with the local time at which it was built.
class BatteryStatus {
public:
    using Duration = boost::posix_time::time_duration;

    BatteryStatus();
    BatteryStatus(float capacityLeft, Duration runningChargingTimeLeft, Duration onTime,
                  Duration standbyTime, std::uint8_t chargeStatus, std::uint8_t dischargeStatus);
    virtual ~BatteryStatus() = default;

    // Truncates the fraction times 100 to a whole number after a small rounding allowance.
    int getCapacityLeftPercent() const;
    Duration getRunningChargingTimeLeft() const { return runningChargingTimeLeft_; }
    std::uint8_t getChargeStatus() const { return chargeStatus_; }
    std::uint8_t getDischargeStatus() const { return dischargeStatus_; }
    Duration getOnTime() const { return onTime_; }
    Duration getStandbyTime() const { return standbyTime_; }
    boost::posix_time::ptime getCreationTime() const { return creationTime_; }

    // Equal only when built at the same moment too.
    bool operator==(const BatteryStatus& other) const;
    bool operator!=(const BatteryStatus& other) const { return !(*this == other); }

    std::string toString() const;

private:
    // A fraction where 1 means full: 0.53 is reported as 53 percent.
    float capacityLeft_ = 0;
    Duration runningChargingTimeLeft_;
    Duration onTime_;
    Duration standbyTime_;
    // Raw status bytes, kept uninterpreted and printed as numbers by toString.
    std::uint8_t chargeStatus_ = 0;
    std::uint8_t dischargeStatus_ = 0;
    // Taken from the local clock when the object is built, so copies share it but two separately
    // built reports almost never do.
    boost::posix_time::ptime creationTime_;
};

}  // namespace zanthmerlow::tolven
