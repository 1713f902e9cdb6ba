#pragma once

#include <string>

#include "base/MxnSensorBoard.h"
#include "base/Note.h"
#include "boardlink/values/BatteryStatus.h"
#include "boardlink/values/ClockAck.h"
#include "boardlink/values/ClockUpdate.h"
#include "boardlink/values/EeData.h"
#include "boardlink/values/FieldUpdate.h"
#include "boardlink/values/Version.h"

namespace zanthmerlow::tolven {

// Receives what the protocol layer decodes, one callback per kind of message, each with its own
// copy of the value. Calls come on the byte layer's I/O thread with the link's listener locks
// held; an exception thrown from them ends that thread and closes the port.
class SbProtocolListener {
public:
    virtual void portClosed(base::Note note) = 0;
    virtual void addressReceived(int address) = 0;
    virtual void versionReceived(Version version) = 0;
    virtual void serialNrReceived(std::string serialNr) = 0;
    virtual void longSerialNrReceived(std::string longSerialNr) = 0;
    virtual void trademarkReceived(std::string trademark) = 0;
    virtual void scanReceived(base::MxnSensorBoard scan) = 0;
    virtual void fieldUpdateReceived(FieldUpdate update) = 0;
    virtual void eeDataReceived(EeDataValHandle data) = 0;
    virtual void batteryStatusReceived(BatteryStatus status) = 0;
    virtual void clockUpdateReceived(ClockUpdate update) = 0;
    virtual void clockAckReceived(ClockAck ack) = 0;
    virtual ~SbProtocolListener() = default;
};

}  // namespace zanthmerlow::tolven
