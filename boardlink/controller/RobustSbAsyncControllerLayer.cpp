/*
 * Runs a controller for one sensor board on one port, and rebuilds the whole protocol stack
 * whenever the link fails. The owner's calls change shared fields or place a request on the board
 * under mutex_, then wake the worker through condition_. The worker waits at most 500 ms, then
 * step handles a single condition in priority order: cancellation, lost connection, new port, new
 * stable time, opening the port, seeking the board's address, and finally the attached board's
 * tasks. Stack reports arrive on the stack's I/O thread through a StackReporter that drops those
 * of closed stacks. mutex_ is released while a stack opens or closes.
 */
#include "boardlink/controller/RobustSbAsyncControllerLayer.h"

#include <algorithm>
#include <utility>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>
#include <boost/thread/reverse_lock.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "boardlink/protocol/StandardSbAsyncProtocolLayer.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

using base::ApplicationException;
using std::chrono::milliseconds;

namespace {

// The longest wait between steps; a step can shorten it for the next round.
constexpr milliseconds kDefaultWait(500);
// The shortest wait after a board step, so a board with something already due does not make the
// loop spin.
constexpr milliseconds kShortestBoardWait(10);
// How long an address request waits for an answer before it is sent again.
constexpr long long kAddressTimeoutMs = 500;
// After this many unanswered address requests, the port is closed and reopened.
constexpr int kAddressRequests = 20;
// The stable time used until setStableTime changes it; each new board is given the current value.
const boost::posix_time::time_duration kInitialStableTime = boost::posix_time::milliseconds(500);

std::string sender(const char* method) {
    return std::string("RobustSbAsyncControllerLayer::") + method;
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

using Protocol = StandardSbAsyncProtocolInterface;

// How each kind of task goes out, tested in this order.
struct TaskRequest {
    EboardTaskPredicate kind;
    void (*send)(Protocol& protocol, const EboardTask& task);
    // A clock display command: the clock may report itself disconnected while it works on it.
    bool clockDisplay;
};

// The first entry whose predicate holds for a task decides how it is sent, so a task that matches
// two predicates goes out as the earlier one.
const TaskRequest kTaskRequests[] = {
    {&EboardTask::isRequestBoardVersion, [](Protocol& p, const EboardTask&) { p.sendVersion(); },
     false},
    {&EboardTask::isRequestSerialNr, [](Protocol& p, const EboardTask&) { p.returnSerialnr(); },
     false},
    {&EboardTask::isRequestLongSerialNr,
     [](Protocol& p, const EboardTask&) { p.returnLongSerialnr(); }, false},
    {&EboardTask::isRequestTrademark, [](Protocol& p, const EboardTask&) { p.sendTrademark(); },
     false},
    {&EboardTask::isRequestBatteryStatus,
     [](Protocol& p, const EboardTask&) { p.sendBatteryStatus(); }, false},
    {&EboardTask::isRequestFullScan, [](Protocol& p, const EboardTask&) { p.sendBrd(); }, false},
    {&EboardTask::isRequestClockUpdate, [](Protocol& p, const EboardTask&) { p.sendClock(); },
     false},
    {&EboardTask::isRequestClockVersion,
     [](Protocol& p, const EboardTask&) { p.requestVersionClock(); }, true},
    {&EboardTask::isRequestLeds, [](Protocol& p, const EboardTask& t) { p.setLeds(t.getLeds()); },
     true},
    {&EboardTask::isClockMessage,
     [](Protocol& p, const EboardTask& t) {
         // Clock version 2 and above get asciiMessageClock; older clocks get messageClock.
         if (t.getVersion() >= 2) {
             p.asciiMessageClock(t.getMessage());
         } else {
             p.messageClock(t.getMessage());
         }
     },
     true},
    {&EboardTask::isEndDisplay, [](Protocol& p, const EboardTask&) { p.clearClock(); }, true},
    {&EboardTask::isSetNRun,
     [](Protocol& p, const EboardTask& t) { p.setNRunClock(t.getSetNRun()); }, true},
    {&EboardTask::isClockBeep,
     [](Protocol& p, const EboardTask& t) { p.beepClock(t.getBeepDuration()); }, true},
};

}  // namespace

// Registered on one stack in place of the controller: passes that stack's reports on, tagged with
// its number, so that the controller can drop those of a stack it has already taken down.
class RobustSbAsyncControllerLayer::StackReporter : public SbProtocolListener {
public:
    StackReporter(RobustSbAsyncControllerLayer& owner, int stack) : owner_(owner), stack_(stack) {}

