#include "boardlink/commands/BeepClockSbCmd.h"

#include <algorithm>

namespace zanthmerlow::tolven {

PacketValHandle BeepClockSbCmd::toPacket() const {
    // Example: 1000 ms / 64 gives 15 units, while 10 s gives 156, capped at 127.
    const auto units = std::min<std::int64_t>(duration_.total_milliseconds() / 64, 127);
    return makeClockPacket(0x0B, {static_cast<std::uint8_t>(units & 0x7F)});
}

}  // namespace zanthmerlow::tolven
