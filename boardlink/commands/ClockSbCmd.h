#pragma once

#include <cstdint>
#include <vector>

#include "boardlink/commands/SbCmd.h"

namespace zanthmerlow::tolven {

// A command for the chess clock, sent through the board: command byte 0x2B, data 0x03, the
// sub-command, its payload and a closing 0x00.
class ClockSbCmd : public SbCmd {
public:
    std::uint8_t getId() const override { return 0x2B; }

protected:
    PacketValHandle makeClockPacket(std::uint8_t subCommand,
                                    const std::vector<std::uint8_t>& payload) const;
};

// A clock command without payload. Derived supplies its text as kName.
template <class Derived, std::uint8_t SubCommand>
class PlainClockSbCmd : public ClockSbCmd {
public:
    Cmd* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    PacketValHandle toPacket() const override { return makeClockPacket(SubCommand, {}); }
    std::string toString() const override { return Derived::kName; }
};

class ClearClockSbCmd : public PlainClockSbCmd<ClearClockSbCmd, 0x03> {
public:
    static constexpr const char* kName = "ClearClockSbCmd";
};

class RequestButtonClockSbCmd : public PlainClockSbCmd<RequestButtonClockSbCmd, 0x08> {
public:
    static constexpr const char* kName = "RequestButtonClockSbCmd";
};

class RequestVersionClockSbCmd : public PlainClockSbCmd<RequestVersionClockSbCmd, 0x09> {
public:
    static constexpr const char* kName = "RequestVersionClockSbCmd";
};

}  // namespace zanthmerlow::tolven