    // Each override hands its argument to pass, which forwards it to the controller's handler of
    // the same name.
    void portClosed(base::Note note) override { pass(&SbProtocolListener::portClosed, note); }
    void addressReceived(int address) override {
        pass(&SbProtocolListener::addressReceived, address);
    }
    void versionReceived(Version version) override {
        pass(&SbProtocolListener::versionReceived, version);
    }
    void serialNrReceived(std::string serialNr) override {
        pass(&SbProtocolListener::serialNrReceived, serialNr);
    }
    void longSerialNrReceived(std::string longSerialNr) override {
        pass(&SbProtocolListener::longSerialNrReceived, longSerialNr);
    }
    void trademarkReceived(std::string trademark) override {
        pass(&SbProtocolListener::trademarkReceived, trademark);
    }
    void scanReceived(base::MxnSensorBoard scan) override {
        pass(&SbProtocolListener::scanReceived, scan);
    }
    void fieldUpdateReceived(FieldUpdate update) override {
        pass(&SbProtocolListener::fieldUpdateReceived, update);
    }
    void eeDataReceived(EeDataValHandle data) override {
        pass(&SbProtocolListener::eeDataReceived, data);
    }
    void batteryStatusReceived(BatteryStatus status) override {
        pass(&SbProtocolListener::batteryStatusReceived, status);
    }
    void clockUpdateReceived(ClockUpdate update) override {
        pass(&SbProtocolListener::clockUpdateReceived, update);
    }
    void clockAckReceived(ClockAck ack) override {
        pass(&SbProtocolListener::clockAckReceived, ack);
    }

private:
    template <class Arg>
    void pass(void (SbProtocolListener::*report)(Arg), Arg& arg) {
        SbProtocolListener& target = owner_;
        owner_.takeReport(stack_, [&] { (target.*report)(std::move(arg)); });
    }

    RobustSbAsyncControllerLayer& owner_;
    // The stack number given when the stack was opened; takeReport compares it with currentStack_.
    const int stack_;
};

RobustSbAsyncControllerLayer::RobustSbAsyncControllerLayer(bool pollBatteryStatus,
                                                           std::shared_ptr<const LinkClock> clock)
    : clock_(std::move(clock)),
      stableTime_(kInitialStableTime),
      pollBatteryStatus_(pollBatteryStatus) {
    // The worker and statusText use clock_ without checking it, so a null clock is refused here.
    if (!clock_) {
        throw base::NullPointerException(
            "RobustSbAsyncControllerLayer constructor : clock is null!");
    }
}

RobustSbAsyncControllerLayer::~RobustSbAsyncControllerLayer() {
    if (isRunning()) {
        writeLog(2, "RobustSbAsyncControllerLayer destructor", 11, "Destructor",
                 "Freeing RobustSbAsyncControllerLayer, Is running, now going to stop.");
        stop();
    } else {
        writeLog(2, "RobustSbAsyncControllerLayer destructor", 11, "Destructor",
                 "Freeing RobustSbAsyncControllerLayer, Already stopped.");
    }
    // The worker uses the members below; it must be gone before they are.
    joinWorker();
    writeLog(2, "RobustSbAsyncControllerLayer destructor", 11, "Destructor",
             "RobustSbAsyncControllerLayer destructor exited (now destroying attributes)");
}

// ---- The owner's side ----

std::string RobustSbAsyncControllerLayer::getPortText() const {
    // Read under mutex_ because setPortDescriptor can change it from another thread.
    boost::lock_guard<boost::mutex> lock(mutex_);
    return portDescriptor_.toString();
}

std::string RobustSbAsyncControllerLayer::toString() const {
    boost::lock_guard<boost::mutex> lock(mutex_);
    return statusText();
}

void RobustSbAsyncControllerLayer::setPortDescriptor(const PortDescriptor& portDescriptor) {
    writeLog(2, "RobustSbAsyncControllerLayer", 62, "setPortDescriptor",
             "PortDescriptor changed to " + portDescriptor.toString());
    boost::lock_guard<boost::mutex> lock(mutex_);
    portDescriptor_ = portDescriptor;
    // On its next step the worker closes the current port, and the step after that opens the new
    // one; notify_one cuts the worker's wait short.
    portDescriptorChanged_ = true;
    condition_.notify_one();
}

void RobustSbAsyncControllerLayer::setStableTime(Duration stableTime) {
    writeLog(2, "RobustSbAsyncControllerLayer", 61, "setStableTime",
             (boost::format("Stabletime changed to %1% ms.") % wholeMillis(stableTime)).str());
    boost::lock_guard<boost::mutex> lock(mutex_);
    // Boards already present receive the new value on the worker's next step, not here.
    stableTime_ = stableTime;
    stableTimeChanged_ = true;
    condition_.notify_one();
}

void RobustSbAsyncControllerLayer::displayClockMessage(const std::string& message,
                                                       Duration messageTime, int clockVersion) {
    writeLog(4, sender("displayClockMessage"), 25, "call",
             (boost::format("Controller displayClockMessage: %1% for %2% ms") % message %
              wholeMillis(messageTime))
                 .str());
    requestOnBoard([&](HardwareEboard& board) {
        board.requestDisplayClockMessage(message, messageTime, clockVersion);
    });
}

void RobustSbAsyncControllerLayer::clearDisplay() {
    writeLog(4, sender("clearDisplay"), 20, "call", "Controller endDisplay");
    requestOnBoard([](HardwareEboard& board) { board.requestEndDisplay(); });
}

void RobustSbAsyncControllerLayer::displaySetNRun(const SetNRun& setNRun) {
    writeLog(4, sender("displaySetNRun"), 21, "call",
             "Controller displaySetNRun: " + setNRun.toString());
    requestOnBoard([&](HardwareEboard& board) { board.requestDisplaySetNRun(setNRun); });
}

void RobustSbAsyncControllerLayer::displayLeds(const LedLumira& leds) {
    writeLog(4, sender("displayLedsOn"), 22, "call", "Controller displayLeds: " + leds.toString());
    requestOnBoard([&](HardwareEboard& board) { board.requestDisplayLeds(leds); });
}

void RobustSbAsyncControllerLayer::playClockBeep(Duration beepTime) {
    writeLog(4, sender("playClockBeep"), 24, "call",
             (boost::format("Controller playClockBeep: %1% ms") % wholeMillis(beepTime)).str());
    requestOnBoard([&](HardwareEboard& board) { board.playClockBeep(beepTime); });
}

template <class Request>
void RobustSbAsyncControllerLayer::requestOnBoard(Request request) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    if (!boardAttached_) {
        return;
    }
    request(*getEboard());
    condition_.notify_one();
}

