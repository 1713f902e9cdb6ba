/*
 * Wraps the packet's data bytes, of any length, in EeData, and reports their count in toString.
 */
#include "boardlink/messages/EeMovesSbMsg.h"

namespace zanthmerlow::tolven {

EeMovesSbMsg::EeMovesSbMsg(const PacketValHandle& packet)
    : eeData_(new EeData(packet->getData())) {}

std::string EeMovesSbMsg::toString() const {
    return "EeMovesSbMsg; data size " + std::to_string((*eeData_).size());
}

}  // namespace zanthmerlow::tolven
