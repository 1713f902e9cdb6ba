#pragma once

#include <string>

#include "boardlink/packets/Packet.h"

namespace zanthmerlow::tolven {

// One request to the board or its clock. Immutable once built; travels in a ValHandle<Cmd>.
class Cmd {
public:
    virtual ~Cmd() = default;

    virtual Cmd* clone() const = 0;
    // A new command packet with the command's bytes.
    virtual PacketValHandle toPacket() const = 0;
    virtual std::string toString() const = 0;
    virtual bool isSbCmd() const { return false; }
    virtual bool isBusCmd() const { return false; }
};

}  // namespace zanthmerlow::tolven
