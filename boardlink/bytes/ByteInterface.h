#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanthmerlow::tolven {

// A serial port seen as a stream of bytes.
class ByteInterface {
public:
    virtual ~ByteInterface() = default;

    virtual bool isOpen() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::string getPortName() const = 0;
    // Queues the bytes for writing and returns at once.
    virtual void writeBytes(const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace zanthmerlow::tolven
