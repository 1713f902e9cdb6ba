/*
 * Unit tests for the small value types the board link passes around: port descriptors, port and
 * board status reports, a set-and-run clock value and an LED setting. Each test builds values
 * directly and checks their text form and equality, and for ports also their ordering. The
 * expected strings fix the exact formats that other code may show or parse.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/LevelGuard.h"
#include "boardlink/values/BoardStatus.h"
#include "boardlink/values/LedLumira.h"
#include "boardlink/values/PortDescriptor.h"
#include "boardlink/values/PortStatus.h"
#include "boardlink/values/SetNRun.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using boost::posix_time::seconds;

// An empty port name overrides the other arguments. The description is dropped and the driver type
// becomes 1, so the result equals STOP however it was built, and fromString of an empty text gives
// STOP as well.
TEST(PortDescriptorTest, EmptyPortIsStop) {
    const PortDescriptor stop("", "anything", 0);
    EXPECT_EQ(stop, PortDescriptor::STOP);
    EXPECT_EQ(stop.getPort(), "STOP");
    EXPECT_EQ(stop.getDescription(), "");
    EXPECT_EQ(stop.getDriverType(), 1);
    EXPECT_TRUE(stop.isStop());
    EXPECT_FALSE(stop.isTolvenType());
    EXPECT_EQ(PortDescriptor::fromString("", 0), PortDescriptor::STOP);
}

struct DescriptorText {
    std::string text;
    std::string port;
    std::string description;
};

// Text splits at the first blank into port and description, and the description keeps any later
// blanks. With no blank the description is empty, so "COM4" gives port COM4 and description "".
// toString must give back the input exactly, so changing the separator breaks the round trip.
TEST(PortDescriptorTest, FromStringAndToStringAreInverse) {
    const std::vector<DescriptorText> table = {
        {"COM4", "COM4", ""},
        {"COM4 Bluetooth link", "COM4", "Bluetooth link"},
        {"/dev/ttyUSB0 USB", "/dev/ttyUSB0", "USB"},
    };
    for (const DescriptorText& row : table) {
        const PortDescriptor descriptor = PortDescriptor::fromString(row.text, 0);
        EXPECT_EQ(descriptor.getPort(), row.port);
        EXPECT_EQ(descriptor.getDescription(), row.description);
        EXPECT_TRUE(descriptor.isTolvenType());
        EXPECT_EQ(descriptor.toString(), row.text);
    }
}

// Driver type takes part in ==: the same port with types 0 and 1 differs, while equal port,
// description and type compare equal.
TEST(PortDescriptorTest, EqualityIncludesTheDriverType) {
    EXPECT_NE(PortDescriptor("COM1", "", 0), PortDescriptor("COM1", "", 1));
    EXPECT_EQ(PortDescriptor("COM1", "x", 0), PortDescriptor("COM1", "x", 0));
}

// COM names compare by their number, not as text, since text order would put COM10 before COM2.
// The twenty-digit name is larger than any 64-bit integer, yet it must still sort last, so the
// comparison has to cope with numbers that do not fit.
TEST(PortDescriptorTest, ComPortsSortByNumber) {
    std::vector<PortDescriptor> ports = {
        PortDescriptor("COM10", "", 0), PortDescriptor("COM2", "", 0),
        PortDescriptor("COM1", "", 0), PortDescriptor("COM99999999999999999999", "", 0)};
    std::sort(ports.begin(), ports.end());
    std::vector<std::string> names;
    for (const PortDescriptor& port : ports) {
        names.push_back(port.getPort());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"COM1", "COM2", "COM10", "COM99999999999999999999"}));
}

// Names outside the COM pattern fall back to text order, so /dev/ttyS10 sorts before /dev/ttyS2
// because '1' is below '2'. The log must hold exactly one record naming that pair.
TEST(PortDescriptorTest, OtherPortsSortAsTextAndAreLogged) {
    // The level guard and the capture are set up before the comparisons, so the record they write
    // is kept for the count below.
    const base::LevelGuard level(5);
    testsupport::LogCapture log;
    EXPECT_TRUE(PortDescriptor("/dev/ttyS10", "", 0) < PortDescriptor("/dev/ttyS2", "", 0));
    EXPECT_TRUE(PortDescriptor("COM3", "", 0) < PortDescriptor("COMX", "", 0));
    EXPECT_EQ(
        log.recordsWithText("PortDescriptor::operator< : not a COM* match: /dev/ttyS10 /dev/ttyS2")
            .size(),
        1u);
}

// The text is the port, the description, the connection flag in brackets, then the message. A
// default status counts as disconnected.
TEST(PortStatusTest, Text) {
    const PortDescriptor port("COM4", "USB", 0);
    EXPECT_EQ(PortStatus(port, true, "Connecting succeeded").toString(),
              "COM4 USB [Connected] Connecting succeeded");
    EXPECT_EQ(PortStatus(port, false, "Disconnected").toString(),
              "COM4 USB [Disconnected] Disconnected");
    EXPECT_FALSE(PortStatus().isConnected());
}

// One battery report for all, since reports built at different moments differ.
BoardStatus connectedBoard(bool clockConnected, const std::string& trademark) {
    static const BatteryStatus battery;
    return BoardStatus(1, true, true, "Board alive", Version(2, 1), "123", "", trademark, battery,
                       clockConnected, Version(3, 0));
}

// A default status prints only the disconnected tag followed by a blank, and a copy must compare
// equal to it.
TEST(BoardStatusTest, DefaultIsDisconnected) {
    const BoardStatus status;
    EXPECT_EQ(status.toString(), "[Board disconnected] ");
    EXPECT_EQ(BoardStatus(status), status);
}

// Carriage-return-newline and a bare newline in the trademark both become <br>. Only the head and
// the tail are fixed, because the middle holds the rest of the battery report. In the tail, a
// false clock flag gives Clock disconnected and a true one gives the clock version, 3.0.
TEST(BoardStatusTest, TextOfAConnectedBoard) {
    const BoardStatus status = connectedBoard(false, "Line one\r\nLine two\nLine three");
    const std::string text = status.toString();
    const std::string head =
        "1 [#1  Version=2.1 SerialNr=123 LongSerialNr= Trademark=Line one<br>Line two<br>Line "
        "three BatteryStatus=[capacityLeft_=0%";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail = " Clock disconnected]Board alive";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(connectedBoard(true, "").toString().find(" Clock version=3.0]Board alive"),
              std::string::npos);
}

TEST(BoardStatusTest, IncompatibleSizeIsShown) {
    BoardStatus status = connectedBoard(true, "");
    status.setSizeCompatible(false);
    // rfind from position 0 is a prefix test: the size warning must sit between the "#1" part and
    // Version.
    EXPECT_EQ(status.toString().rfind("1 [#1  Incompatible size Version=2.1", 0), 0u);
}

// An empty long serial number falls back to the short one, "123"; a non-empty one, "ABC-123",
// wins.
TEST(BoardStatusTest, SerialNumberTextPrefersTheLongOne) {
    EXPECT_EQ(connectedBoard(true, "").getSerialNrText(), "123");
    const BoardStatus withLong(1, true, true, "", Version(), "123", "ABC-123", "", BatteryStatus(),
                               false, Version());
    EXPECT_EQ(withLong.getSerialNrText(), "ABC-123");
}

// Changing only the message, only the clock flag or only the trademark breaks equality each time,
// so == covers at least these fields.
TEST(BoardStatusTest, ComparesEveryField) {
    const BoardStatus status = connectedBoard(true, "T");
    BoardStatus other = status;
    EXPECT_EQ(other, status);
    other.setMessage("Board dead");
    EXPECT_NE(other, status);
    EXPECT_NE(connectedBoard(false, "T"), status);
    EXPECT_NE(connectedBoard(true, "U"), status);
}

// The four flags give White Down and Black Up here. A time prints as hours:minutes:seconds, with
// six fractional digits when it has a fraction, so 5 min 9.5 s gives 00:05:09.500000. swapSides
// moves both the times and the up/down flags, and a second swap restores the first state.
TEST(SetNRunTest, TextAndSwap) {
    SetNRun value(hours(1) + minutes(30), minutes(5) + seconds(9) + milliseconds(500), true, false,
                  false, true);
    EXPECT_EQ(value.toString(), "White:01:30:00 Down Black:00:05:09.500000 Up");
    value.swapSides();
    EXPECT_EQ(value.toString(), "White:00:05:09.500000 Up Black:01:30:00 Down");
    EXPECT_TRUE(value.isBlackDown());
    EXPECT_TRUE(value.isWhiteUp());
    value.swapSides();
    EXPECT_EQ(value.getWhiteTime(), hours(1) + minutes(30));
    EXPECT_TRUE(value.isWhiteDown());
}

// Each field of a default LedLumira is zero. The three-argument constructor keeps a negative start
// such as -1 unchanged in the text.
TEST(LedLumiraTest, DefaultHasEveryByteZero) {
    const LedLumira leds;
    EXPECT_EQ(leds.getPattern(), 0);
    EXPECT_EQ(leds.getStart(), 0);
    EXPECT_EQ(leds.getEnd(), 0);
    EXPECT_EQ(leds.toString(), "Pattern: 0; start: 0; end: 0");
    EXPECT_EQ(LedLumira(2, -1, 28).toString(), "Pattern: 2; start: -1; end: 28");
}

}  // namespace
}  // namespace zanthmerlow::tolven
