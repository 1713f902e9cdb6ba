#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <string>

#include "boardlink/protocol/SbProtocolListener.h"
#include "boardlink/protocol/TolvenMsgListener.h"
#include "boardlink/values/LedLumira.h"
#include "boardlink/values/SetNRun.h"

namespace zanthmerlow::tolven {

// The board protocol as the controller sees it: one request per command, and every decoded
// message handed to the SbProtocolListeners through the callback of its kind. Requests throw
// what writing throws (PortNotOpenException on a closed port).
class StandardSbAsyncProtocolInterface : public TolvenMsgListener {
public:
    void msgReceived(MsgValHandle msg) override = 0;
    void portClosed(base::Note note) override = 0;
    // "Open" or "Closed".
    virtual std::string toString() const = 0;
    virtual bool isOpen() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual std::string getPortName() const = 0;
    virtual void addListener(SbProtocolListener* listener) = 0;
    virtual void removeListener(SbProtocolListener* listener) = 0;
    virtual void sendUpdate() = 0;
    virtual void sendUpdateBrd() = 0;
    virtual void sendUpdateNice() = 0;
    virtual void sendReset() = 0;
    virtual void sendVersion() = 0;
    virtual void returnSerialnr() = 0;
    virtual void returnLongSerialnr() = 0;
    virtual void returnBusAddress() = 0;
    virtual void sendBrd() = 0;
    virtual void sendEeMoves() = 0;
    virtual void sendTrademark() = 0;
    virtual void sendClock() = 0;
    virtual void sendBatteryStatus() = 0;
    virtual void setLeds(LedLumira leds) = 0;
    virtual void messageClock(std::string text) = 0;
    // Removes the first "%128" from the text before sending it.
    virtual void asciiMessageClock(std::string text) = 0;
    virtual void clearClock() = 0;
    virtual void setNRunClock(SetNRun setNRun) = 0;
    virtual void requestVersionClock() = 0;
    virtual void requestButtonClock() = 0;
    virtual void beepClock(boost::posix_time::time_duration duration) = 0;
    ~StandardSbAsyncProtocolInterface() override = default;
};

}  // namespace zanthmerlow::tolven
