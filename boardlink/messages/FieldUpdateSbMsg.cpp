/*
 * Decodes a field update from exactly two data bytes, first the square index and then the new
 * code. Any other count throws ApplicationException.
 */
#include "boardlink/messages/FieldUpdateSbMsg.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

FieldUpdateSbMsg::FieldUpdateSbMsg(const PacketValHandle& packet) {
    const std::vector<std::uint8_t>& data = dataOfSize<base::ApplicationException>(
        packet, 2, "FieldUpdateSbMsg constructor : data size not 2!");
    fieldUpdate_ = FieldUpdate(data[0], data[1]);
}

}  // namespace zanthmerlow::tolven
