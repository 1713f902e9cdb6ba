#pragma once

#include "boardlink/packets/Packet.h"

namespace zanthmerlow::tolven {

// A packet from the computer to the board.
class CmdPacket : public Packet {
public:
    using Packet::Packet;

    bool isCmdPacket() const override { return true; }
};

// A command of the sensor-board protocol: the code byte, then, only when there are data bytes,
// their number (1 to 127) and the data.
class SbCmdPacket : public CmdPacket {
public:
    explicit SbCmdPacket(int id) : CmdPacket(id, {}) {}
    SbCmdPacket(int id, std::vector<std::uint8_t> data) : CmdPacket(id, std::move(data)) {}

    bool isSbPacket() const override { return true; }
    Packet* clone() const override { return new SbCmdPacket(*this); }
    std::string toString() const override { return describe("SbCmdPacket"); }
    std::vector<std::uint8_t> toBytes() const override;
};

}  // namespace zanthmerlow::tolven
