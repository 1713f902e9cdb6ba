#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zanthmerlow {
namespace tolven {
namespace sim {

using Bytes = std::vector<std::uint8_t>;

// The device end of a pseudo-terminal: holds the master side, while the slave side is
// left for the port under test to open by path(). The slave is put in raw mode before
// anything is written, and no slave descriptor is kept, so that the port's own close is
// seen here as a hang-up and this side's close as the end of the line over there.
// Not thread-safe: one thread owns each object.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& path() const { return path_; }
    int masterDescriptor() const { return master_; }
    bool isOpen() const { return master_ >= 0; }

    // Writes all bytes, waiting up to the time-out for room; false when they did not fit
    // or nobody is there to take them.
    bool write(const Bytes& bytes,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(1000));
    // Whatever has arrived, waiting up to the time-out for the first byte.
    Bytes read(std::chrono::milliseconds timeout);
    // Reads until count bytes have arrived or the time-out has passed.
    Bytes readAtLeast(std::size_t count, std::chrono::milliseconds timeout);
    // Closes the master side: the port over there sees the end of the line.
    void hangUp();

private:
    int master_ = -1;
    std::string path_;
};

}  // namespace sim
}  // namespace tolven
}  // namespace zanthmerlow
