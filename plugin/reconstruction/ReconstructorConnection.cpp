/*
 * Keeps the input record of the current game and runs the reconstruction chain over it on a worker
 * thread. Calls on the hub's thread replace or extend inputGameData_ under inputMutex_, then set
 * inputChanged_ and notify. The worker waits for that flag, takes the current handle, clears the
 * flag and feeds the chain outside the lock. The chain's CHANGES stage reaches changesListener_.
 * Its UNSTABLE_MOVE stage reaches gameDataListMaker_, whose lists go out through
 * gameDataListSender_. Every result leaves as an event through sink_.
 */
#include "plugin/reconstruction/ReconstructorConnection.h"

#include <exception>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "plugin/common/PluginMoves.h"
#include "reconstructor/ReconstructorStatus.h"
#include "reconstructor/SteppingReconstructor.h"
#include "wxtools/PositionEvent.h"
#include "wxtools/ReconstructorStatusEvent.h"
#include "wxtools/SourceIds.h"

using namespace zanthmerlow;
using base::ApplicationException;
using base::GameDataValHandle;
using base::LogMessage;
using base::PositionValHandle;
using base::SimpleLog;
using reconstructor::ReconstructionChain;

namespace {

constexpr int kSenderId = 530;
const char* const kSenderName = "ReconstructorConnection";
// This is the longest that stopWorker waits for the interrupted worker.
const boost::posix_time::milliseconds kJoinTimeout(500);

void log(int level, const std::string& text, const char* typeName) {
    SimpleLog::writeAtLevel(level, LogMessage(text, kSenderId, kSenderName, 81, typeName));
}

}  // namespace

// Members are built in declaration order, so sink_ exists before the two listeners copy it. No
// worker runs yet: inputChanged_ starts true, so the first worker's wait returns at once with
// whatever input is present.
ReconstructorConnection::ReconstructorConnection(EventSink sink)
    : id_(wxtools::ID_RECONSTRUCTOR_CONNECTION),
      sink_(std::move(sink)),
      changesListener_(sink_),
      gameDataListSender_(sink_),
      chain_(base::RefHandle<base::GameDataFunctor>(new reconstructor::SteppingReconstructor())) {
    chain_.addListener(ReconstructionChain::Stage::CHANGES, changesListener_, "changes listener");
    chain_.addListener(ReconstructionChain::Stage::UNSTABLE_MOVE, gameDataListMaker_,
                       "game-list builder");
    // The builder is started here and keeps its own thread for the connection's whole life.
    gameDataListMaker_.addListener(&gameDataListSender_);
    gameDataListMaker_.start();
}

// The worker goes first, so the chain no longer feeds the builder when the builder stops. The join
// here has no time limit, so a worker that outlived stopWorker's 500 ms is gone before the chain
// and listeners are freed.
ReconstructorConnection::~ReconstructorConnection() {
    stopWorker();
    if (workerThread_.joinable()) {
        workerThread_.join();
    }
    gameDataListMaker_.stop();
    gameDataListMaker_.removeListener(&gameDataListSender_);
    chain_.removeListeners();
}

void ReconstructorConnection::startNewGame(PositionValHandle position, bool isSetup) {
    log(4, isSetup ? "New game Setup " + logTextOf(position) : "New game Normal", "startNewGame");
    // The old worker is stopped before the record is replaced, and the new worker then finds
    // inputChanged_ set and runs on the new record first.
    stopWorker();
    {
        boost::lock_guard<boost::mutex> lock(inputMutex_);
        const int startType = isSetup ? base::InitialPositionTypes::INIT_SETUP
                                      : base::InitialPositionTypes::INIT_DETECT;
        // A null position gives a record with a null game core. No scan is appended in that case.
        const base::GameCoreRefHandle core =
            position.isNull() ? base::GameCoreRefHandle() : position.getGameCore();
        inputGameData_ =
            GameDataValHandle(new base::GameData(core, gameDataSettings_, startType, position, -3));
        if (position.isNotNull()) {
            // The start position becomes the record's first scan, marked unstable.
            inputGameData_->appendScanEvent(position, false);
        }
        markInputChanged();
    }
    startWorker();
}

