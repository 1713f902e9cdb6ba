/*
 * Wraps the data that follows the command byte from getId in a new SbCmdPacket handle.
 */
#include "boardlink/commands/SbCmd.h"

#include "boardlink/packets/CmdPacket.h"

namespace zanthmerlow::tolven {

PacketValHandle SbCmd::makePacket(std::vector<std::uint8_t> data) const {
    return PacketValHandle(new SbCmdPacket(getId(), std::move(data)));
}

}  // namespace zanthmerlow::tolven
