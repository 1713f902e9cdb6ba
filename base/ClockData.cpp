/*
 * Represents readings of the chess clock as value types. BwTimeClock holds one side's time and
 * flag bytes, and ClockData pairs the left and right side with the reading's flags. The ClockData
 * constructor clears readings from a disconnected clock, and swapSides mirrors a reading for a
 * rotated board.
 */
#include "base/ClockData.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

BwTimeClock::BwTimeClock(bool valid, boost::posix_time::time_duration time,
                         unsigned char flagsValid, unsigned char flagUp, unsigned char flagMinus,
                         unsigned char flagThird)
    : valid_(valid),
      time_(time),
      flagsValid_(valid ? flagsValid : 0),
      flagUp_(flagUp),
      flagMinus_(flagMinus),
      flagThird_(flagThird) {}

bool BwTimeClock::operator==(const BwTimeClock& other) const {
    return valid_ == other.valid_ && time_ == other.time_ && flagsValid_ == other.flagsValid_ &&
           flagUp_ == other.flagUp_ && flagMinus_ == other.flagMinus_ &&
           flagThird_ == other.flagThird_;
}

std::string BwTimeClock::toString() const {
    if (!valid_) {
        return "-:--:--";
    }
    std::string text;
    // Flags are shown only when flagsValid is non-zero. For example, flagUp 1, flagMinus 1 and a
    // time of 1:05:09 give "^-1:05:09". Hours are not padded, and flagThird is never shown.
    if (flagsValid_) {
        if (flagUp_) {
            text += "^";
        }
        if (flagMinus_) {
            text += "-";
        }
    }
    return text +
           (boost::format("%1%:%2$02d:%3$02d") % time_.hours() % time_.minutes() % time_.seconds())
               .str();
}

ClockData::ClockData(const BwTimeClock& leftClock, const BwTimeClock& rightClock, bool valid,
                     bool clockRunning, bool tumblerLeft, bool batteryLow, bool leftTurn,
                     bool rightTurn, bool clockConnected)
    : leftClock_(leftClock),
      rightClock_(rightClock),
      valid_(valid),
      clockRunning_(clockRunning),
      tumblerLeft_(tumblerLeft),
      batteryLow_(batteryLow),
      leftTurn_(leftTurn),
      rightTurn_(rightTurn),
      clockConnected_(clockConnected) {
    // Only the valid, tumbler and battery flags survive, and both sides become default invalid
    // clocks.
    if (valid_ && !clockConnected_) {
        leftClock_ = BwTimeClock();
        rightClock_ = BwTimeClock();
        clockRunning_ = false;
        leftTurn_ = false;
        rightTurn_ = false;
    }
}

void ClockData::swapSides() {
    std::swap(leftClock_, rightClock_);
    // An invalid reading keeps its tumbler and turn flags as they were; only the clocks change
    // sides.
    if (valid_) {
        tumblerLeft_ = !tumblerLeft_;
        std::swap(leftTurn_, rightTurn_);
    }
}

bool ClockData::operator==(const ClockData& other) const {
    return leftClock_ == other.leftClock_ && rightClock_ == other.rightClock_ &&
           valid_ == other.valid_ && clockRunning_ == other.clockRunning_ &&
           tumblerLeft_ == other.tumblerLeft_ && batteryLow_ == other.batteryLow_ &&
           leftTurn_ == other.leftTurn_ && rightTurn_ == other.rightTurn_ &&
           clockConnected_ == other.clockConnected_;
}

std::string ClockData::toString() const {
    // "[N/A]" needs both an invalid reading and no valid side. An invalid reading with a valid
    // side still prints its times, but without the flag list.
    if (!hasValidClock() && !valid_) {
        return "[N/A]";
    }
    // The constructor has already cleared the clocks of such a reading, so their times would show
    // only "-:--:--".
    if (valid_ && !clockConnected_) {
        return "[N/C]";
    }
    std::string text =
        "[left/white=" + leftClock_.toString() + " right/black=" + rightClock_.toString();
    if (valid_) {
        text += (boost::format(" clockRunning_=%1% tumblerLeft_=%2% batteryLow_=%3% "
                               "leftTurn_=%4% rightTurn_=%5% clockConnected_=%6%") %
                 int(clockRunning_) % int(tumblerLeft_) % int(batteryLow_) % int(leftTurn_) %
                 int(rightTurn_) % int(clockConnected_))
                    .str();
    }
    return text + "]";
}

}  // namespace zanthmerlow::base
