/*
 * Packs the LED pattern, start and end, each cast to one byte, plus a closing 0x00 after command
 * 0x60.
 */
#include "boardlink/commands/SetLedsSbCmd.h"

namespace zanthmerlow::tolven {

PacketValHandle SetLedsSbCmd::toPacket() const {
    return makePacket({static_cast<std::uint8_t>(leds_.getPattern()),
                       static_cast<std::uint8_t>(leds_.getStart()),
                       static_cast<std::uint8_t>(leds_.getEnd()), 0x00});
}

}  // namespace zanthmerlow::tolven
