#pragma once

#include <string>

#include "base/MxnSensorBoard.h"
#include "base/ValHandle.h"
#include "boardlink/packets/Packet.h"
#include "boardlink/values/BatteryStatus.h"
#include "boardlink/values/ClockAck.h"
#include "boardlink/values/ClockUpdate.h"
#include "boardlink/values/EeData.h"
#include "boardlink/values/FieldUpdate.h"
#include "boardlink/values/Version.h"

namespace zanthmerlow::tolven {

class SbMsg;
class Msg;

using MsgValHandle = base::ValHandle<Msg>;

// The decoded form of one message packet from the board or its clock. Callers test the kind
// first and then take the value through the matching getter; the others throw.
class Msg {
public:
    virtual ~Msg() = default;

    virtual Msg* clone() const = 0;

    virtual bool isSbMsg() const { return false; }
    virtual bool isBusAddress() const { return false; }
    virtual bool hasBoardData() const { return false; }
    virtual bool isFieldUpdate() const { return false; }
    virtual bool isSerialNr() const { return false; }
    virtual bool isLongSerialNr() const { return false; }
    virtual bool isVersion() const { return false; }
    virtual bool hasEeData() const { return false; }
    virtual bool isClockUpdate() const { return false; }
    virtual bool isClockAck() const { return false; }
    virtual bool isTrademark() const { return false; }
    virtual bool isBatteryStatus() const { return false; }

    virtual const SbMsg& toSbMsg() const;

    virtual base::MxnSensorBoard getMxnSensorBoard() const;
    virtual FieldUpdate getFieldUpdate() const;
    virtual ClockUpdate getClockUpdate() const;
    virtual ClockAck getClockAck() const;
    virtual std::string getTrademark() const;
    virtual BatteryStatus getBatteryStatus() const;
    virtual int getAddress() const;
    virtual EeDataValHandle getEeData() const;
    virtual std::string getSerialNr() const;
    virtual Version getVersion() const;

    virtual std::string toString() const = 0;

    // The message class for the packet, by its id; throws for anything the board does not send.
    static MsgValHandle fromPacket(const PacketValHandle& packet);
};

}  // namespace zanthmerlow::tolven
