/*
 * Builds the clock command data: 0x03, the sub-command, the payload bytes in order, a closing
 * 0x00, all wrapped by makePacket.
 */
#include "boardlink/commands/ClockSbCmd.h"

namespace zanthmerlow::tolven {

PacketValHandle ClockSbCmd::makeClockPacket(std::uint8_t subCommand,
                                            const std::vector<std::uint8_t>& payload) const {
    std::vector<std::uint8_t> data{0x03, subCommand};
    data.insert(data.end(), payload.begin(), payload.end());
    data.push_back(0x00);
    return makePacket(std::move(data));
}

}  // namespace zanthmerlow::tolven
