#pragma once

#include "boardlink/messages/SbMsg.h"
#include "boardlink/values/ClockAck.h"
#include "boardlink/values/ClockUpdate.h"

namespace zanthmerlow::tolven {

// A message of the chess clock (id 13, seven data bytes): either its times or an
// acknowledgement.
class BwTimeSbMsg : public SbMsg {
public:
    // A ClockAckSbMsg when the low nibble of d0, or else of d3, is 0x0A; else a ClockUpdateSbMsg.
    static MsgValHandle fromPacket(const PacketValHandle& packet);

protected:
    // The seven data bytes of the packet.
    static const std::vector<std::uint8_t>& clockData(const PacketValHandle& packet);
};

class ClockUpdateSbMsg : public BwTimeSbMsg {
public:
    explicit ClockUpdateSbMsg(const PacketValHandle& packet);

    Msg* clone() const override { return new ClockUpdateSbMsg(*this); }
    bool isClockUpdate() const override { return true; }
    ClockUpdate getClockUpdate() const override { return clockUpdate_; }
    std::string toString() const override { return clockUpdate_.toString(); }

private:
    ClockUpdate clockUpdate_;
};

class ClockAckSbMsg : public BwTimeSbMsg {
public:
    explicit ClockAckSbMsg(const PacketValHandle& packet);

    Msg* clone() const override { return new ClockAckSbMsg(*this); }
    bool isClockAck() const override { return true; }
    ClockAck getClockAck() const override { return clockAck_; }
    std::string toString() const override { return clockAck_.toString(); }

private:
    ClockAck clockAck_;
};

}  // namespace zanthmerlow::tolven
