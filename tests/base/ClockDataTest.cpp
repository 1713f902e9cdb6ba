/*
 * Checks BwTimeClock and ClockData: their texts, which flags survive construction, swapping the
 * left and right sides, and equality. ClockData takes the two clocks and seven flags. Judging by
 * the texts below, a false first flag limits toString to the two clocks. The remaining six are, in
 * order, clock running, tumbler left, battery low, left turn, right turn and clock connected.
 */
#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/ClockData.h"

using namespace zanthmerlow::base;
namespace pt = boost::posix_time;

namespace {

// A valid side whose flag bytes are marked valid; up and minus choose the ^ and - prefixes.
BwTimeClock validClock(pt::time_duration time, bool up = false, bool minus = false) {
    return BwTimeClock(true, time, 1, up, minus, 0);
}

// A running clock with the left side on turn.
ClockData runningReading() {
    // Five minutes seven seconds on the left and one hour on the right; the clock is running, the
    // tumbler is left, the left side is on turn, the clock is connected and the battery is not
    // low.
    return ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), true,
                     true, true, false, true, false, true);
}

}  // namespace

TEST(BwTimeClockTest, Texts) {
    // An invalid side shows dashes whatever its time. Minutes roll into hours, so 75 minutes shows
    // as 1:15:00, and 12 hours as 12:00:00. Milliseconds are cut, not rounded, so 59.999 s shows
    // 0:00:59.
    const struct {
        BwTimeClock clock;
        const char* text;
    } cases[] = {
        {BwTimeClock(), "-:--:--"},
        {BwTimeClock(false, pt::hours(1), 1, 1, 1, 1), "-:--:--"},
        {validClock(pt::minutes(5) + pt::seconds(7)), "0:05:07"},
        {validClock(pt::hours(3) + pt::minutes(2) + pt::seconds(9)), "3:02:09"},
        {validClock(pt::minutes(75)), "1:15:00"},
        {validClock(pt::hours(12)), "12:00:00"},
        {validClock(pt::seconds(59) + pt::milliseconds(999)), "0:00:59"},
        {validClock(pt::seconds(1), true, false), "^0:00:01"},
        {validClock(pt::seconds(1), false, true), "-0:00:01"},
        {validClock(pt::seconds(1), true, true), "^-0:00:01"},
        // Without valid flags the flag bytes are not shown.
        {BwTimeClock(true, pt::seconds(1), 0, 1, 1, 1), "0:00:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.clock.toString(), c.text);
    }
}

TEST(BwTimeClockTest, FlagsValidIsKeptOnlyForAValidSide) {
    // The flags-valid value of 1 is dropped when the side itself is invalid.
    EXPECT_EQ(BwTimeClock(false, pt::seconds(1), 1, 0, 0, 0).getFlagsValid(), 0);
    EXPECT_EQ(BwTimeClock(true, pt::seconds(1), 1, 0, 0, 0).getFlagsValid(), 1);
    // The sixth argument takes part in equality.
    EXPECT_NE(BwTimeClock(true, pt::seconds(1), 1, 0, 0, 1),
              BwTimeClock(true, pt::seconds(1), 1, 0, 0, 0));
}

TEST(ClockDataTest, Texts) {
    // Default data shows N/A, a reading with clock connected false shows N/C, and a false first
    // flag shows only the two clocks.
    const struct {
        ClockData data;
        const char* text;
    } cases[] = {
        {ClockData(), "[N/A]"},
        {ClockData(validClock(pt::minutes(5)), validClock(pt::minutes(5)), true, true, true, false,
                   true, false, false),
         "[N/C]"},
        {ClockData(validClock(pt::minutes(5) + pt::seconds(7)), BwTimeClock(), false, true, true,
                   true, true, true, true),
         "[left/white=0:05:07 right/black=-:--:--]"},
        {runningReading(),
         "[left/white=0:05:07 right/black=1:00:00 clockRunning_=1 tumblerLeft_=1 "
         "batteryLow_=0 leftTurn_=1 rightTurn_=0 clockConnected_=1]"},
        {ClockData(BwTimeClock(), BwTimeClock(), true, false, false, true, false, false, true),
         "[left/white=-:--:-- right/black=-:--:-- clockRunning_=0 tumblerLeft_=0 "
         "batteryLow_=1 leftTurn_=0 rightTurn_=0 clockConnected_=1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.data.toString(), c.text);
    }
}

TEST(ClockDataTest, ValidReadingWithoutClockDropsTimesAndTurns) {
    // The reading is valid but has clock connected false. The clocks are reset to defaults and
    // running and both turns are cleared, while the tumbler and battery flags are kept and the
    // reading stays valid.
    const ClockData data(validClock(pt::minutes(5)), validClock(pt::minutes(6)), true, true, true,
                         true, true, true, false);
    EXPECT_FALSE(data.getLeftClock().isValid());
    EXPECT_FALSE(data.getRightClock().isValid());
    EXPECT_EQ(data.getLeftClock(), BwTimeClock());
    EXPECT_FALSE(data.hasValidClock());
    EXPECT_FALSE(data.isClockRunning());
    EXPECT_FALSE(data.isLeftTurn());
    EXPECT_FALSE(data.isRightTurn());
    EXPECT_TRUE(data.isTumblerLeft());
    EXPECT_TRUE(data.isBatteryLow());
    EXPECT_TRUE(data.isValid());
}

TEST(ClockDataTest, SwapSidesOfAValidReading) {
    // Swapping exchanges the clocks and mirrors the tumbler and the turns: tumbler left becomes
    // false and the turn moves to the right. Running and connected stay as they were. A second
    // swap restores the original reading.
    ClockData data = runningReading();
    data.swapSides();
    EXPECT_EQ(data.getLeftClock(), validClock(pt::hours(1)));
    EXPECT_EQ(data.getRightClock(), validClock(pt::minutes(5) + pt::seconds(7)));
    EXPECT_FALSE(data.isTumblerLeft());
    EXPECT_FALSE(data.isLeftTurn());
    EXPECT_TRUE(data.isRightTurn());
    EXPECT_TRUE(data.isClockRunning());
    EXPECT_TRUE(data.isClockConnected());
    data.swapSides();
    EXPECT_EQ(data, runningReading());
}

TEST(ClockDataTest, SwapSidesOfAnInvalidReadingKeepsTumblerAndTurns) {
    // With the first flag false, only the clocks trade places; the tumbler and the turns stay as
    // given.
    ClockData data(validClock(pt::minutes(1)), BwTimeClock(), false, false, true, false, true,
                   false, true);
    data.swapSides();
    EXPECT_FALSE(data.getLeftClock().isValid());
    EXPECT_EQ(data.getRightClock(), validClock(pt::minutes(1)));
    EXPECT_TRUE(data.isTumblerLeft());
    EXPECT_TRUE(data.isLeftTurn());
    EXPECT_FALSE(data.isRightTurn());
}

TEST(ClockDataTest, EqualityLooksAtEveryFlag) {
    const ClockData base = runningReading();
    EXPECT_EQ(base, runningReading());
    // Each variant differs from runningReading in one value: first the left time by one second,
    // then clock running, tumbler left, battery low, left turn, right turn and the first flag.
    const ClockData variants[] = {
        ClockData(validClock(pt::minutes(5) + pt::seconds(8)), validClock(pt::hours(1)), true, true,
                  true, false, true, false, true),
        ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), true,
                  false, true, false, true, false, true),
        ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), true, true,
                  false, false, true, false, true),
        ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), true, true,
                  true, true, true, false, true),
        ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), true, true,
                  true, false, false, false, true),
        ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), true, true,
                  true, false, true, true, true),
        ClockData(validClock(pt::minutes(5) + pt::seconds(7)), validClock(pt::hours(1)), false,
                  true, true, false, true, false, true),
    };
    for (const ClockData& variant : variants) {
        EXPECT_NE(base, variant) << variant.toString();
    }
}
