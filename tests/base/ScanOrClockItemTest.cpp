/*
 * Checks that ScanItem and ClockItem, both used through ScanOrClockItem, keep their whole payload
 * and report which kind they are. Asking either one for the other kind's data raises
 * NotSupportedException with a text naming the getter. A ValHandle of the base type copies the
 * item on makeUnique without losing its kind or contents.
 */
#include "base/ScanOrClockItem.h"

#include <gtest/gtest.h>

#include <utility>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/ApplicationException.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {
namespace {

// Each call builds an equal scan, so getScan can be compared by value with a fresh one; the last
// argument 2 is what getScannedColor reads back.
MxnSensorBoard blackSquareScan() {
    return MxnSensorBoard(MxnLayout(4, 2), {1, 2, 3, 4}, 2);
}

ClockData runningClock() {
    const BwTimeClock left(true, boost::posix_time::minutes(5), 1, 1, 0, 1);
    const BwTimeClock right(true, boost::posix_time::seconds(7), 1, 0, 1, 0);
    return ClockData(left, right, true, true, false, true, true, false, true);
}

TEST(ScanOrClockItemTest, ScanItemKeepsTheWholeScan) {
    const ScanItem item(blackSquareScan());
    EXPECT_TRUE(item.isScanItem());
    EXPECT_FALSE(item.isClockItem());
    EXPECT_EQ(item.getScan(), blackSquareScan());
    EXPECT_EQ(item.getScan().getScannedColor(), 2);
    // Reaching FAIL means getClockData returned instead of throwing.
    try {
        item.getClockData();
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "ScanOrClockItem::getClockData : is not a ClockItem!");
    }
}

TEST(ScanOrClockItemTest, ClockItemKeepsTheWholeReading) {
    const ClockItem item(runningClock());
    EXPECT_TRUE(item.isClockItem());
    EXPECT_FALSE(item.isScanItem());
    EXPECT_EQ(item.getClockData(), runningClock());
    try {
        item.getScan();
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "ScanOrClockItem::getScan : is not a ScanItem!");
    }
}

TEST(ScanOrClockItemTest, HandleCopiesKeepTheKindOfItem) {
    ValHandle<ScanOrClockItem> clock(new ClockItem(runningClock()));
    ValHandle<ScanOrClockItem> scan(new ScanItem(blackSquareScan()));
    ValHandle<ScanOrClockItem> clockCopy = clock;
    ValHandle<ScanOrClockItem> scanCopy = scan;
    // After makeUnique each copy must hold an item of its own; std::as_const selects the const
    // operator*, so the address check reads the held items without asking for write access.
    clockCopy.makeUnique();
    scanCopy.makeUnique();
    EXPECT_NE(&*std::as_const(clockCopy), &*std::as_const(clock));
    // The copied items keep the derived kind and payload, not just the base part.
    EXPECT_TRUE(clockCopy->isClockItem());
    EXPECT_EQ(clockCopy->getClockData(), runningClock());
    EXPECT_TRUE(scanCopy->isScanItem());
    EXPECT_EQ(scanCopy->getScan(), blackSquareScan());
}

}  // namespace
}  // namespace zanthmerlow::base
