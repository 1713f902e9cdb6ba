#pragma once

#include "boardlink/packets/AsyncPacketInterface.h"

namespace zanthmerlow::tolven {

// The implementation side of the packet interfaces.
class PacketLayer {
public:
    virtual ~PacketLayer() = default;
};

class AsyncPacketLayer : public PacketLayer, public AsyncPacketInterface {};

}  // namespace zanthmerlow::tolven
