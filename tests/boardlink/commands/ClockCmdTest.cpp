/*
 * Checks clock commands: plain requests, six-position display text turned into segment codes and
 * icon flags, ASCII text, beep lengths and set-and-run times. Helpers render a command's full
 * packet, its data bytes, or its stored codes and icons as text, and tables pair each input with
 * its expected output. Some tests also capture the log to count warnings and debug lines at set
 * levels.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/HexText.h"
#include "base/LevelGuard.h"
#include "boardlink/commands/AsciiMessageClockSbCmd.h"
#include "boardlink/commands/BeepClockSbCmd.h"
#include "boardlink/commands/ClockSbCmd.h"
#include "boardlink/commands/MessageClockSbCmd.h"
#include "boardlink/commands/SetNRunClockSbCmd.h"
#include "boardlink/values/ClockSegmentFont.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::minutes;
using boost::posix_time::seconds;

// The data bytes of a command packet, without command byte and length.
std::string dataText(const Cmd& cmd) {
    // ClearClockSbCmd gives "03 03 00" here and "2b 03 03 03 00" from wireText.
    return base::bytesToHexText(cmd.toPacket()->getData());
}

std::string wireText(const Cmd& cmd) {
    return base::bytesToHexText(cmd.toPacket()->toBytes());
}

std::string codesText(const MessageClockSbCmd& cmd) {
    const MessageClockSbCmd::SegmentCodes& codes = cmd.getSegmentCodes();
    return base::bytesToHexText(std::vector<std::uint8_t>(codes.begin(), codes.end()));
}

std::string iconsText(const MessageClockSbCmd& cmd) {
    std::string text;
    // One character per icon flag, in the order noted on DisplayText, so "001001" has both colons
    // lit.
    for (bool icon : cmd.getIcons()) {
        text += icon ? '1' : '0';
    }
    return text;
}

const std::string kInvalidWarning = "Warning: ClockSbCmd constructor: invalid message: ";

TEST(ClockCmdTest, PlainClockCommands) {
    // Each is command 0x2B with length 3 and data 03, a sub-code, then 00.
    EXPECT_EQ(wireText(ClearClockSbCmd()), "2b 03 03 03 00");
    EXPECT_EQ(wireText(RequestButtonClockSbCmd()), "2b 03 03 08 00");
    EXPECT_EQ(wireText(RequestVersionClockSbCmd()), "2b 03 03 09 00");
    EXPECT_EQ(ClearClockSbCmd().toString(), "ClearClockSbCmd");
    EXPECT_EQ(RequestButtonClockSbCmd().toString(), "RequestButtonClockSbCmd");
    const std::unique_ptr<Cmd> copy(RequestVersionClockSbCmd().clone());
    EXPECT_EQ(copy->toString(), "RequestVersionClockSbCmd");
    EXPECT_EQ(RequestVersionClockSbCmd().getId(), 0x2B);
}

struct DisplayText {
    std::string text;
    std::string codes;  // positions 0 to 5
    std::string icons;  // left 1, dot, colon, right 1, dot, colon
};

TEST(ClockCmdTest, DisplayTextGivesSegmentCodesAndIcons) {
    // Rows pin the parser's results: %127 sets the raw code 0x7f, %1234 takes three digits, 123 =
    // 0x7b, and leaves 4 as a character, %7f takes only the decimal 7 and leaves f, and text past
    // six positions, such as XYZ, is dropped.
    const std::vector<DisplayText> table = {
        {" 0:05  1:23", "3f 3f 6d 06 5b 4f", "001001"},
        {"11:30 10:00", "06 4f 3f 3f 3f 3f", "101101"},
        {"1:23 4:56", "49 5b 4f 66 6d 7d", "100001"},
        {"ab%128cd", "77 7c 00 58 5e 00", "000000"},
        {"%127", "7f 00 00 00 00 00", "000000"},
        {"%7f", "07 71 00 00 00 00", "000000"},
        {"%1234", "7b 66 00 00 00 00", "000000"},
        {"%200", "00 00 00 00 00 00", "000000"},
        {"", "00 00 00 00 00 00", "000000"},
        {"a.bc|def", "77 7c 58 5e 79 71", "010100"},
        {" a,bc d;ef", "77 7c 58 5e 79 71", "010001"},
        {"|a|bc Ld|efXYZ", "77 7c 58 5e 79 71", "111111"},
        {"\xf8\x8b", "63 10 00 00 00 00", "000000"},
        {"abc%128def", "77 7c 58 5e 79 71", "000000"},
        {"abcdef%128gh", "77 7c 58 5e 79 71", "000000"},
        {"abcd%128ef", "77 7c 58 5e 79 71", "000000"},
    };
    for (const DisplayText& row : table) {
        const MessageClockSbCmd cmd(row.text);
        EXPECT_EQ(codesText(cmd), row.codes) << row.text;
        EXPECT_EQ(iconsText(cmd), row.icons) << row.text;
    }
}

TEST(ClockCmdTest, DisplayPacketOrdersEachHalfFromItsLastPosition) {
    const MessageClockSbCmd cmd(" 0:05  1:23");
    // Each half is sent from its last position down: codes 3f 3f 6d 06 5b 4f go out as 6d 3f 3f,
    // then 4f 5b 06, then the icon byte 12.
    EXPECT_EQ(dataText(cmd), "03 01 6d 3f 3f 4f 5b 06 12 00 00");
    EXPECT_EQ(base::bytesToHexText({MessageClockSbCmd("1a.bc 1d,ef").toPacket()->getData()[8]}),
              "2d");
    EXPECT_EQ(cmd.toString(),
              "MessageClockSbCmd characters: 3f 3f 6d 06 5b 4f icons: 00 00 01 00 00 01 no beep");
}

TEST(ClockCmdTest, DisplayPacketLogsTheIconBitsAtLevel5) {
    // LevelGuard sets the debug level for this scope only; at 5, building the packet logs the icon
    // flags as a bit string.
    const base::LevelGuard level(5);
    testsupport::LogCapture log;
    MessageClockSbCmd(" 0:05  1:23").toPacket();
    EXPECT_EQ(log.recordsWithText("[001001]").size(), 1u);
}

TEST(ClockCmdTest, PercentWithoutDigitsWarnsAndLeavesThePositionBlank) {
    const base::LevelGuard level(0);
    testsupport::LogCapture log;
    const MessageClockSbCmd cmd("%x");
    // The % with no digits leaves position 0 blank and x takes position 1.
    EXPECT_EQ(codesText(cmd), "00 76 00 00 00 00");
    EXPECT_EQ(log.recordsWithText(kInvalidWarning + "%x").size(), 1u);
}

TEST(ClockCmdTest, TrailingPercentWarnsOncePerRemainingCharacterSlot) {
    testsupport::LogCapture log;
    const MessageClockSbCmd cmd("ab%");
    EXPECT_EQ(codesText(cmd), "77 7c 00 00 00 00");
    // ab fills two of the six positions; the bare % warns once for each of the four left.
    EXPECT_EQ(log.recordsWithText(kInvalidWarning + "ab%").size(), 4u);
}

TEST(ClockCmdTest, EveryByteHasASegmentCode) {
    // Spot checks across the whole byte range, control codes, DEL and high bytes included.
    EXPECT_EQ(clockSegmentFont[0x00], 0x49);
    EXPECT_EQ(clockSegmentFont[' '], 0x00);
    EXPECT_EQ(clockSegmentFont['0'], 0x3F);
    EXPECT_EQ(clockSegmentFont['z'], 0x5B);
    EXPECT_EQ(clockSegmentFont[0x7F], 0x49);
    EXPECT_EQ(clockSegmentFont[0xA1], 0x6B);
    EXPECT_EQ(clockSegmentFont[0xAD], 0x42);
    EXPECT_EQ(clockSegmentFont[0xB5], 0x72);
    EXPECT_EQ(clockSegmentFont[0xFF], 0x49);
}

TEST(ClockCmdTest, AsciiMessageSendsEightCharacters) {
    // Short text is padded with spaces (20) to eight characters, longer text is cut after eight,
    // and two 00 bytes follow.
    EXPECT_EQ(dataText(AsciiMessageClockSbCmd("e2e4")), "03 0c 65 32 65 34 20 20 20 20 00 00");
    EXPECT_EQ(dataText(AsciiMessageClockSbCmd("abcdefghij")),
              "03 0c 61 62 63 64 65 66 67 68 00 00");
    EXPECT_EQ(AsciiMessageClockSbCmd("e2e4").toString(),
              "AsciiMessageClockSbCmd characters: 65 32 65 34 20 20 20 20, no beep");
}

TEST(ClockCmdTest, BeepLengthIsCountedIn64MsUnits) {
    struct Beep {
        boost::posix_time::time_duration duration;
        std::string data;
    };
    // The length byte is the duration divided by 64 ms, rounded down and capped at 0x7f: 100 ms
    // gives 1, 63 ms gives 0, 8128 ms = 127 * 64 gives 7f, and 20 s is capped at 7f.
    const std::vector<Beep> table = {
        {milliseconds(100), "03 0b 01 00"}, {milliseconds(63), "03 0b 00 00"},
        {milliseconds(64), "03 0b 01 00"},  {milliseconds(8128), "03 0b 7f 00"},
        {seconds(20), "03 0b 7f 00"},
    };
    for (const Beep& row : table) {
        EXPECT_EQ(dataText(BeepClockSbCmd(row.duration)), row.data);
    }
    EXPECT_EQ(BeepClockSbCmd(milliseconds(100)).toString(), "BeepClockSbCmd 100 ms");
}

struct SetAndRun {
    SetNRun value;
    std::string data;
};

TEST(ClockCmdTest, SetAndRunSendsBothTimesAndTheMode) {
    const auto white = hours(1) + minutes(30);
    const auto black = minutes(5) + seconds(9) + milliseconds(900);
    // Data holds white hours, minutes and seconds, black hours, minutes and seconds, then a mode
    // byte; the 900 ms are dropped. The first two flags give the mode (true, true 03; false, false
    // 04; true, false 01; false, true 02), the third and fourth add 0x10 to the white and black
    // hour bytes, and 17 hours sends 01 as the hour.
    const std::vector<SetAndRun> table = {
        {SetNRun(white, black, true, true, false, false), "03 0a 01 1e 00 00 05 09 03 00"},
        {SetNRun(white, black, false, false, false, false), "03 0a 01 1e 00 00 05 09 04 00"},
        {SetNRun(white, black, true, false, true, false), "03 0a 11 1e 00 00 05 09 01 00"},
        {SetNRun(white, black, false, true, false, true), "03 0a 01 1e 00 10 05 09 02 00"},
        {SetNRun(hours(17), black, true, true, false, false), "03 0a 01 00 00 00 05 09 03 00"},
    };
    for (const SetAndRun& row : table) {
        EXPECT_EQ(dataText(SetNRunClockSbCmd(row.value)), row.data) << row.value.toString();
    }
    EXPECT_EQ(SetNRunClockSbCmd(table[0].value).toString(),
              "SetNRunClockSbCmd setNRun=White:01:30:00 Down Black:00:05:09.900000 Down");
}

}  // namespace
}  // namespace zanthmerlow::tolven
