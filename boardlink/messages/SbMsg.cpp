/*
 * Maps a sensor-board packet's id to its message class. Id 13 goes to BwTimeSbMsg::fromPacket,
 * which picks between two classes by the data. Other ids go through makeMsg's table, and each
 * constructor there checks its own data size and throws on a mismatch. An id with no class throws
 * ArgumentException, with the id and data in hex.
 */
#include "boardlink/messages/SbMsg.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/HexText.h"
#include "boardlink/messages/BatteryStatusSbMsg.h"
#include "boardlink/messages/BoardDumpSbMsg.h"
#include "boardlink/messages/BusAddressSbMsg.h"
#include "boardlink/messages/BwTimeSbMsg.h"
#include "boardlink/messages/EeMovesSbMsg.h"
#include "boardlink/messages/FieldUpdateSbMsg.h"
#include "boardlink/messages/NoneSbMsg.h"
#include "boardlink/messages/SerialNrSbMsg.h"
#include "boardlink/messages/VersionSbMsg.h"

namespace zanthmerlow::tolven {

namespace {

// Returns nullptr for any id not listed, including 13, which the caller handles before this.
Msg* makeMsg(const PacketValHandle& packet) {
    switch (packet->getId()) {
        case 0:
            return new NoneSbMsg(packet);
        case 6:
            return new BoardDumpSbMsg(packet);
        case 14:
            return new FieldUpdateSbMsg(packet);
        case 15:
            return new EeMovesSbMsg(packet);
        case 16:
            return new BusAddressSbMsg(packet);
        case 17:
            return new SerialNrSbMsg(packet);
        case 18:
            return new TrademarkSbMsg(packet);
        case 19:
            return new VersionSbMsg(packet);
        case 20:
            return new BoardDump50bSbMsg(packet);
        case 21:
            return new BoardDump50wSbMsg(packet);
        case 32:
            return new BatteryStatusSbMsg(packet);
        case 34:
            return new LongSerialNrSbMsg(packet);
        default:
            return nullptr;
    }
}

}  // namespace

MsgValHandle SbMsg::fromPacket(const PacketValHandle& packet) {
    if (!packet->isSbPacket()) {
        throw base::ArgumentException("SbMsg::fromPacket : packet is not a SbPacket!");
    }
    // Id 13 cannot go through the table, because its class depends on the data bytes and not on
    // the id alone.
    if (packet->getId() == 13) {
        return BwTimeSbMsg::fromPacket(packet);
    }
    // The handle takes the new object.
    if (Msg* msg = makeMsg(packet)) {
        return MsgValHandle(msg);
    }
    // The id is shown as one hex byte, so id 7 appears as 07, followed by the data bytes in hex.
    throw base::ArgumentException(
        (boost::format("SbMsg::fromPacket : unknown packet id: %1% data: %2%") %
         base::byteToHexText(static_cast<std::uint8_t>(packet->getId())) %
         base::bytesToHexText(packet->getData()))
            .str());
}

}  // namespace zanthmerlow::tolven
