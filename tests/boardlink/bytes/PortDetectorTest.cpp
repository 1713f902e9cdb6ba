/*
 * Checks port detection against a fake serial device tree built in the fixture. The registry call
 * lists ports in the tree's order, repeats included, while detectDetailedPorts returns a sorted
 * set and logs the joined list only when the debug level is above three.
 */
#include "boardlink/bytes/PortDetector.h"

#include <gtest/gtest.h>

#include "base/Debug.h"
#include "support/FakeSerialTree.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

class PortDetectorTest : public ::testing::Test {
protected:
    PortDetectorTest() {
        tree_.addTty("ttyUSB1", true);
        tree_.addTty("ttyS10", true);
        tree_.addTty("ttyS2", true);
        // Added with false, tty1 is absent from every expected list.
        tree_.addTty("tty1", false);
        tree_.addTty("rfcomm0", true);
        tree_.addDev("rfcomm0");
    }
    // Restores the debug level read at construction, since tests change it through the static
    // setter.
    ~PortDetectorTest() override { base::Debug::setLevel(savedLevel_); }

    std::string dev(const std::string& name) const { return tree_.roots().devDir + "/" + name; }

    testsupport::FakeSerialTree tree_;
    int savedLevel_ = base::Debug::getLevel();
};

TEST_F(PortDetectorTest, ListsPortsInSystemOrderWithDuplicates) {
    // rfcomm0 appears both first and last here; the set form below keeps it once.
    const std::vector<PortDescriptor> expected = {
        PortDescriptor(dev("rfcomm0"), "(BT)", 1), PortDescriptor(dev("ttyS10"), "", 1),
        PortDescriptor(dev("ttyS2"), "", 1), PortDescriptor(dev("ttyUSB1"), "(USB)", 1),
        PortDescriptor(dev("rfcomm0"), "(BT)", 1)};
    EXPECT_EQ(PortDetector::detectDetailedPortsRegistry(tree_.roots()), expected);
}

TEST_F(PortDetectorTest, SortsEachPortOnceAndLogsTheListAboveLevelThree) {
    base::Debug::setLevel(4);
    testsupport::LogCapture log;
    std::set<PortDescriptor> ports = PortDetector::detectDetailedPorts(tree_.roots());
    const std::vector<PortDescriptor> expected = {
        PortDescriptor(dev("rfcomm0"), "(BT)", 1), PortDescriptor(dev("ttyS10"), "", 1),
        PortDescriptor(dev("ttyS2"), "", 1), PortDescriptor(dev("ttyUSB1"), "(USB)", 1)};
    // As a std::set, duplicates collapse and order is by string, which puts ttyS10 before ttyS2.
    EXPECT_EQ(std::vector<PortDescriptor>(ports.begin(), ports.end()), expected);
    // Each name is followed by its label after a space when it has one, with entries joined by ",
    // ".
    const std::string text = dev("rfcomm0") + " (BT), " + dev("ttyS10") + ", " + dev("ttyS2") +
                             ", " + dev("ttyUSB1") + " (USB)";
    std::vector<testsupport::LogLine> records = log.recordsWithText(text);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].senderId, "435");
    EXPECT_EQ(records[0].msgTypeName, "The port list");
}

TEST_F(PortDetectorTest, WritesNoListAtLevelThree) {
    base::Debug::setLevel(3);
    testsupport::LogCapture log;
    PortDetector::detectDetailedPorts(tree_.roots());
    for (const testsupport::LogLine& record : log.records()) {
        EXPECT_NE(record.msgTypeName, "The port list");
    }
}

}  // namespace
}  // namespace zanthmerlow::tolven
