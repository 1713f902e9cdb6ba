#pragma once

#include "boardlink/commands/SbCmd.h"
#include "boardlink/values/LedLumira.h"

namespace zanthmerlow::tolven {

// Shows an LED pattern: 0x60, 0x04, pattern, start, end, 0x00 on the wire.
class SetLedsSbCmd : public SbCmd {
public:
    explicit SetLedsSbCmd(const LedLumira& leds) : leds_(leds) {}

    Cmd* clone() const override { return new SetLedsSbCmd(*this); }
    PacketValHandle toPacket() const override;
    std::string toString() const override { return "SwitchLedsOnSbCmd"; }
    std::uint8_t getId() const override { return 0x60; }

    const LedLumira& getLeds() const { return leds_; }

private:
    LedLumira leds_;
};

}  // namespace zanthmerlow::tolven
