#pragma once

#include <string>

#include "boardlink/packets/Packet.h"

namespace zanthmerlow::tolven {

// A serial port seen as a stream of packets.
class PacketInterface {
public:
    virtual ~PacketInterface() = default;

    // Writes the bytes of a command packet.
    virtual void writePacket(PacketValHandle packet) = 0;
    virtual bool isOpen() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::string getPortName() const = 0;
};

}  // namespace zanthmerlow::tolven
