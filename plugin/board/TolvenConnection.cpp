/*
 * Bridges the hub and the board controller. The constructor creates a controller and registers
 * this object as its listener. Hub calls such as connect, setStableTime and displayClockMessage
 * are forwarded to the controller, and the controller calls back portStatusUpdated and the attach
 * and detach hooks on its worker. Events leave only through poster_, which builds them only while
 * the plug-in is Initialized and logs the sink's refusals instead of throwing.
 * pluginBoardListener_ shares poster_ and is hooked onto the first eboard when the controller
 * asks. Stopping always joins the worker, so disconnect and the destructor wait for it to end.
 */
#include "plugin/board/TolvenConnection.h"

#include <utility>

#include <boost/format.hpp>

#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/controller/RobustSbAsyncControllerLayer.h"
#include "wxtools/PortStatusEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::LogMessage;
using base::SimpleLog;
using tolven::PortDescriptor;
using tolven::PortStatus;

namespace {

constexpr int kSenderId = 560;

void log(int level, const char* operation, int typeId, const char* typeName,
         const std::string& text) {
    SimpleLog::writeAtLevel(
        level, LogMessage(text, kSenderId, std::string("TolvenConnection::") + operation, typeId,
                          typeName));
}

}  // namespace

// poster_ is declared before pluginBoardListener_, so it is built before it is handed to the
// listener. Registering as listener starts no thread; the worker begins only in connect.
TolvenConnection::TolvenConnection(EventSink sink, InitializedQuery isInitialized)
    : id_(wxtools::ID_TOLVEN_CONNECTION),
      poster_(std::move(sink), std::move(isInitialized)),
      pluginBoardListener_(poster_),
      controller_(new tolven::RobustSbAsyncControllerLayer(true)) {
    controller_->addListener(this);
    log(4, "TolvenConnection", 10, "Constructor", "TolvenConnection constructed");
}

// The worker is stopped and joined before this object stops listening, so no callback can reach a
// half-destroyed object. The controller handle is then released while pluginBoardListener_ and
// poster_ are still alive.
TolvenConnection::~TolvenConnection() {
    if (controller_->isRunning()) {
        log(4, "~TolvenConnection", 11, "Destructor", "Stopping controller");
    } else {
        log(4, "~TolvenConnection", 11, "Destructor", "Controller not running");
    }
    stopController();
    controller_->removeListener(this);
    log(4, "~TolvenConnection", 11, "Destructor",
        "Destructor finished; proceeding with controller_, pluginBoardListener_ attributes");
    controller_ = tolven::ControllerLayerRefHandle();
}

void TolvenConnection::connect(PortDescriptor descriptor) {
    // Without an Initialized plug-in the call logs at level 1 and returns without touching the
    // controller.
    if (!poster_.isInitialized()) {
        log(1, "connect", 20, "Not initialized", "Heart not initialized, cancelling connect.");
        return;
    }
    if (descriptor.isStop()) {
        log(3, "connect", 21, "Disconnect",
            (boost::format("Connecting to %1% Port is empty; calling disconnect()") %
             descriptor.toString())
                .str());
        disconnect();
    } else {
        log(3, "connect", 22, "Connect",
            (boost::format("Connecting to %1% Port non-empty;") % descriptor.toString()).str());
        // The descriptor is set before the start, so a new worker begins on this port.
        controller_->setPortDescriptor(descriptor);
        // A running worker sees the new descriptor and reconnects by itself.
        if (!controller_->isRunning()) {
            log(4, "connect", 23, "Start", "Starting controller_...");
            controller_->start();
        }
    }
    log(4, "connect", 24, "Exit", "Returning from TolvenConnection::connect.");
}

void TolvenConnection::disconnect() {
    log(3, "disconnect", 30, "Entry",
        controller_->isRunning()
            ? "Disconnecting TolvenConnection; controller_ is running, will be stopped."
            : "Disconnecting TolvenConnection; controller_ not running anyway.");
    // The descriptor becomes STOP before the worker is stopped and joined.
    controller_->setPortDescriptor(PortDescriptor::STOP);
    stopController();
    // Posted from the hub's thread after the join; the event is built only while Initialized.
    poster_.postIfInitialized([&] {
        return new wxtools::PortStatusEvent(
            id_, PortStatus(PortDescriptor::STOP, false, "Disconnected."));
    });
}

// joinWorker runs even when isRunning is already false, because a stopped worker may still be
// ending.
void TolvenConnection::stopController() {
    if (controller_->isRunning()) {
        controller_->stop();
    }
    // The stop may return while the worker still runs; it ends by itself, waiting up to 2 s
    // for the serial I/O thread on its way.
    controller_->joinWorker();
}

void TolvenConnection::resendLastScan() {
    pluginBoardListener_.resendLastScan();
}

// The stable time is logged in milliseconds and then forwarded unchanged.
void TolvenConnection::setStableTime(const base::GameDataSettings& settings) {
    const Duration stableTime = settings.getStableTime();
    log(4, "setStableTime", 40, "Stable time",
        (boost::format("GameDataSettings changed, new stabletime is %1%") %
         stableTime.total_milliseconds())
            .str());
    controller_->setStableTime(stableTime);
}

void TolvenConnection::displayClockMessage(const std::string& text, Duration duration,
                                           int clockVersion) {
    controller_->displayClockMessage(text, duration, clockVersion);
}

void TolvenConnection::setNRun(const tolven::SetNRun& setNRun) {
    controller_->displaySetNRun(setNRun);
}

void TolvenConnection::setGameCore(base::GameCoreRefHandle gameCore) {
    pluginBoardListener_.setGameCore(std::move(gameCore));
}

// Runs on the controller's worker; the status is captured by reference and copied into the event
// only if one is built.
void TolvenConnection::portStatusUpdated(PortStatus status) {
    log(4, "portStatusUpdated", 50, "Port status",
        (boost::format("Port status updated: %1%, sending status event...") % status.toString())
            .str());
    poster_.postIfInitialized([&] { return new wxtools::PortStatusEvent(id_, status); });
}

// Only the first eboard gets the listener; with no eboard the call logs at level 1 and returns.
void TolvenConnection::doAttachEboardListeners() {
    log(4, "doAttachEboardListeners", 60, "Attach",
        "Attaching pluginBoardListener_ to first eboard");
    auto boards = controller_->getEboards();
    if (boards.empty()) {
        log(1, "doAttachEboardListeners", 61, "No board", "No eboard to attach to!");
        return;
    }
    boards.front()->addListener(&pluginBoardListener_);
}

// Mirrors the attach: only the first eboard loses the listener, and an empty list is logged at
// level 1.
void TolvenConnection::doDetachEboardListeners() {
    log(4, "doDetachEboardListeners", 62, "Detach",
        "Detaching pluginBoardListener_ from first eboard");
    auto boards = controller_->getEboards();
    if (boards.empty()) {
        log(1, "doDetachEboardListeners", 61, "No board", "No eboard to detach from!");
        return;
    }
    boards.front()->removeListener(&pluginBoardListener_);
}