ControllerLayer::HardwareEboardRefHandle RobustSbAsyncControllerLayer::getEboard() {
    // attachEboard never adds a second board, so the front is the only one; the call throws when
    // none is present.
    if (eboards_.empty()) {
        throw ApplicationException("RobustSbAsyncControllerLayer::getEboard : eboards_.size()==0!");
    }
    return eboards_.front();
}

const HardwareEboard& RobustSbAsyncControllerLayer::getEboard() const {
    if (eboards_.empty()) {
        throw ApplicationException(
            "RobustSbAsyncControllerLayer::getEboard (const) : eboards_.size()==0!");
    }
    return *eboards_.front();
}

std::string RobustSbAsyncControllerLayer::statusText() const {
    // Shows not_a_date_time until the first address request has been made.
    const std::string requestTime =
        lastRequestAddressTime_
            ? boost::posix_time::to_simple_string(clock_->toLocalTime(*lastRequestAddressTime_))
            : boost::posix_time::to_simple_string(
                  boost::posix_time::ptime(boost::posix_time::not_a_date_time));
    std::string text =
        "now=" + boost::posix_time::to_simple_string(clock_->localTime()) +
        " portConnected_=" + flag(portConnected_) + " connectionLost_=" + flag(connectionLost_) +
        " portDescriptorChanged_=" + flag(portDescriptorChanged_) +
        " boardAttached_=" + flag(boardAttached_) +
        " addressRequested_=" + flag(addressRequested_) +
        " addressReceived_=" + flag(addressReceived_) + " lastRequestAddressTime_=" + requestTime;
    // Callers hold mutex_. The board's status is added only while a board is attached, because
    // getEboard throws otherwise.
    if (boardAttached_) {
        text += " HardwareEboard status=" + getEboard().toString();
    }
    return text;
}

// ---- Reports of the current stack (I/O thread, mutex held) ----

template <class Report>
void RobustSbAsyncControllerLayer::takeReport(int stack, Report report) {
    boost::lock_guard<boost::mutex> lock(mutex_);
    // A stack that was closed or replaced has a number other than currentStack_ (forgetStack sets
    // it to 0), so its late reports cannot change the state of a newer stack.
    if (stack != currentStack_) {
        writeLog(3, sender("takeReport"), 179, "Stale report",
                 (boost::format("Ignoring a report of connection #%1%, which is closed.") % stack)
                     .str());
        return;
    }
    report();
    // Wakes the worker so it can act on the report without waiting out its timeout.
    condition_.notify_one();
}

void RobustSbAsyncControllerLayer::portClosed(base::Note reason) {
    writeLog(3, sender("portClosed"), 178, "Closed, setting connectionLost_=true",
             reason.toString());
    // Only sets a flag for the worker's next step. Closing the stack here, on that stack's own I/O
    // thread, would have the close join the thread it runs on.
    connectionLost_ = true;
}

void RobustSbAsyncControllerLayer::addressReceived(int address) {
    writeLog(5, sender("addressReceived"), 73, "Address", "Received address");
    // seekBoard picks this up on a later step and attaches a board with this address.
    address_ = address;
    addressReceived_ = true;
}

void RobustSbAsyncControllerLayer::versionReceived(Version version) {
    writeLog(4, sender("versionReceived"), 89, "Received board version",
             "Version: " + version.toString());
    // Reports that arrive while no board is attached, for example during address seeking, are
    // dropped.
    if (boardAttached_) {
        getEboard()->boardVersionReceived(version);
    }
}

