#pragma once

#include "base/Note.h"
#include "boardlink/packets/Packet.h"

namespace zanthmerlow::tolven {

// Receives the packets that the packet layer cuts from the serial line. Both calls come on the
// byte layer's I/O thread; an exception thrown from them ends that thread and closes the port.
class PacketListener {
public:
    virtual ~PacketListener() = default;

    virtual void packetReceived(PacketValHandle packet) = 0;
    virtual void portClosed(base::Note note) = 0;
};

}  // namespace zanthmerlow::tolven
