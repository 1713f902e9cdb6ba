#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include "base/RefHandle.h"
#include "boardlink/board/LinkClock.h"
#include "boardlink/controller/AsyncControllerLayer.h"
#include "boardlink/protocol/SbProtocolListener.h"
#include "boardlink/protocol/StandardSbAsyncProtocolInterface.h"

namespace zanthmerlow::tolven {

// Keeps one board on one serial port alive. Its worker builds a fresh protocol stack for every
// connection, asks the board's bus address, attaches a HardwareEboard when the address arrives,
// sends the board's tasks one at a time (again after a time-out, until the attempts are used up),
// and tears the stack down and starts over when the port closes, a send finds it closed, the port
// changes or the board stops answering. Port states reach the ControllerListeners.
//
// Thread rule: one mutex, `mutex_`, guards every member below it and `eboards_`. The worker holds
// it for each whole step and releases it in its timed wait and while it builds, opens or closes
// a stack (the stack's listener sets are locks that its I/O thread holds while a report waits
// for the mutex, and closing waits for that thread). The stack's reports arrive on its I/O
// thread, and the owner's setters and display requests on the owner's thread; each takes the
// mutex briefly, hands its news over and wakes the worker. Reports are tagged with the stack they
// came from: those of a stack already taken down are dropped. Board listeners and
// ControllerListeners are called under the mutex and must only pass data on.
class RobustSbAsyncControllerLayer : public AsyncControllerLayer, private SbProtocolListener {
public:
    explicit RobustSbAsyncControllerLayer(
        bool pollBatteryStatus, std::shared_ptr<const LinkClock> clock = LinkClock::system());
    ~RobustSbAsyncControllerLayer() override;

    std::string getPortText() const override;
    void run() override;
    std::string toString() const override;
    void setPortDescriptor(const PortDescriptor& portDescriptor) override;
    void setStableTime(Duration stableTime) override;
    bool isRobust() const override { return true; }
    void displayClockMessage(const std::string& message, Duration messageTime,
                             int clockVersion) override;
    void clearDisplay() override;
    void displaySetNRun(const SetNRun& setNRun) override;
    void displayLeds(const LedLumira& leds) override;
    void playClockBeep(Duration beepTime) override;

    // The attached board; throws while none is attached. Call under the controller's mutex, as
    // the ControllerListener calls do.
    HardwareEboardRefHandle getEboard();
    const HardwareEboard& getEboard() const;

private:
    using Lock = boost::unique_lock<boost::mutex>;
    using Wait = std::chrono::steady_clock::duration;
    class StackReporter;
    // A protocol stack with the reporter registered on it.
    struct Stack {
        base::RefHandle<StandardSbAsyncProtocolInterface> protocol;
        std::unique_ptr<StackReporter> reporter;
    };

    // The reports of the current stack; the reporter calls them with the mutex held.
    void portClosed(base::Note reason) override;
    void addressReceived(int address) override;
    void versionReceived(Version version) override;
    void serialNrReceived(std::string serialNr) override;
    void longSerialNrReceived(std::string longSerialNr) override;
    void trademarkReceived(std::string trademark) override;
    void scanReceived(base::MxnSensorBoard scan) override;
    void fieldUpdateReceived(FieldUpdate update) override;
    void eeDataReceived(EeDataValHandle data) override;
    void batteryStatusReceived(BatteryStatus status) override;
    void clockUpdateReceived(ClockUpdate update) override;
    void clockAckReceived(ClockAck ack) override;

    // Runs a report of stack number `stack` under the mutex, unless that stack is gone.
    template <class Report>
    void takeReport(int stack, Report report);
    // Runs a display request on the attached board under the mutex; dropped without a board.
    template <class Request>
    void requestOnBoard(Request request);

    std::string statusText() const;
    void threadMainLoop();
    // One pass of the worker after its wait; may shorten the next wait.
    void step(Lock& lock, Wait& wait);
    void seekBoard(Lock& lock, Wait& wait);
    void connect(Lock& lock);
    Stack openStack(Lock& lock, const PortDescriptor& port);
    void forgetStack();
    void disconnect(Lock& lock);
    // Closes and frees a stack with the mutex released.
    void releaseStack(Lock& lock, Stack& stack);
    static void closeStack(Stack& stack);
    void requestAddress();
    void attachEboard(int address);
    void detachEboard();
    void processEboardTasks();
    bool driveActiveTask(HardwareEboard& board);
    // One send of the active task, counted and stamped.
    void sendAttempt(HardwareEboard& board, const base::ValHandle<EboardTask>& task);
    void doSendTaskRequest(const base::ValHandle<EboardTask>& task);
    // Runs one request to the stack; a port found closed marks the connection lost. True when
    // the request went out; `what` names it in the log.
    template <class Send>
    bool sendOrMarkLost(const std::string& what, Send send);
    void shutDown();

    const std::shared_ptr<const LinkClock> clock_;
    mutable boost::mutex mutex_;
    boost::condition_variable condition_;
    // The reporter is declared first so that it outlives the stack it is registered with.
    std::unique_ptr<StackReporter> stackReporter_;
    base::RefHandle<StandardSbAsyncProtocolInterface> protocolInterface_;
    // Stacks built so far, and the number of the one being opened or in protocolInterface_ (0
    // while none).
    int stackCount_ = 0;
    int currentStack_ = 0;
    bool portConnected_ = false;
    bool boardAttached_ = false;
    bool connectionLost_ = false;
    bool portDescriptorChanged_ = false;
    PortDescriptor portDescriptor_;
    bool stableTimeChanged_ = false;
    Duration stableTime_;
    bool addressRequested_ = false;
    LinkStamp lastRequestAddressTime_;
    int addressRequestCount_ = 0;
    bool addressReceived_ = false;
    int address_ = -1;
    const bool pollBatteryStatus_;
};

}  // namespace zanthmerlow::tolven