void RobustSbAsyncControllerLayer::serialNrReceived(std::string serialNr) {
    if (boardAttached_) {
        getEboard()->serialNrReceived(std::move(serialNr));
    }
}

void RobustSbAsyncControllerLayer::longSerialNrReceived(std::string longSerialNr) {
    if (boardAttached_) {
        getEboard()->longSerialNrReceived(std::move(longSerialNr));
    }
}

void RobustSbAsyncControllerLayer::trademarkReceived(std::string trademark) {
    if (boardAttached_) {
        getEboard()->trademarkReceived(std::move(trademark));
    }
}

void RobustSbAsyncControllerLayer::scanReceived(base::MxnSensorBoard scan) {
    writeLog(5, sender("scanReceived"), 74, "Scan", "Received scan");
    if (boardAttached_) {
        getEboard()->boardScanned(std::move(scan));
    }
}

void RobustSbAsyncControllerLayer::fieldUpdateReceived(FieldUpdate update) {
    if (boardAttached_) {
        getEboard()->fieldUpdateReceived(update);
    }
}

void RobustSbAsyncControllerLayer::eeDataReceived(EeDataValHandle data) {
    if (boardAttached_) {
        getEboard()->eeDataReceived(std::move(data));
    }
}

void RobustSbAsyncControllerLayer::batteryStatusReceived(BatteryStatus status) {
    if (boardAttached_) {
        getEboard()->batteryStatusReceived(status);
    }
}

void RobustSbAsyncControllerLayer::clockUpdateReceived(ClockUpdate update) {
    // Unlike the other reports, clock updates go by whether the list holds a board, not by
    // boardAttached_.
    if (!eboards_.empty()) {
        getEboard()->clockUpdateReceived(update);
    }
}

void RobustSbAsyncControllerLayer::clockAckReceived(ClockAck ack) {
    writeLog(4, sender("clockAckReceived"), 78, "Ack message", "Clock ack: " + ack.toString());
    if (boardAttached_) {
        getEboard()->ackReceived(ack);
    }
}

// ---- The worker ----

void RobustSbAsyncControllerLayer::run() {
    // start sets running_ before it launches the worker, so this throws only when run is called
    // some other way.
    if (!isRunning()) {
        throw ApplicationException("RobustSbAsyncControllerLayer::run : running_==false!");
    }
    writeLog(2, sender("run"), 10, "Entry", "RobustSbAsyncControllerLayer thread started");
    std::string endText;
    // Every way out except the loop ending on cancellation sets endText, so listeners then hear
    // that the port is down and why. thread_interrupted is what stop's interrupt raises at an
    // interruption point.
    try {
        threadMainLoop();
    } catch (const ApplicationException& e) {
        endText = "RobustSbAsyncControllerLayer caught ApplicationException: " + e.getMessage();
        writeLog(1, sender("run"), 62, "ApplicationException caught", endText);
    } catch (const boost::thread_interrupted&) {
        writeLog(2, sender("run"), 63, "Interrupted", "RobustSbAsyncControllerLayer interrupted.");
        endText = "Interrupted";
    } catch (...) {
        writeLog(2, sender("run"), 64, "Unknown exception",
                 "RobustSbAsyncControllerLayer caught unknown exception.");
        endText = "Unknown error";
    }
    try {
        if (!endText.empty()) {
            PortDescriptor port;
            {
                boost::lock_guard<boost::mutex> lock(mutex_);
                // Copied under the mutex because the owner can change the descriptor at any time.
                port = portDescriptor_;
            }
            notify(&ControllerListener::portStatusUpdated, PortStatus(port, false, endText));
        }
        // shutDown closes any open stack. clearRunning comes last, even after a failed shutdown,
        // so isRunning stays true until the stack is gone, and start can be called again only
        // after that.
        shutDown();
    } catch (const std::exception& e) {
        writeLog(1, sender("run"), 62, "Error", std::string("Shutting down failed: ") + e.what());
    }
    clearRunning();
}

void RobustSbAsyncControllerLayer::shutDown() {
    Lock lock(mutex_);
    if (portConnected_) {
        writeLog(2, sender("run"), 11, "Exit",
                 "RobustSbAsyncControllerLayer thread stopped; Disconnecting... clearRunning...");
        // disconnect detaches the board and closes the stack, releasing mutex_ while the stack
        // closes.
        disconnect(lock);
    } else {
        writeLog(2, sender("run"), 11, "Exit",
                 "RobustSbAsyncControllerLayer thread stopped; clearRunning...");
    }
}

