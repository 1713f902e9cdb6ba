#pragma once

#include "base/Observable.h"
#include "base/RefHandle.h"
#include "boardlink/commands/Cmd.h"
#include "boardlink/protocol/StandardSbAsyncProtocolInterface.h"
#include "boardlink/protocol/TolvenAsyncCmdMsgInterface.h"
#include "boardlink/values/PortDescriptor.h"

namespace zanthmerlow::tolven {

// The protocol layer of one connection: builds and owns the command/message layer (and the
// layers below it), sends one command per request and dispatches each decoded message to its
// listeners. A message of no known kind throws ConnectionException into the I/O thread.
// Threading: requests, open, close, the queries and the listener registration run on the
// caller's thread (the controller's worker); messages and the closing report arrive on the I/O
// thread, where listeners are called with the layers' locks held. A thread holding a lock that
// the listeners take must not close the layer, register listeners or destroy it.
class StandardSbAsyncProtocolLayer : public StandardSbAsyncProtocolInterface {
public:
    // Only the board's own driver type (0) is supported; any other throws.
    explicit StandardSbAsyncProtocolLayer(PortDescriptor portDescriptor);
    ~StandardSbAsyncProtocolLayer() override;

    void msgReceived(MsgValHandle msg) override;
    void portClosed(base::Note note) override;
    std::string toString() const override;
    bool isOpen() const override;
    void open() override;
    void close() override;
    std::string getPortName() const override;
    void addListener(SbProtocolListener* listener) override;
    void removeListener(SbProtocolListener* listener) override;
    void sendUpdate() override;
    void sendUpdateBrd() override;
    void sendUpdateNice() override;
    void sendReset() override;
    void sendVersion() override;
    void returnSerialnr() override;
    void returnLongSerialnr() override;
    void returnBusAddress() override;
    void sendBrd() override;
    void sendEeMoves() override;
    void sendTrademark() override;
    void sendClock() override;
    void sendBatteryStatus() override;
    void setLeds(LedLumira leds) override;
    void messageClock(std::string text) override;
    void asciiMessageClock(std::string text) override;
    void clearClock() override;
    void setNRunClock(SetNRun setNRun) override;
    void requestVersionClock() override;
    void requestButtonClock() override;
    void beepClock(boost::posix_time::time_duration duration) override;

private:
    void write(Cmd* cmd);

    base::RefHandle<TolvenAsyncCmdMsgInterface> cmdMsgInterface_;
    base::ObservableDelegate<SbProtocolListener> listeners_;
};

}  // namespace zanthmerlow::tolven
