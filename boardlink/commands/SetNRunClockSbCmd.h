/*
 * Declares the clock command that holds its own copy of a SetNRun, sends it as sub-command 0x0A
 * and names itself with that SetNRun's text.
 */
#pragma once

#include "boardlink/commands/ClockSbCmd.h"
#include "boardlink/values/SetNRun.h"

namespace zanthmerlow::tolven {

// Sets both clock times and starts the clock.
class SetNRunClockSbCmd : public ClockSbCmd {
public:
    explicit SetNRunClockSbCmd(const SetNRun& setNRun) : setNRun_(setNRun) {}

    Cmd* clone() const override { return new SetNRunClockSbCmd(*this); }
    PacketValHandle toPacket() const override;
    std::string toString() const override {
        return "SetNRunClockSbCmd setNRun=" + setNRun_.toString();
    }

private:
    // A member copy, so the command stays the same even if the caller's SetNRun changes
    // afterwards.
    SetNRun setNRun_;
};

}  // namespace zanthmerlow::tolven
