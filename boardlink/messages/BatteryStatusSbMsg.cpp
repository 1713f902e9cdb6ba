/*
 * Turns a nine-byte battery packet into a BatteryStatus; a packet of any other size throws an
 * ArgumentException.
 */
#include "boardlink/messages/BatteryStatusSbMsg.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;

// Byte 0 is read as hundredths, so 85 gives 0.85; the third duration takes bytes 5 and 6 as days
// and hours, so 1 and 2 give 26 hours.
BatteryStatus decode(const std::vector<std::uint8_t>& d) {
    // 127 hours and 127 minutes stand for "no time left".
    const BatteryStatus::Duration timeLeft =
        d[1] == 127 && d[2] == 127 ? hours(0) : hours(d[1]) + minutes(d[2]);
    return BatteryStatus(d[0] / 100.0f, timeLeft, hours(d[3]) + minutes(d[4]),
                         hours(d[5] * 24 + d[6]) + minutes(d[7]), d[8] & 1, (d[8] >> 1) & 1);
}

}  // namespace

BatteryStatusSbMsg::BatteryStatusSbMsg(const PacketValHandle& packet)
    : batteryStatus_(decode(dataOfSize<base::ArgumentException>(
          packet, 9, "BatteryStatusSbMsg constructor: data size not 9!"))) {}

}  // namespace zanthmerlow::tolven
