#pragma once

#include <cstdint>
#include <vector>

#include "boardlink/commands/Cmd.h"

namespace zanthmerlow::tolven {

// A command of the sensor-board protocol, identified by its command byte.
class SbCmd : public Cmd {
public:
    bool isSbCmd() const override { return true; }
    // The command byte alone.
    PacketValHandle toPacket() const override { return makePacket({}); }
    virtual std::uint8_t getId() const = 0;

protected:
    PacketValHandle makePacket(std::vector<std::uint8_t> data) const;
};

// A command that is its command byte alone. Derived supplies its text as kName.
template <class Derived, std::uint8_t Id>
class PlainSbCmd : public SbCmd {
public:
    Cmd* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    std::string toString() const override { return Derived::kName; }
    std::uint8_t getId() const override { return Id; }
};

}  // namespace zanthmerlow::tolven
