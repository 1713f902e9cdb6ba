/*
 * Accepts only a packet with no data bytes; anything else throws ArgumentException.
 */
#include "boardlink/messages/NoneSbMsg.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

NoneSbMsg::NoneSbMsg(const PacketValHandle& packet) {
    // The returned data is discarded, because the call is made only for its size check.
    dataOfSize<base::ArgumentException>(packet, 0, "NoneSbMsg constructor: invalid packet size!");
}

}  // namespace zanthmerlow::tolven