// The input is cleared and flagged before the stop. A worker that wakes in between gets a null
// handle and skips it. No worker runs again until startNewGame.
void ReconstructorConnection::notifyStartSetup() {
    {
        boost::lock_guard<boost::mutex> lock(inputMutex_);
        inputGameData_ = GameDataValHandle();
        markInputChanged();
    }
    stopWorker();
    sendNullKey();
    notifyStartSetupStatus();
}

void ReconstructorConnection::correctedScanReceived(PositionValHandle position, bool stable) {
    log(4,
        (boost::format("Corrected scan: %1% %2%") % logTextOf(position) %
         (stable ? "Stable" : "Unstable"))
            .str(),
        "correctedScanReceived");
    // Null scans are dropped before any locking.
    if (position.isNull()) {
        return;
    }
    try {
        boost::lock_guard<boost::mutex> lock(inputMutex_);
        // Without a record (before the first game, during a set-up, or after a game-core change),
        // scans are dropped.
        if (inputGameData_.isNull()) {
            return;
        }
        // A scan of another game core ends in the catch below: it is logged at level 1 and the
        // record stays unchanged.
        if (position.getGameCore() != std::as_const(inputGameData_)->getGameCore()) {
            throw ApplicationException(
                "ReconstructorConnection::correctedScanReceived : game core different!");
        }
        inputGameData_->appendScanEvent(position, stable);
        markInputChanged();
    } catch (const ApplicationException& e) {
        log(1,
            (boost::format(
                 "ReconstructorConnection::correctedScanReceived : encountered exception: %1%") %
             e.getMessage())
                .str(),
            "Error");
    }
}

void ReconstructorConnection::correctedClockReceived(const base::ClockData& clockData) {
    log(4, "Corrected clock: " + clockData.toString(), "correctedClockReceived");
    // Clock readings without a valid clock are dropped, and inputChanged_ stays as it was.
    if (!clockData.hasValidClock()) {
        return;
    }
    boost::lock_guard<boost::mutex> lock(inputMutex_);
    if (inputGameData_.isNotNull()) {
        inputGameData_->appendClockEvent(clockData);
        markInputChanged();
    }
}

void ReconstructorConnection::setGameDataSettings(const base::GameDataSettings& settings) {
    log(4, "Setting gameDataSettings to " + settings.toString(), "setGameDataSettings");
    boost::lock_guard<boost::mutex> lock(inputMutex_);
    // The settings are kept even without a record, and startNewGame uses them for the next one.
    gameDataSettings_ = settings;
    if (inputGameData_.isNotNull()) {
        inputGameData_->setSettings(settings);
        markInputChanged();
    }
}

// The argument is not used; the record is dropped until the next startNewGame, and a running
// worker wakes, sees null and skips it.
void ReconstructorConnection::gameCoreChanged(base::GameCoreRefHandle) {
    boost::lock_guard<boost::mutex> lock(inputMutex_);
    inputGameData_ = GameDataValHandle();
    markInputChanged();
}

// The flag keeps a change from being lost while the worker is busy in the chain. Several changes
// before the next wait collapse into one pass: three scans during a chain run give a single pass
// over the record holding all three.
void ReconstructorConnection::markInputChanged() {
    inputChanged_ = true;
    inputChangedCondition_.notify_all();
}

void ReconstructorConnection::startWorker() {
    // A worker that outlived its timed join must be gone before another one runs the chain.
    while (workerThread_.joinable()) {
        log(3, "Reconstructor worker thread still joinable, stopping it first.", "startWorker");
        stopWorker();
    }
    // The thread runs run() on this object, which the destructor's unbounded join keeps alive for
    // as long as the thread runs.
    workerThread_ = boost::thread(&ReconstructorConnection::run, this);
}

