/*
 * Holds the board's battery report as plain fields set once by a constructor, with the
 * construction time read from the local clock. getCapacityLeftPercent turns the stored fraction
 * into a whole percentage, compensating for float rounding; equality compares every field
 * including the creation time; toString prints all fields for logging.
 */
#include "boardlink/values/BatteryStatus.h"

#include <sstream>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace zanthmerlow::tolven {

// Capacity and both status bytes keep their in-class default of 0; only the durations and the
// timestamp are set here.
BatteryStatus::BatteryStatus()
    : runningChargingTimeLeft_(0, 0, 0),
      onTime_(0, 0, 0),
      standbyTime_(0, 0, 0),
      creationTime_(boost::posix_time::microsec_clock::local_time()) {}

BatteryStatus::BatteryStatus(float capacityLeft, Duration runningChargingTimeLeft, Duration onTime,
                             Duration standbyTime, std::uint8_t chargeStatus,
                             std::uint8_t dischargeStatus)
    : capacityLeft_(capacityLeft),
      runningChargingTimeLeft_(runningChargingTimeLeft),
      onTime_(onTime),
      standbyTime_(standbyTime),
      chargeStatus_(chargeStatus),
      dischargeStatus_(dischargeStatus),
      creationTime_(boost::posix_time::microsec_clock::local_time()) {}

int BatteryStatus::getCapacityLeftPercent() const {
    // The fraction is a float, and 0.53f * 100 is 52.99999...: allow for its rounding error
    // before the decimals are cut off, so that a whole percentage comes back as it was sent.
    const double tolerance = 1e-4;
    const double percent = static_cast<double>(capacityLeft_) * 100;
    // Shifting away from zero matches truncation toward zero for negative values too: -0.53f gives
    // -52.99999..., minus 1e-4 is -53.0000..., cut to -53.
    return static_cast<int>(percent + (percent < 0 ? -tolerance : tolerance));
}

bool BatteryStatus::operator==(const BatteryStatus& other) const {
    // The float is compared exactly, so two fractions that would give the same percentage can
    // still differ.
    return capacityLeft_ == other.capacityLeft_ &&
           runningChargingTimeLeft_ == other.runningChargingTimeLeft_ && onTime_ == other.onTime_ &&
           standbyTime_ == other.standbyTime_ && chargeStatus_ == other.chargeStatus_ &&
           dischargeStatus_ == other.dischargeStatus_ && creationTime_ == other.creationTime_;
}

std::string BatteryStatus::toString() const {
    using boost::posix_time::to_simple_string;
    std::ostringstream out;
    // The capacity is printed as a float times 100, not through getCapacityLeftPercent, so it may
    // show decimals; the durations and the time use boost's simple string form.
    out << "[capacityLeft_=" << capacityLeft_ * 100
        << "% runningChargingTimeLeft_=" << to_simple_string(runningChargingTimeLeft_)
        << " onTime_=" << to_simple_string(onTime_)
        << " standbyTime_=" << to_simple_string(standbyTime_)
        << " chargeStatus_=" << static_cast<int>(chargeStatus_)
        << " dischargeStatus_=" << static_cast<int>(dischargeStatus_)
        << " creationTime_=" << to_simple_string(creationTime_) << "]";
    return out.str();
}

}  // namespace zanthmerlow::tolven
