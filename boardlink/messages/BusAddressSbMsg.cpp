/*
 * Decodes the board's bus address from exactly two data bytes, throwing ApplicationException for
 * any other count.
 */
#include "boardlink/messages/BusAddressSbMsg.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

BusAddressSbMsg::BusAddressSbMsg(const PacketValHandle& packet) {
    const std::vector<std::uint8_t>& data = dataOfSize<base::ApplicationException>(
        packet, 2, "BusAddressSbMsg constructor : data size not 2!");
    // Each byte carries 7 bits, high byte first: 0x01 0x05 gives 1 * 128 + 5 = 133.
    address_ = data[0] * 128 + data[1];
}

}  // namespace zanthmerlow::tolven