void RobustSbAsyncControllerLayer::threadMainLoop() {
    // mutex_ is held throughout, except inside timed_wait and while a stack opens or closes.
    Lock lock(mutex_);
    try {
        Wait wait = kDefaultWait;
        while (!isCancellationPending()) {
            // Wakeups from notify_one, from the timeout or spurious ones all lead to a step, which
            // decides from the flags. The wait is also where stop's interrupt can land.
            condition_.timed_wait(lock, boost::posix_time::milliseconds(wholeMillis(wait)));
            // Reset before each step, so a step can only shorten the following wait.
            wait = kDefaultWait;
            step(lock, wait);
        }
        writeLog(3, sender("threadMainLoop"), 78, "Exit", "Exited from while loop");
    } catch (const ApplicationException& e) {
        // Wraps the message with this method's name; exceptions of other types pass through
        // unchanged.
        throw ApplicationException("RobustSbAsyncControllerLayer::threadMainLoop : exception: " +
                                   e.getMessage());
    }
}

void RobustSbAsyncControllerLayer::step(Lock& lock, Wait& wait) {
    const std::string name = sender("threadMainLoop");
    if (base::Debug::getLevel() >= 4) {
        writeLog(4, name, 86, "Status before step", statusText());
    }
    // Checked again after the wait so the port closes as soon as stop asks; the loop then ends on
    // its own condition.
    if (isCancellationPending()) {
        writeLog(4, name, 51, "isCancellationPending()",
                 std::string("Cancellation pending, portConnected_=") + flag(portConnected_));
        if (portConnected_) {
            disconnect(lock);
        }
        return;
    }
    // Each branch handles one change and returns, so each wakeup does one thing. For example, a
    // lost connection takes one step to close and the next to reopen.
    if (connectionLost_) {
        writeLog(0, name, 52, "connectionLost_",
                 std::string("Connection lost, portConnected_=") + flag(portConnected_));
        // A loss reported while a stack is opening is either cleared with the failed stack by
        // forgetStack or seen after portConnected_ is set.
        if (!portConnected_) {
            throw ApplicationException(
                "RobustSbAsyncControllerLayer::threadMainLoop : connectionLost_==true, but "
                "portConnected_==false!");
        }
        disconnect(lock);
        connectionLost_ = false;
        return;
    }
    if (portDescriptorChanged_) {
        portDescriptorChanged_ = false;
        writeLog(
            4, name, 62, "portDescriptorChanged_",
            (boost::format("Port descriptor changed, new portDescriptor_=%1% portConnected_=%2%") %
             portDescriptor_.toString() % flag(portConnected_))
                .str());
        // A port that is not open yet simply uses the new descriptor at its next connect.
        if (portConnected_) {
            disconnect(lock);
        }
        return;
    }
    if (stableTimeChanged_) {
        stableTimeChanged_ = false;
        writeLog(4, name, 61, "stableTimeChanged_", "Stable time changed");
        // Only boards already in the list are updated here; a later board gets stableTime_ when
        // attachEboard creates it.
        for (HardwareEboardRefHandle& board : eboards_) {
            board->setStableTime(stableTime_);
        }
        return;
    }
    if (!portConnected_) {
        writeLog(4, name, 62, "!portConnected_", "!portConnected_, calling connect()");
        connect(lock);
        // The address state is reset whether or not connect succeeded. A failed connect leaves
        // portConnected_ false, so the next try comes after the default 500 ms wait.
        addressRequestCount_ = 0;
        addressRequested_ = false;
        addressReceived_ = false;
        return;
    }
    if (!boardAttached_) {
        seekBoard(lock, wait);
        return;
    }
    // A board that is attached is always the single entry in the list. Anything else throws and
    // ends the worker through run's handler.
    if (eboards_.size() != 1) {
        throw ApplicationException(
            "RobustSbAsyncControllerLayer::threadMainLoop : boardAttached_==true, but "
            "eboards_.size()!=1");
    }
    processEboardTasks();
    // Checked again because processEboardTasks can detach the board.
    if (boardAttached_) {
        const HardwareEboard& board = *getEboard();
        // The next wait is the shortest of 500 ms, the time until the board is stable and the time
        // until its next task is due, but never below 10 ms. For example, a task due in 3 ms gives
        // a 10 ms wait.
        wait = std::min<Wait>(
            {wait, toChrono(board.getTimeUntilStable()), toChrono(board.getTimeUntilTaskDue())});
    }
    wait = std::max<Wait>(wait, kShortestBoardWait);
}

