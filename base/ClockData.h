#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zanthmerlow::base {

// One side of the chess clock: the time it shows and three flag bytes whose meaning is the
// clock's own; they are carried, compared and swapped, and two of them are shown.
class BwTimeClock {
public:
    BwTimeClock() = default;
    // flagsValid is kept only for a valid side.
    BwTimeClock(bool valid, boost::posix_time::time_duration time, unsigned char flagsValid,
                unsigned char flagUp, unsigned char flagMinus, unsigned char flagThird);
    virtual ~BwTimeClock() = default;

    bool isValid() const { return valid_; }
    boost::posix_time::time_duration getTime() const { return time_; }
    unsigned char getFlagsValid() const { return flagsValid_; }
    unsigned char getFlagUp() const { return flagUp_; }
    unsigned char getFlagMinus() const { return flagMinus_; }
    unsigned char getFlagThird() const { return flagThird_; }

    bool operator==(const BwTimeClock& other) const;
    bool operator!=(const BwTimeClock& other) const { return !(*this == other); }
    // "-:--:--" without a time, else the flags "^" and "-" and h:mm:ss.
    std::string toString() const;

private:
    bool valid_ = false;
    boost::posix_time::time_duration time_{0, 0, 0};
    unsigned char flagsValid_ = 0;
    unsigned char flagUp_ = 0;
    unsigned char flagMinus_ = 0;
    unsigned char flagThird_ = 0;
};

// One reading of the chess clock: the left (white) and right (black) side and seven flags.
class ClockData {
public:
    ClockData() = default;
    // A valid reading without a connected clock drops both times and the running and turn
    // flags, since the board then reports stale values.
    ClockData(const BwTimeClock& leftClock, const BwTimeClock& rightClock, bool valid,
              bool clockRunning, bool tumblerLeft, bool batteryLow, bool leftTurn, bool rightTurn,
              bool clockConnected);
    virtual ~ClockData() = default;

    BwTimeClock getLeftClock() const { return leftClock_; }
    BwTimeClock getRightClock() const { return rightClock_; }
    bool isValid() const { return valid_; }
    bool isClockRunning() const { return clockRunning_; }
    bool isTumblerLeft() const { return tumblerLeft_; }
    bool isBatteryLow() const { return batteryLow_; }
    bool isLeftTurn() const { return leftTurn_; }
    bool isRightTurn() const { return rightTurn_; }
    bool isClockConnected() const { return clockConnected_; }
    bool hasValidClock() const { return leftClock_.isValid() || rightClock_.isValid(); }

    // For a board that lies rotated: the clocks change sides, and so do the tumbler and the
    // turn when the reading is valid.
    void swapSides();

    bool operator==(const ClockData& other) const;
    bool operator!=(const ClockData& other) const { return !(*this == other); }
    std::string toString() const;

private:
    BwTimeClock leftClock_;
    BwTimeClock rightClock_;
    bool valid_ = false;
    bool clockRunning_ = false;
    bool tumblerLeft_ = false;
    bool batteryLow_ = false;
    bool leftTurn_ = false;
    bool rightTurn_ = false;
    bool clockConnected_ = false;
};

}  // namespace zanthmerlow::base
