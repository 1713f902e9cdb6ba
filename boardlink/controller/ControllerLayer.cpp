/*
 * Implements the base controller's worker-thread lifecycle and leaves each board and clock
 * operation unsupported. start joins any worker that is still ending, sets the flags and launches
 * runWorker, which calls the subclass's run and clears the flags if run throws. stop sets the
 * cancellation flag, then waits up to 200 ms twice, interrupting the thread between the two waits.
 * It can return while the worker is still alive, which joinWorker later waits out without a limit.
 * The destructor stops and joins, so no worker thread remains once it has run.
 */
#include "boardlink/controller/ControllerLayer.h"

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/board/EboardRefHandle.h"

namespace zanthmerlow::tolven {

using base::ApplicationException;
using base::NotSupportedException;

namespace {

constexpr int kSenderId = 69;
// The length of each of stop's two waits; together they make its roughly 400 ms limit.
const boost::posix_time::milliseconds kJoinAttempt(200);

}  // namespace

void ControllerLayer::writeLog(int level, const std::string& senderName, int typeId,
                               const std::string& typeName, const std::string& text) {
    base::SimpleLog::writeAtLevel(level,
                                  base::LogMessage(text, kSenderId, senderName, typeId, typeName));
}

ControllerLayer::ControllerLayer() {
    writeLog(2, "ControllerLayer::ControllerLayer", 10, "Constructor",
             "ControllerLayer constructed");
}

ControllerLayer::~ControllerLayer() {
    writeLog(2, "ControllerLayer::~ControllerLayer", 11, "Destructor",
             "ControllerLayer destructor entry");
    // stop may return with the worker still running, so the join that follows waits without a
    // limit for it to end.
    if (running_) {
        writeLog(4, "ControllerLayer::~ControllerLayer", 11, "Destructor",
                 "ControllerLayer running, calling for stop");
        stop();
    }
    joinWorker();
    writeLog(2, "ControllerLayer::~ControllerLayer", 11, "Destructor",
             "ControllerLayer destructor exit");
}

void ControllerLayer::clearBoards() {
    // Every board is checked before any is dropped, so the call either clears all boards or throws
    // and leaves the list untouched.
    for (const HardwareEboardRefHandle& board : eboards_) {
        const EboardRefHandle eboard(board);
        if (eboard->hasListeners()) {
            throw ApplicationException(
                "ControllerLayer::clearBoards(): a board has one or more listeners!Please detach "
                "all listeners before calling clearBoards().");
        }
    }
    eboards_.clear();
}

void ControllerLayer::detectEboards() {
    // Each operation from here through playClockBeep throws by default; a concrete controller
    // overrides the ones it supports.
    throw NotSupportedException("ControllerLayer::detectEboards : operation not supported!");
}

std::vector<EeDataValHandle> ControllerLayer::getEeDataList() {
    throw NotSupportedException("ControllerLayer::getEeDataList : operation not supported!");
}

void ControllerLayer::setPortDescriptor(const PortDescriptor&) {
    throw NotSupportedException("ControllerLayer::setPortDescriptor : operation not supported!");
}

void ControllerLayer::setStableTime(Duration) {
    throw NotSupportedException("ControllerLayer::setStableTime : operation not supported!");
}

void ControllerLayer::displayClockMessage(const std::string&, Duration, int) {
    throw NotSupportedException(
        "ControllerLayer::displayClockMessage(...,...) : operation not supported!");
}

void ControllerLayer::clearDisplay() {
    throw NotSupportedException("ControllerLayer::clearDisplay : operation not supported!");
}

void ControllerLayer::displaySetNRun(const SetNRun&) {
    throw NotSupportedException("ControllerLayer::displaySetNRun : operation not supported!");
}

void ControllerLayer::displayLeds(const LedLumira&) {
    throw NotSupportedException("ControllerLayer::displayLeds : operation not supported!");
}

void ControllerLayer::playClockBeep(Duration) {
    throw NotSupportedException("ControllerLayer::playClockBeep : operation not supported!");
}

void ControllerLayer::start() {
    if (running_) {
        throw ApplicationException("ControllerLayer::start(): ControllerLayer is already running!");
    }
    writeLog(4, "ControllerLayer::start", 80, "Entry", "Starting ControllerLayer");
    // A worker that was told to stop may still be on its way out; two must never run at once.
    joinWorker();
    // running_ is set before the thread starts, so isRunning is true when start returns and a run
    // that checks the flag sees it set.
    running_ = true;
    // Clears any request left from the previous worker, so the new worker does not end at once.
    cancellationRequested_ = false;
    thread_ = boost::thread([this] { runWorker(); });
}

void ControllerLayer::stop() {
    if (!running_) {
        writeLog(1, "ControllerLayer::stop", 78, "Skip",
                 "ControllerLayer worker thread already stopped!");
        return;
    }
    // A running flag with no joinable thread means there is no worker to wait for, so only the
    // flags are reset.
    if (!thread_.joinable()) {
        writeLog(1, "ControllerLayer::stop", 78, "Not joinable",
                 "ControllerLayer worker thread 'running', but not joinable! Clearing 'running'.");
        clearRunning();
        return;
    }
    // This only sets a flag; the worker ends when it next checks isCancellationPending.
    requestCancellation();
    writeLog(4, "ControllerLayer::stop", 79, "Joining",
             "Cancellation requested, waiting to join worker thread (max 200ms)...");
    if (thread_.timed_join(kJoinAttempt)) {
        writeLog(4, "ControllerLayer::stop", 80, "Join", "Joined worker thread normally.");
        return;
    }
    writeLog(4, "ControllerLayer::stop", 81, "Joining 2",
             "First join attempt failed! Now interrupting waiting another 200ms...");
    // interrupt takes effect only where the worker reaches a Boost interruption point, such as a
    // wait or a sleep.
    thread_.interrupt();
    if (thread_.timed_join(kJoinAttempt)) {
        writeLog(4, "ControllerLayer::stop", 80, "Join", "Joined worker thread normally.");
    } else {
        writeLog(4, "ControllerLayer::stop", 80, "Join",
                 "Join instruction timed out; worker thread still running!");
    }
}

void ControllerLayer::requestCancellation() {
    if (!running_) {
        return;
    }
    // A repeated request only logs a warning; the flag is set either way.
    if (cancellationRequested_) {
        writeLog(1, "ControllerLayer::requestCancellation", 78, "Already requested",
                 "Warning: cancellation already requested!");
    }
    cancellationRequested_ = true;
}

void ControllerLayer::clearRunning() {
    running_ = false;
    cancellationRequested_ = false;
}

void ControllerLayer::joinWorker() {
    // joinable is false when no thread was ever started or it has already been joined, so the call
    // returns at once then.
    if (thread_.joinable()) {
        thread_.join();
    }
}

// Nothing may leave the worker thread: what run lets through is logged here, and the worker
// counts as ended so that it can be started again.
void ControllerLayer::runWorker() {
    // Only an exception clears the flags here; when run returns normally, the flags stay as run
    // left them.
    try {
        run();
    } catch (const std::exception& e) {
        writeLog(1, "ControllerLayer::runWorker", 62, "Error",
                 std::string("Worker ended by an exception: ") + e.what());
        clearRunning();
    } catch (...) {
        writeLog(1, "ControllerLayer::runWorker", 62, "Error",
                 "Worker ended by an unknown exception.");
        clearRunning();
    }
}

}  // namespace zanthmerlow::tolven
