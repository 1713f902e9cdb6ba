#pragma once

#include "base/Observable.h"
#include "boardlink/PacketInterface.h"
#include "boardlink/PacketListener.h"

namespace zanthmerlow::tolven {

// A packet interface that hands received packets to its listeners on the I/O thread.
class AsyncPacketInterface : public PacketInterface, public base::Observable<PacketListener> {};

}  // namespace zanthmerlow::tolven