// Asks for the board's address until it comes, and attaches the board then.
void RobustSbAsyncControllerLayer::seekBoard(Lock& lock, Wait& wait) {
    const std::string name = sender("threadMainLoop");
    writeLog(4, name, 63, "!boardAttached_",
             (boost::format("boardAttached_==false addressRequested_=%1% addressReceived_=%2%") %
              flag(addressRequested_) % flag(addressReceived_))
                 .str());
    // Each call does one thing: send the first request, attach on an answer, wait out the timeout,
    // retry, or give up after 20 requests.
    if (!addressRequested_) {
        requestAddress();
        return;
    }
    if (addressReceived_) {
        attachEboard(address_);
        // If the port turns out to be closed, connectionLost_ is set and the next step
        // disconnects, which detaches the board again.
        sendOrMarkLost("SendUpdateNice", [this] { protocolInterface_->sendUpdateNice(); });
        addressRequested_ = false;
        addressReceived_ = false;
        return;
    }
    const LinkTime now = clock_->now();
    if (!isOlderThanMs(lastRequestAddressTime_, now, kAddressTimeoutMs)) {
        // Waits only for what remains of the timeout. For example, a request made 320 ms ago
        // limits the wait to 180 ms.
        wait = std::min<Wait>(wait,
                              milliseconds(kAddressTimeoutMs) - (now - *lastRequestAddressTime_));
        return;
    }
    // The count restarts at 0 on each connect. Once the 20th request goes unanswered the port is
    // closed, and the next step reopens it and counts again.
    if (addressRequestCount_ >= kAddressRequests) {
        writeLog(2, name, 63, "no address received after all attempts",
                 "Address request failed, attempts exceeded, re-connecting...");
        disconnect(lock);
    } else {
        writeLog(2, name, 63, "address requested, still not received",
                 "Address request timed out, retrying...");
        requestAddress();
    }
}

void RobustSbAsyncControllerLayer::connect(Lock& lock) {
    // disconnect clears this handle before it closes the stack, and a failed connect never sets
    // it, so it is null whenever connect is reached with the port down.
    if (protocolInterface_.isNotNull()) {
        throw ApplicationException(
            "RobustSbAsyncControllerLayer::connect() : protocolInterface_ != nullptr; this is "
            "forbidden!");
    }
    // Copied because openStack releases the lock and setPortDescriptor may change portDescriptor_
    // meanwhile; the copy is what is opened and reported to listeners.
    const PortDescriptor port = portDescriptor_;
    // The stack's reports count from its opening on; a closing report meanwhile stays set.
    currentStack_ = ++stackCount_;
    connectionLost_ = false;
    Stack stack;
    try {
        // Both checks end like a port that would not open: listeners are told, and a later step
        // tries again.
        if (port.getPort().empty()) {
            throw OpeningPortFailedException(
                "RobustSbAsyncControllerLayer::connect : portDesciptor_'s port is empty!");
        }
        if (port.getDriverType() == 1) {
            throw OpeningPortFailedException(
                "RobustSbAsyncControllerLayer::connect : portDescriptor_ driverType is "
                "unspecified!");
        }
        stack = openStack(lock, port);
    } catch (const OpeningPortFailedException& e) {
        // The failed stack is forgotten so any late reports from it are ignored. The text sent to
        // listeners includes details only at debug level 4 and above.
        forgetStack();
        portConnected_ = false;
        std::string text = "Opening port failed!";
        if (base::Debug::getLevel() >= 4) {
            text += " Details: " + e.getMessage();
        }
        notify(&ControllerListener::portStatusUpdated, PortStatus(port, false, text));
        return;
    } catch (...) {
        // Any other exception also forgets the stack before passing on, which ends the worker
        // through run.
        forgetStack();
        throw;
    }
    // The stack becomes the controller's only here, after a successful open.
    protocolInterface_ = stack.protocol;
    stackReporter_ = std::move(stack.reporter);
    portConnected_ = true;
    notify(&ControllerListener::portStatusUpdated, PortStatus(port, true, "Connecting succeeded"));
}

// A new stack on the port with its reporter, opened. It is built and opened with the mutex
// released, as its layers' listener sets are the locks that reports hold while they wait for
// the mutex. A stack that does not open is closed and freed before the failure goes on.
RobustSbAsyncControllerLayer::Stack RobustSbAsyncControllerLayer::openStack(
    Lock& lock, const PortDescriptor& port) {
    // Read before unlocking, because currentStack_ is guarded by mutex_.
    const int number = currentStack_;
    // Unlocks now and locks again when the scope ends, including when an exception leaves it.
    boost::reverse_lock<Lock> unlocked(lock);
    Stack stack;
    stack.protocol = base::RefHandle<Protocol>(new StandardSbAsyncProtocolLayer(port));
    stack.reporter = std::make_unique<StackReporter>(*this, number);
    // The reporter is added before open, so reports made while the stack opens reach it.
    stack.protocol->addListener(stack.reporter.get());
    try {
        writeLog(2, sender("connect"), 65, "Opening", "Opening protocolInterface_.");
        stack.protocol->open();
        // An open cancelled by a stop request returns with the port closed.
        if (!stack.protocol->isOpen()) {
            throw OpeningPortFailedException(
                "RobustSbAsyncControllerLayer::connect : the port did not open!");
        }
        writeLog(2, sender("connect"), 66, "Opened", "Opening protocolInterface_ succeeded.");
    } catch (...) {
        closeStack(stack);
        throw;
    }
    return stack;
}

