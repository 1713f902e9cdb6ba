#pragma once

#include "base/Observable.h"
#include "boardlink/packets/PacketInterface.h"
#include "boardlink/packets/PacketListener.h"

namespace zanthmerlow::tolven {

// A packet interface that hands received packets to its listeners on the I/O thread.
class AsyncPacketInterface : public PacketInterface, public base::Observable<PacketListener> {};

}  // namespace zanthmerlow::tolven
