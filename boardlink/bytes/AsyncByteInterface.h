#pragma once

#include "boardlink/bytes/ByteInterface.h"
#include "boardlink/bytes/ByteListener.h"

namespace zanthmerlow::tolven {

// A byte interface that reads on a thread of its own and hands what it reads to its listeners.
// Adding a listener twice or removing an absent one throws.
class AsyncByteInterface : public ByteInterface {
public:
    virtual void addListener(ByteListener* listener) = 0;
    virtual void removeListener(ByteListener* listener) = 0;
};

}  // namespace zanthmerlow::tolven
