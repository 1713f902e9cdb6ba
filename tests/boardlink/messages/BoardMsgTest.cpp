/*
 * Tests how Msg::fromPacket turns a sensor board message packet into a message object. The packet
 * id picks the message class, and the size of its data is checked. A packet is built either
 * directly from an id and data, or from hex wire bytes. The kind predicates and the toString text
 * are then compared with tables. Further tests check which exception type each wrong size or
 * foreign packet throws, how board dumps fill squares, how clock and battery data decode, and how
 * text messages are filtered and capped.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ThrowsWithText.h"
#include "boardlink/ByteText.h"
#include "boardlink/messages/Msg.h"
#include "boardlink/messages/SbMsg.h"
#include "boardlink/messages/SerialNrSbMsg.h"
#include "boardlink/packets/CmdPacket.h"
#include "boardlink/packets/MsgPacket.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::seconds;

// Builds the packet from id and data directly, so no header or size bytes are involved.
MsgValHandle decode(int id, const std::vector<std::uint8_t>& data) {
    return Msg::fromPacket(PacketValHandle(new SbMsgPacket(id, data)));
}

// Parses whole wire bytes (header, two size bytes, data) before decoding, so this also covers the
// framing.
MsgValHandle decodeWire(const std::string& wire) {
    return Msg::fromPacket(SbMsgPacket::fromBytes(hexBytes(wire)));
}

// Which kind tests a message answers with true, as one text.
std::string kinds(const Msg& msg) {
    // The names are listed in a fixed order, and each true result adds its name with a space
    // between, so the expected texts follow this order (for example "boardData dump").
    const std::vector<std::pair<const char*, bool>> tests = {
        {"busAddress", msg.isBusAddress()},
        {"boardData", msg.hasBoardData()},
        {"fieldUpdate", msg.isFieldUpdate()},
        {"serialNr", msg.isSerialNr()},
        {"longSerialNr", msg.isLongSerialNr()},
        {"version", msg.isVersion()},
        {"eeData", msg.hasEeData()},
        {"clockUpdate", msg.isClockUpdate()},
        {"clockAck", msg.isClockAck()},
        {"trademark", msg.isTrademark()},
        {"battery", msg.isBatteryStatus()},
        {"none", msg.toSbMsg().isNone()},
        {"dump", msg.toSbMsg().isBoardDump()},
        {"dump50b", msg.toSbMsg().isBoardDump50b()},
        {"dump50w", msg.toSbMsg().isBoardDump50w()}};
    std::string text;
    for (const auto& [name, result] : tests) {
        if (result) {
            text += text.empty() ? name : std::string(" ") + name;
        }
    }
    return text;
}

struct MsgCase {
    int id;
    std::vector<std::uint8_t> data;
    std::string kinds;
    std::string text;
};

TEST(BoardMsgTest, EachIdGivesItsMessageClass) {
    // Id 13 appears twice because its data decides between a clock update and an acknowledgement.
    // An empty text means the toString result is not compared for that row.
    const std::vector<MsgCase> table = {
        {0, {}, "none", "NoneSbMsg"},
        {6, std::vector<std::uint8_t>(64, 0), "boardData dump", ""},
        {13, hexBytes("01 23 45 00 59 59 01"), "clockUpdate", ""},
        {13, hexBytes("1a 10 01 20 00 00 00"), "clockAck", "Ack type=GenReady"},
        {14, hexBytes("22 01"), "fieldUpdate", "FieldUpdateSbMsg 22:01"},
        {15, hexBytes("6f 41 0c"), "eeData", "EeMovesSbMsg; data size 2"},
        {16, hexBytes("01 05"), "busAddress", "BusAddressSbMsg addres: 133"},
        {17, hexBytes("31 32 33"), "serialNr", "SerialNrSbMsg: 123"},
        {18, hexBytes("41 42"), "trademark", "TrademarkSbMsg: AB"},
        {19, hexBytes("02 01"), "version", "VersionSbMsg: 2.1"},
        {20, std::vector<std::uint8_t>(50, 0), "boardData dump50b", ""},
        {21, std::vector<std::uint8_t>(50, 0), "boardData dump50w", ""},
        {32, hexBytes("64 7f 7f 02 1e 01 02 03 01"), "battery", ""},
        {34, hexBytes("41 2d 31"), "longSerialNr", "LongSerialNrSbMsg"},
    };
    for (const MsgCase& row : table) {
        const MsgValHandle msg = decode(row.id, row.data);
        EXPECT_TRUE(msg->isSbMsg());
        EXPECT_EQ(kinds(*msg), row.kinds) << row.id;
        if (!row.text.empty()) {
            EXPECT_EQ(msg->toString(), row.text);
        }
        // A clone must print the same as its source, which shows that cloning keeps the decoded
        // contents.
        const std::unique_ptr<Msg> copy(msg->clone());
        EXPECT_EQ(copy->toString(), msg->toString());
    }
}

TEST(BoardMsgTest, WireExamples) {
    EXPECT_TRUE(decodeWire("80 00 03")->toSbMsg().isNone());
    // 0x90 is header 0x80 plus id 16, and 00 05 is the packet size. The address 133 fits reading
    // 01 05 as 1 * 128 + 5.
    EXPECT_EQ(decodeWire("90 00 05 01 05")->getAddress(), 133);
    // 0x8e is id 14, a field update; data 22 01 gives square 0x22 = 34 and code 1.
    const FieldUpdate update = decodeWire("8e 00 05 22 01")->getFieldUpdate();
    EXPECT_EQ(update.getSquare(), 34);
    EXPECT_EQ(update.getCode(), 1);
}

struct BadMsg {
    std::function<void()> decode;
    std::string error;
};

// Wrong sizes and unknown ids throw; the exception type decides how the link reports them.
TEST(BoardMsgTest, RefusesWrongSizesAndUnknownIds) {
    auto argument = [](int id, std::vector<std::uint8_t> data) {
        return [=] { decode(id, data); };
    };
    // The bool selects the expected exception: true for ArgumentException, false for
    // ApplicationException.
    const std::vector<std::pair<BadMsg, bool>> argumentErrors = {
        {{argument(0, hexBytes("05")), "NoneSbMsg constructor: invalid packet size!"}, true},
        {{argument(6, std::vector<std::uint8_t>(65, 0)),
          "BoardDumpSbMsg constructor : invalid data size! Must be 64 or 100"},
         true},
        {{argument(13, hexBytes("01 02 03")), "BwTimeSbMsg::fromPacket : data size not 7!"}, true},
        {{argument(32, hexBytes("64")), "BatteryStatusSbMsg constructor: data size not 9!"}, true},
        {{argument(5, hexBytes("01 02")), "SbMsg::fromPacket : unknown packet id: 05 data: 01 02"},
         true},
        {{argument(14, hexBytes("22")), "FieldUpdateSbMsg constructor : data size not 2!"}, false},
        {{argument(16, hexBytes("01 02 03")), "BusAddressSbMsg constructor : data size not 2!"},
         false},
    };
    for (const auto& [row, isArgument] : argumentErrors) {
        if (isArgument) {
            EXPECT_TRUE(throwsWithText<base::ArgumentException>(row.decode, row.error));
        } else {
            EXPECT_TRUE(throwsWithText<base::ApplicationException>(row.decode, row.error));
        }
    }
    // Wrong sizes for version and half dumps throw InvalidBodyException instead of the two base
    // types above.
    EXPECT_TRUE(throwsWithText<InvalidBodyException>(argument(19, hexBytes("02")),
                                                     "Version constructor: invalid size!"));
    EXPECT_TRUE(throwsWithText<InvalidBodyException>(
        argument(20, std::vector<std::uint8_t>(49, 0)),
        "BoardDump50bSbMsg constructor : invalid data size! Must be 50"));
    EXPECT_TRUE(throwsWithText<InvalidBodyException>(
        argument(21, std::vector<std::uint8_t>(100, 0)),
        "BoardDump50wSbMsg constructor : invalid data size! Must be 50"));
}

// A message packet of some other protocol than the sensor board's.
class OtherMsgPacket : public MsgPacket {
public:
    OtherMsgPacket() : MsgPacket(14, hexBytes("22 01")) {}
    // Returns a new copy, as the Packet interface requires.
    Packet* clone() const override { return new OtherMsgPacket(*this); }
    std::string toString() const override { return "OtherMsgPacket"; }
};

TEST(BoardMsgTest, RefusesPacketsThatAreNoBoardMessages) {
    // A command packet is not a message at all, so decoding fails earlier than it does for the
    // foreign message packet.
    const PacketValHandle command(new SbCmdPacket(0x42));
    EXPECT_TRUE(throwsWithText<InvalidMessageException>([&] { Msg::fromPacket(command); },
                                                        "Msg::fromPacket : packet is not a msg!"));
    const PacketValHandle other(new OtherMsgPacket);
    EXPECT_TRUE(throwsWithText<InvalidMessageException>([&] { Msg::fromPacket(other); },
                                                        "Msg::fromPacket : unknown packet type!"));
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] { SbMsg::fromPacket(other); }, "SbMsg::fromPacket : packet is not a SbPacket!"));
}

TEST(BoardMsgTest, GettersOfOtherKindsThrow) {
    // An empty id 0 message is a NoneSbMsg, which supports none of the typed getters, so each one
    // throws NotSupportedException.
    const MsgValHandle msg = decode(0, {});
    const std::vector<BadMsg> table = {
        {[&] { msg->getMxnSensorBoard(); },
         "Msg::getMxnSensorBoard() : this object does not have board data!"},
        {[&] { msg->getFieldUpdate(); },
         "Msg::getFieldUpdate() : this object is not a field update!"},
        {[&] { msg->getClockUpdate(); },
         "Msg::getClockUpdate() : this object is not a clock update!"},
        {[&] { msg->getClockAck(); }, "Msg::getClockAck() : this object is not a clock ack!"},
        {[&] { msg->getTrademark(); }, "Msg::getTrademark() : this object is not a Trademark msg!"},
        {[&] { msg->getBatteryStatus(); },
         "Msg::getBatteryStatus() : this object is not a BatteryStatus msg!"},
        {[&] { msg->getAddress(); }, "Msg::getAddress() : this object does not have an address!"},
        {[&] { msg->getEeData(); }, "Msg::getEeData : this object does not have EeData!"},
        {[&] { msg->getSerialNr(); },
         "Msg::getSerialNr() : this object does not have a serial nr!"},
        {[&] { msg->getVersion(); }, "Msg::getVersion() : this object does not have a version!"},
    };
    for (const BadMsg& row : table) {
        EXPECT_TRUE(throwsWithText<base::NotSupportedException>(row.decode, row.error));
    }
}

TEST(BoardDumpTest, FullDumpsFillEverySquare) {
    // The bytes fill the first index first: byte k (from 0) goes to [k % 8][k / 8], so the ninth
    // byte, 9, lands at [0][1].
    const base::MxnSensorBoard small = decode(6, countingBytes(64))->getMxnSensorBoard();
    EXPECT_EQ(small.getLayout(), base::MxnLayout(8, 8));
    EXPECT_EQ(small[0][0], 1);
    EXPECT_EQ(small[7][0], 8);
    EXPECT_EQ(small[0][1], 9);
    EXPECT_EQ(small[7][7], 64);
    // 100 bytes give a 10 by 10 layout, marked with scanned colour 6.
    const base::MxnSensorBoard large = decode(6, countingBytes(100))->getMxnSensorBoard();
    EXPECT_EQ(large.getLayout(), base::MxnLayout(10, 10));
    EXPECT_EQ(large.getScannedColor(), 6);
    EXPECT_EQ(large[9][9], 100);
}

TEST(BoardDumpTest, HalfDumpsFillOneColourOfSquares) {
    // Fifty bytes cover every other square of a 10 by 10 board, five per row: the black dump
    // starts at [1][0] and leaves [0][0] as -1.
    const base::MxnSensorBoard black = decode(20, countingBytes(50))->getMxnSensorBoard();
    EXPECT_EQ(black.getScannedColor(), 2);
    EXPECT_EQ(black[1][0], 1);
    EXPECT_EQ(black[3][0], 2);
    EXPECT_EQ(black[0][1], 6);
    EXPECT_EQ(black[0][0], -1);
    // The white dump covers the other half, starting at [0][0], with scanned colour 4.
    const base::MxnSensorBoard white = decode(21, countingBytes(50))->getMxnSensorBoard();
    EXPECT_EQ(white.getScannedColor(), 4);
    EXPECT_EQ(white[0][0], 1);
    EXPECT_EQ(white[1][0], -1);
}

// Codes the board should not send are kept for the piece sets to refuse, and still print.
TEST(BoardDumpTest, TextShowsEveryCode) {
    std::vector<std::uint8_t> data(64, 0);
    // A value of 10 and the out-of-range 0x7F are kept rather than refused; the text shows 10 as
    // 'a' and 0x7F as "(127)".
    data[0] = 10;
    data[1] = 0x7F;
    EXPECT_EQ(decode(6, data)->toString(),
              "BoardDumpSbMsg: a(127)000000/00000000/00000000/00000000/00000000/00000000/"
              "00000000/00000000");
    EXPECT_EQ(decode(20, std::vector<std::uint8_t>(50, 1))->toString().substr(0, 30),
              "BoardDump50bSbMsg: -1-1-1-1-1/");
}

TEST(ClockMsgTest, AcknowledgementOrUpdateByTheLowNibbles) {
    // A low nibble of 0x0a in d0 alone or in d3 alone makes an acknowledgement; 01 in both makes
    // an update.
    EXPECT_TRUE(decode(13, hexBytes("1a 00 00 00 00 00 00"))->isClockAck());
    EXPECT_TRUE(decode(13, hexBytes("11 00 00 0a 00 00 00"))->isClockAck());
    EXPECT_TRUE(decode(13, hexBytes("01 00 00 01 00 00 00"))->isClockUpdate());
}

TEST(ClockMsgTest, UpdateDecodesBothSidesAndTheFlags) {
    // The hex digits of each time byte read as decimal digits: 01 23 45 gives the right clock
    // 1:23:45, 00 59 59 gives the left clock 0:59:59, and the last byte holds the flags.
    const base::ClockData clock =
        decode(13, hexBytes("01 23 45 00 59 59 01"))->getClockUpdate().getClockData();
    EXPECT_EQ(clock.getRightClock(),
              base::BwTimeClock(true, hours(1) + minutes(23) + seconds(45), 1, 0, 0, 0));
    EXPECT_EQ(clock.getLeftClock(), base::BwTimeClock(true, minutes(59) + seconds(59), 1, 0, 0, 0));
    EXPECT_TRUE(clock.isValid());
    EXPECT_TRUE(clock.isClockRunning());
    EXPECT_TRUE(clock.isTumblerLeft());
    EXPECT_TRUE(clock.isClockConnected());
    EXPECT_FALSE(clock.isLeftTurn());
    EXPECT_FALSE(clock.isRightTurn());
    EXPECT_FALSE(clock.isBatteryLow());
}

TEST(ClockMsgTest, UpdateFlagBits) {
    const base::ClockData clock =
        decode(13, hexBytes("71 00 00 20 00 00 1e"))->getClockUpdate().getClockData();
    EXPECT_EQ(clock.getRightClock(), base::BwTimeClock(true, hours(1), 1, 1, 1, 1));
    EXPECT_EQ(clock.getLeftClock(), base::BwTimeClock(true, hours(0), 1, 0, 0, 1));
    EXPECT_FALSE(clock.isClockRunning());
    EXPECT_FALSE(clock.isTumblerLeft());
    EXPECT_TRUE(clock.isBatteryLow());
    EXPECT_TRUE(clock.isRightTurn());
    EXPECT_TRUE(clock.isLeftTurn());
}

TEST(ClockMsgTest, DisconnectedClockBlanksTimesAndTurns) {
    const base::ClockData clock =
        decode(13, hexBytes("01 23 45 00 59 59 39"))->getClockUpdate().getClockData();
    EXPECT_FALSE(clock.isClockConnected());
    EXPECT_FALSE(clock.hasValidClock());
    EXPECT_FALSE(clock.isClockRunning());
    EXPECT_FALSE(clock.isLeftTurn());
    EXPECT_FALSE(clock.isRightTurn());
    // A disconnected clock prints as "[N/C]" whatever times its bytes hold.
    EXPECT_EQ(decode(13, hexBytes("01 23 45 00 59 59 20"))->toString(), "[N/C]");
}

// The top bits of the acknowledgement bytes travel in bits 4 and 5 of d0 and d3.
TEST(ClockMsgTest, AcknowledgementBytesGetTheirTopBitsBack) {
    EXPECT_EQ(decode(13, hexBytes("0a 10 01 2a 00 00 00"))->getClockAck().toString(),
              "Ack type=GenReady");
    EXPECT_EQ(decode(13, hexBytes("0a 10 08 2a 00 33 00"))->getClockAck().toString(),
              "Ack type=GenButton:Run");
    EXPECT_EQ(decode(13, hexBytes("0a 10 09 0a 21 00 00"))->getClockAck().toString(),
              "Ack type=RcVersion:2.1");
}

TEST(BatteryMsgTest, DecodesTheNineBytes) {
    // 0x64 is 100 percent, and 02 1e fits the on time of 2 h 30 min (0x1e = 30).
    const BatteryStatus status =
        decode(32, hexBytes("64 7f 7f 02 1e 01 02 03 01"))->getBatteryStatus();
    EXPECT_EQ(status.getCapacityLeftPercent(), 100);
    EXPECT_EQ(status.getOnTime(), hours(2) + minutes(30));
    EXPECT_EQ(status.getStandbyTime(), hours(26) + minutes(3));
    EXPECT_EQ(status.getChargeStatus(), 1);
    EXPECT_EQ(status.getDischargeStatus(), 0);
    EXPECT_NE(status.toString().find("runningChargingTimeLeft_=00:00:00 "), std::string::npos);
    const BatteryStatus discharging =
        decode(32, hexBytes("35 01 7f 00 00 00 00 00 02"))->getBatteryStatus();
    EXPECT_EQ(discharging.getCapacityLeftPercent(), 53);
    EXPECT_EQ(discharging.getDischargeStatus(), 1);
    EXPECT_NE(discharging.toString().find("runningChargingTimeLeft_=03:07:00 "), std::string::npos);
}

TEST(BoardTextMsgTest, TextsAreTheDataBytes) {
    // An empty body gives an empty serial number rather than an error.
    EXPECT_EQ(decode(17, {})->getSerialNr(), "");
    EXPECT_EQ(decode(34, hexBytes("41 2d 31"))->getSerialNr(), "A-1");
    EXPECT_EQ(decode(18, hexBytes("41 0d 0a 42"))->getTrademark(), "A\r\nB");
}

TEST(BoardTextMsgTest, ControlCharactersOtherThanLineBreaksAreDropped) {
    // Bytes 00, 1b, 09 and 7f are removed and the printable ones kept, so "12[2J3" remains. Only
    // CR and LF survive among the control bytes, as the trademark line shows.
    EXPECT_EQ(decode(17, hexBytes("31 00 32 1b 5b 32 4a 09 33 7f"))->getSerialNr(), "12[2J3");
    EXPECT_EQ(decode(18, hexBytes("41 0d 0a 07 42 0a"))->getTrademark(), "A\r\nB\n");
}

TEST(BoardTextMsgTest, TextsAreCapped) {
    const std::vector<std::uint8_t> longText(1000, 'x');
    // Ids 17, 18 and 34 all cut a 1000-byte text to BoardTextSbMsg::kMaxLength characters.
    for (int id : {17, 18, 34}) {
        const MsgValHandle msg = decode(id, longText);
        const std::string text = id == 18 ? msg->getTrademark() : msg->getSerialNr();
        EXPECT_EQ(text, std::string(BoardTextSbMsg::kMaxLength, 'x')) << id;
    }
}

}  // namespace
}  // namespace zanthmerlow::tolven