// No stack is current any more: its reports are stale, and what it reported is over with it.
void RobustSbAsyncControllerLayer::forgetStack() {
    currentStack_ = 0;
    connectionLost_ = false;
}

void RobustSbAsyncControllerLayer::disconnect(Lock& lock) {
    writeLog(2, sender("disconnect"), 70, "Entry", "Disconnecting...");
    // Continues even when not connected, closing whatever stack is still held.
    if (!portConnected_) {
        writeLog(1, sender("disconnect"), 71, "Warning", "Warning: already disconnected!");
    }
    // The board is detached while its stack is still current, so listeners drop their board
    // listeners before the port goes.
    if (boardAttached_) {
        detachEboard();
    }
    // The stack is taken out of the members and forgotten before the mutex is released, so reports
    // that arrive during the close are stale and nothing else reaches the stack.
    Stack stack{protocolInterface_, std::move(stackReporter_)};
    protocolInterface_ = base::RefHandle<Protocol>();
    forgetStack();
    releaseStack(lock, stack);
    notify(&ControllerListener::portStatusUpdated,
           PortStatus(portDescriptor_, false, "Disconnected"));
    portConnected_ = false;
    writeLog(2, sender("disconnect"), 72, "Exit", "Disconnected.");
}

// Closing joins the stack's I/O thread, which may be waiting for the controller's mutex in a
// report; so the mutex is released meanwhile.
void RobustSbAsyncControllerLayer::releaseStack(Lock& lock, Stack& stack) {
    boost::reverse_lock<Lock> unlocked(lock);
    closeStack(stack);
}

// Closes and frees the stack, all the way even when a stop request comes meanwhile.
void RobustSbAsyncControllerLayer::closeStack(Stack& stack) {
    // Boost interruption is turned off for this scope, so stop's interrupt cannot cut the close
    // short.
    boost::this_thread::disable_interruption finishFirst;
    if (stack.protocol.isNotNull()) {
        try {
            if (stack.protocol->isOpen()) {
                stack.protocol->close();
            }
        } catch (const ApplicationException& e) {
            writeLog(1, sender("disconnect"), 73, "Error",
                     "Closing the port failed: " + e.getMessage());
        }
        if (stack.reporter) {
            // The reporter is removed from the protocol before it is freed, so the protocol is
            // left with no pointer to it.
            stack.protocol->removeListener(stack.reporter.get());
        }
    }
    stack.protocol = base::RefHandle<Protocol>();
    stack.reporter.reset();
}

void RobustSbAsyncControllerLayer::requestAddress() {
    writeLog(4, sender("requestAddress"), 64, "request address",
             "Requesting address, attempt #" + std::to_string(addressRequestCount_));
    // The request is marked and timed even when the send failed. In that case connectionLost_ is
    // set, and the next step disconnects before any timeout counts.
    sendOrMarkLost("ReturnBusAddress", [this] { protocolInterface_->returnBusAddress(); });
    addressRequested_ = true;
    addressReceived_ = false;
    lastRequestAddressTime_ = clock_->now();
    ++addressRequestCount_;
}

void RobustSbAsyncControllerLayer::attachEboard(int address) {
    if (!eboards_.empty()) {
        throw ApplicationException(
            "RobustSbAsyncControllerLayer::attachEboard : eboards_.size()!=0 !");
    }
    eboards_.push_back(HardwareEboardRefHandle(
        new HardwareEboard(address, stableTime_, pollBatteryStatus_, clock_)));
    boardAttached_ = true;
    // Listeners add their board listeners before the first status notice, so they hear "Board
    // alive".
    notify(&ControllerListener::doAttachEboardListeners);
    for (HardwareEboardRefHandle& board : eboards_) {
        board->setStatusMessage("Board alive");
        board->setBoardConnected(true);
        board->notifyBoardStatus();
    }
}

void RobustSbAsyncControllerLayer::detachEboard() {
    if (eboards_.size() != 1) {
        throw ApplicationException(
            "RobustSbAsyncControllerLayer::detachEboard : eboards_.size()!=1 !");
    }
    for (HardwareEboardRefHandle& board : eboards_) {
        // "Board dead" goes out while listeners are still attached; they detach right after it.
        board->setStatusMessage("Board dead");
        board->setBoardConnected(false);
        board->notifyBoardStatus();
    }
    notify(&ControllerListener::doDetachEboardListeners);
    // The list is emptied so that the next attachEboard, which requires an empty list, can add a
    // new board.
    boardAttached_ = false;
    eboards_.clear();
}

void RobustSbAsyncControllerLayer::processEboardTasks() {
    try {
        // Held here: a detach at the end of the step drops the board from the list.
        HardwareEboardRefHandle handle = getEboard();
        HardwareEboard& board = *handle;
        board.requestExpiredInformation();
        // driveActiveTask runs only when a task is active. Its result is kept so that the detach
        // comes after the status notice and checkStable.
        const bool detach = board.hasActiveTask() && driveActiveTask(board);
        if (board.isStatusChanged()) {
            board.notifyBoardStatus();
        }
        board.checkStable();
        if (detach) {
            detachEboard();
        }
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            "RobustSbAsyncControllerLayer::processEboardTasks : exception: " + e.getMessage());
    }
}

