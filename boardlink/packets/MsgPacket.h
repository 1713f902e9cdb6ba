#pragma once

#include "boardlink/packets/Packet.h"

namespace zanthmerlow::tolven {

// A packet from the board to the computer. On the wire: 0x80 + id, the total size (header
// included) as two 7-bit bytes, high first, then the data bytes, each below 0x80.
//
// The static operations read the wire form; each removes what it reads from the front of the
// vector it is given and throws InvalidHeaderException or InvalidBodyException on bad bytes.
class MsgPacket : public Packet {
public:
    using Packet::Packet;

    bool isMsgPacket() const override { return true; }

    static int retrievePacketId(std::vector<std::uint8_t>& bytes);
    // The total size, 3 to 16383.
    static int retrievePacketSize(std::vector<std::uint8_t>& bytes);
    // How many more bytes the first packet of the bytes needs; 0 or less when it is complete.
    // Works on a copy.
    static int bytesNeeded(const std::vector<std::uint8_t>& bytes);
};

// A message of the sensor-board protocol.
class SbMsgPacket : public MsgPacket {
public:
    SbMsgPacket(int id, std::vector<std::uint8_t> data) : MsgPacket(id, std::move(data)) {}

    bool isSbPacket() const override { return true; }
    Packet* clone() const override { return new SbMsgPacket(*this); }
    std::string toString() const override { return describe("SbMsgPacket"); }

    static std::vector<std::uint8_t> retrievePacketData(std::vector<std::uint8_t>& bytes,
                                                        int dataSize);
    // The packet of exactly these bytes.
    static PacketValHandle fromBytes(std::vector<std::uint8_t> bytes);
};

}  // namespace zanthmerlow::tolven
