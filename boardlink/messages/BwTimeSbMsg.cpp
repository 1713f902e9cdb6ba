/*
 * Decodes the seven-byte clock message into either an acknowledgement or a clock update.
 * fromPacket checks the low nibbles of d0 and d3 to choose the class. Each subclass constructor
 * then reads the same bytes again through clockData, so the size check runs once more. Times
 * arrive as an hours nibble plus BCD minutes and seconds, with flag bits packed into the hours
 * bytes and d6.
 */
#include "boardlink/messages/BwTimeSbMsg.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/ApplicationException.h"
#include "base/HexText.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::tolven {

namespace {

bool bit(std::uint8_t byte, int n) {
    return ((byte >> n) & 1) != 0;
}

// Two BCD digits, high nibble first: 0x59 gives 5 * 10 + 9 = 59. Nibbles above 9 are not rejected.
int decodeBcd(std::uint8_t byte) {
    return (byte >> 4) * 10 + (byte & 0x0F);
}

// One side of the clock from its hours, minutes and seconds bytes.
base::BwTimeClock decodeSide(std::uint8_t h, std::uint8_t m, std::uint8_t s) {
    // Hours come from the low nibble only: h = 0x01, m = 0x23, s = 0x45 gives (60 + 23) * 60 + 45
    // = 4985 seconds. Bits 4, 6 and 5 of the hours byte fill the last three arguments in that
    // order.
    const int seconds = ((h & 0x0F) * 60 + decodeBcd(m)) * 60 + decodeBcd(s);
    return base::BwTimeClock(true, boost::posix_time::seconds(seconds), 1, bit(h, 4), bit(h, 6),
                             bit(h, 5));
}

base::ClockData decodeClockData(const std::vector<std::uint8_t>& d) {
    const std::uint8_t flags = d[6];
    // Bytes 3 to 5 make the first side and bytes 0 to 2 the second. Flag bits 1 and 5 of d6 are
    // passed inverted.
    return base::ClockData(decodeSide(d[3], d[4], d[5]), decodeSide(d[0], d[1], d[2]), true,
                           bit(flags, 0), !bit(flags, 1), bit(flags, 2), bit(flags, 4),
                           bit(flags, 3), !bit(flags, 5));
}

// The four acknowledgement bytes; their top bits travel in flag bits of d0 and d3.
std::vector<std::uint8_t> ackBytes(const std::vector<std::uint8_t>& d) {
    auto withTopBit = [](std::uint8_t byte, bool top) {
        return static_cast<std::uint8_t>(byte | (top ? 0x80 : 0));
    };
    // For example, d1 = 0x12 with bit 4 of d3 set gives 0x92.
    return {withTopBit(d[1], bit(d[3], 4)), withTopBit(d[2], bit(d[3], 5)),
            withTopBit(d[4], bit(d[0], 4)), withTopBit(d[5], bit(d[0], 5))};
}

ClockAck decodeClockAck(const std::vector<std::uint8_t>& data) {
    const std::vector<std::uint8_t> bytes = ackBytes(data);
    // The rebuilt bytes are logged in hex at level 4 before the ClockAck is built.
    base::SimpleLog::writeLevel4(base::LogMessage(base::bytesToHexText(bytes), 854,
                                                  "ClockAckSbMsg constructor", 76, "ackBytes"));
    return ClockAck(bytes);
}

}  // namespace

MsgValHandle BwTimeSbMsg::fromPacket(const PacketValHandle& packet) {
    const std::vector<std::uint8_t>& data = clockData(packet);
    // A low nibble of 0x0A marks an acknowledgement: d0 = 0x1A or d3 = 0x3A is enough.
    if ((data[0] & 0x0F) == 0x0A || (data[3] & 0x0F) == 0x0A) {
        return MsgValHandle(new ClockAckSbMsg(packet));
    }
    return MsgValHandle(new ClockUpdateSbMsg(packet));
}

// Throws ArgumentException unless there are exactly seven data bytes.
const std::vector<std::uint8_t>& BwTimeSbMsg::clockData(const PacketValHandle& packet) {
    return dataOfSize<base::ArgumentException>(packet, 7,
                                               "BwTimeSbMsg::fromPacket : data size not 7!");
}

ClockUpdateSbMsg::ClockUpdateSbMsg(const PacketValHandle& packet)
    : clockUpdate_(decodeClockData(clockData(packet))) {}

ClockAckSbMsg::ClockAckSbMsg(const PacketValHandle& packet)
    : clockAck_(decodeClockAck(clockData(packet))) {}

}  // namespace zanthmerlow::tolven