// Sends the active task for the first time, again after a time-out, or gives it up after its
// last attempt. True when the board is to be detached.
bool RobustSbAsyncControllerLayer::driveActiveTask(HardwareEboard& board) {
    const base::ValHandle<EboardTask> task = board.getActiveTask();
    const EboardTask& active = *task;
    const int sent = board.getActiveTaskRequestsSent();
    writeLog(
        4, sender("processEboardTasks"), 82, "Active task",
        (boost::format("Active task: %1% Request attempt # %2%") % active.toString() % sent).str());
    const LinkTime now = clock_->now();
    // On the first send, an LED task counts as done at once with no answer awaited, and a clock
    // message with a timeout gets its end scheduled for now plus that timeout.
    if (sent == 0) {
        sendAttempt(board, task);
        if (active.isLedTask()) {
            board.activeTaskCompleted();
        } else if (active.isClockMessage() && active.hasMessageTimeout()) {
            board.scheduleMessageEnd(now + toChrono(active.getMessageTimeout()));
        }
        return false;
    }
    const long long elapsedMs = wholeMillis(now - *board.getActiveTaskRequestTime());
    const long long timeoutMs = wholeMillis(active.getRequestTimeout());
    // For example, with a 1000 ms request timeout, a task sent 1000 ms ago is still waited for; at
    // 1001 ms it is sent again or given up.
    if (elapsedMs <= timeoutMs) {
        writeLog(4, sender("processEboardTasks"), 52, "Task not yet timed out",
                 (boost::format("%1% task request not timed out yet. Time passed: %2% ms. Task "
                                "request timeout: %3% ms.") %
                  active.toString() % elapsedMs % timeoutMs)
                     .str());
        return false;
    }
    std::string text = active.toString() + " task request timed out. Time passed is " +
                       std::to_string(elapsedMs) + "ms;" + " timeout is " +
                       std::to_string(timeoutMs) + "ms.";
    bool detach = false;
    // The count includes the first send: with a maximum of 3, a task goes out at most three times
    // before it fails.
    if (sent < active.getMaxAttempts()) {
        text += " Trying again.";
        sendAttempt(board, task);
    } else {
        text += " Failed definitively.";
        board.activeTaskFailed();
        // A serial number request that fails for good detaches the board, so the next step starts
        // seeking the address again; a failure of any other task only marks that task failed.
        if (active.isRequestSerialNr()) {
            text += " Detaching board.";
            detach = true;
        }
    }
    if (base::Debug::getLevel() >= 4) {
        writeLog(4, sender("processEboardTasks"), 51, "Task timed out", text);
    }
    return detach;
}

void RobustSbAsyncControllerLayer::sendAttempt(HardwareEboard& board,
                                               const base::ValHandle<EboardTask>& task) {
    doSendTaskRequest(task);
    // The time and the count are updated even when the send failed, since that failure is handled
    // through connectionLost_.
    board.markActiveTaskRequestTime();
    board.countActiveTaskRequest();
}

void RobustSbAsyncControllerLayer::doSendTaskRequest(const base::ValHandle<EboardTask>& task) {
    const EboardTask& active = *task;
    writeLog(4, sender("doSendTaskRequest"), 78, "Sending request to protocolInterface_",
             active.toString());
    const auto request = std::find_if(std::begin(kTaskRequests), std::end(kTaskRequests),
                                      [&](const TaskRequest& r) { return (active.*r.kind)(); });
    // A task that matches no entry throws, which ends the worker through run.
    if (request == std::end(kTaskRequests)) {
        throw base::ArgumentException(
            "RobustSbAsyncControllerLayer::doSendTaskRequest : unknown task: " + active.toString());
    }
    const bool sent = sendOrMarkLost("task " + active.toString(),
                                     [&] { request->send(*protocolInterface_, active); });
    // Only after a successful send, and only with a board in the list, is the board told whether
    // to ignore the next clock disconnect. Any task that is not a clock display command clears
    // that setting.
    if (sent && eboards_.size() == 1) {
        eboards_.front()->setIgnoreNextClockDisconnect(request->clockDisplay);
    }
}

template <class Send>
bool RobustSbAsyncControllerLayer::sendOrMarkLost(const std::string& what, Send send) {
    try {
        send();
        return true;
    } catch (const PortNotOpenException& e) {
        writeLog(2, sender("doSendTaskRequest"), 54, "Port not open",
                 (boost::format("Could not send %1% because port is not open! Error: %2%") % what %
                  e.getMessage())
                     .str());
        connectionLost_ = true;
        return false;
    }
}

}  // namespace zanthmerlow::tolven
