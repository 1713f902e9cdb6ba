#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "boardlink/packets/Packet.h"

namespace zanthmerlow::tolven {

// Cuts the byte stream from the board into message packets. Bytes before the first header byte
// (top bit set) are dropped with a warning; any other damage is thrown as an exception of the
// InvalidMessageException family. Not locked: its owner serialises the calls.
class PacketFramer {
public:
    using PacketSink = std::function<void(const PacketValHandle&)>;

    // Appends one received chunk and hands each complete packet to the sink, in order. A bad
    // packet throws after the packets before it have been handed on; a partial packet waits
    // for the next chunk, unless a header byte inside it already shows that it is damaged.
    void addBytes(const std::vector<std::uint8_t>& chunk, const PacketSink& sink);
    // Forgets every byte not yet cut into a packet.
    void clear() { buffer_.clear(); }
    std::size_t bufferedByteCount() const { return buffer_.size(); }

private:
    void dropLeadingBytes();
    void checkPartialPacket() const;

    std::vector<std::uint8_t> buffer_;
};

}  // namespace zanthmerlow::tolven
