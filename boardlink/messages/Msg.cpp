/*
 * Gives each value getter of Msg a default that throws NotSupportedException, so only a subclass
 * that overrides a getter answers it. Callers must check the matching is/has test before calling a
 * getter. fromPacket accepts only message packets, passes sensor-board ones to SbMsg::fromPacket,
 * and rejects everything else with InvalidMessageException.
 */
#include "boardlink/messages/Msg.h"

#include "base/ApplicationException.h"
#include "boardlink/messages/SbMsg.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

namespace {

// The [[noreturn]] mark lets the non-void getters below end without a return statement.
[[noreturn]] void notSupported(const char* text) {
    throw base::NotSupportedException(text);
}

}  // namespace

const SbMsg& Msg::toSbMsg() const {
    notSupported("Msg::toSbMsg : this is not a SbMsg!");
}

base::MxnSensorBoard Msg::getMxnSensorBoard() const {
    notSupported("Msg::getMxnSensorBoard() : this object does not have board data!");
}

FieldUpdate Msg::getFieldUpdate() const {
    notSupported("Msg::getFieldUpdate() : this object is not a field update!");
}

ClockUpdate Msg::getClockUpdate() const {
    notSupported("Msg::getClockUpdate() : this object is not a clock update!");
}

ClockAck Msg::getClockAck() const {
    notSupported("Msg::getClockAck() : this object is not a clock ack!");
}

std::string Msg::getTrademark() const {
    notSupported("Msg::getTrademark() : this object is not a Trademark msg!");
}

BatteryStatus Msg::getBatteryStatus() const {
    notSupported("Msg::getBatteryStatus() : this object is not a BatteryStatus msg!");
}

int Msg::getAddress() const {
    notSupported("Msg::getAddress() : this object does not have an address!");
}

EeDataValHandle Msg::getEeData() const {
    notSupported("Msg::getEeData : this object does not have EeData!");
}

std::string Msg::getSerialNr() const {
    notSupported("Msg::getSerialNr() : this object does not have a serial nr!");
}

Version Msg::getVersion() const {
    notSupported("Msg::getVersion() : this object does not have a version!");
}

MsgValHandle Msg::fromPacket(const PacketValHandle& packet) {
    // Command packets fail here, since only message packets can be decoded.
    if (!packet->isMsgPacket()) {
        throw InvalidMessageException("Msg::fromPacket : packet is not a msg!");
    }
    // This is the only packet family that is decoded; a message packet of any other kind falls
    // through to the throw.
    if (packet->isSbPacket()) {
        return SbMsg::fromPacket(packet);
    }
    throw InvalidMessageException("Msg::fromPacket : unknown packet type!");
}

}  // namespace zanthmerlow::tolven
