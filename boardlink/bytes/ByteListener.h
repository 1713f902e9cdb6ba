#pragma once

#include <cstdint>
#include <vector>

#include "base/Note.h"

namespace zanthmerlow::tolven {

// Receives what the byte layer reads from the serial line. Both calls come on the byte layer's
// I/O thread; an exception thrown from them ends that thread and closes the port.
class ByteListener {
public:
    virtual ~ByteListener() = default;

    // One call per completed read, with the bytes of that read in arrival order.
    virtual void bytesReceived(const std::vector<std::uint8_t>& bytes) = 0;
    // Once, after the I/O thread has closed the port because of an error.
    virtual void portClosed(const base::Note& note) = 0;
};

}  // namespace zanthmerlow::tolven