void ReconstructorConnection::stopWorker() {
    if (!workerThread_.joinable()) {
        return;
    }
    workerThread_.interrupt();
    log(4, "Reconstructor worker thread interrupted, waiting to join (max 500ms)... Joinable",
        "stopWorker");
    // When the join times out, workerThread_ stays joinable; startWorker and the destructor rely
    // on that.
    const bool joined = workerThread_.timed_join(kJoinTimeout);
    log(3,
        std::string("Joined with worker thread; ") + (joined ? "Normal exit." : "Abnormal exit!"),
        "stopWorker");
}

void ReconstructorConnection::run() {
    // Nothing may leave the thread's body: an escaping exception would end the process.
    try {
        // A normal stop arrives as boost::thread_interrupted. Any other exception posts an
        // inactive status through reportCrash, and no worker runs again until the next
        // startNewGame.
        runLoop();
    } catch (const boost::thread_interrupted&) {
        log(3, "Worker thread interrupted", "run");
    } catch (const ApplicationException& e) {
        reportCrash("Reconstructor worker thread caught ApplicationException: " + e.getMessage());
    } catch (const std::exception& e) {
        reportCrash(std::string("Reconstructor worker thread caught exception: ") + e.what());
    } catch (...) {
        reportCrash("Reconstructor worker thread caught an unknown exception");
    }
    log(3, "Worker thread exited", "run");
}

void ReconstructorConnection::runLoop() {
    log(3, "Worker thread started", "run");
    // An active status is posted each time a worker starts.
    sink_(new wxtools::ReconstructorStatusEvent(
        id_, reconstructor::ReconstructorStatus(true, "Reconstructor active")));
    // The loop ends only by an exception, most often the interruption raised at the waits below.
    for (;;) {
        processInput(waitAndGetInputGameData());
    }
}

void ReconstructorConnection::reportCrash(const std::string& text) {
    log(1, text, "Error");
    sink_(new wxtools::ReconstructorStatusEvent(id_,
                                                reconstructor::ReconstructorStatus(false, text)));
}

GameDataValHandle ReconstructorConnection::waitAndGetInputGameData() {
    boost::unique_lock<boost::mutex> lock(inputMutex_);
    // The explicit check and boost's condition wait are both interruption points, so an interrupt
    // ends an idle worker at once. The chain itself runs unlocked, so an interrupt during
    // processing takes effect there only at an interruption point inside the chain, or else at the
    // next wait.
    boost::this_thread::interruption_point();
    while (!inputChanged_) {
        log(4, "Waiting for inputChangedCondition_ and inputChanged_...", "wait");
        inputChangedCondition_.wait(lock);
    }
    log(5, "Finished waiting for inputChangedCondition_/inputChanged_, returning inputGameData_.",
        "wait");
    // The flag is cleared under the same lock that reads the handle, so a change made after this
    // return sets it again for the next pass.
    inputChanged_ = false;
    return inputGameData_;
}

void ReconstructorConnection::processInput(const GameDataValHandle& input) {
    // A null record means no game, a set-up or a core change; the chain is not run and the hub is
    // not told.
    if (input.isNull()) {
        log(4, "gameData is null, skipping.", "processInput");
        return;
    }
    log(4, "Feeding gameData input (non-null) to reconstructor.", "processInput");
    chain_.process(input);
}

void ReconstructorConnection::sendNullKey() {
    log(3, "Sending null key to Heart", "sendNullKey");
    sink_(new wxtools::PositionEvent(id_, PositionValHandle(), true));
}

void ReconstructorConnection::notifyStartSetupStatus() {
    sink_(new wxtools::ReconstructorStatusEvent(
        id_, reconstructor::ReconstructorStatus(true, "Start Setup")));
}
