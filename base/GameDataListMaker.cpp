/*
 * Runs the game-list builder. updated() calls from any thread merge games into list_ under mutex_
 * and set pending_; the builder thread from start() waits in waitForChange, takes a handle copy of
 * the list and hands it to the listeners through notify. stop sets stopRequested_, which
 * waitForChange checks before pending_, and waits for run to set workerEnded_ as its last step.
 * Because pending_ starts true, the first wait hands over the list at once, carrying the creation
 * note.
 */
#include "base/GameDataListMaker.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/GameDataList.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {

constexpr int SENDER_ID = 73;
const char* const SENDER_NAME = "GameDataListMaker";
const char* const RUN_SENDER_NAME = "GameDataListMaker::run()";
constexpr int CREATED_NOTE = 1011;

void logRunError(const std::string& message) {
    SimpleLog::writeAlways(
        LogMessage(str(boost::format("Error in GameDataListMaker::run : %1%") % message), SENDER_ID,
                   "GameDataListMaker::run", 78, "Error"));
}

}  // namespace

GameDataListMaker::GameDataListMaker() : list_(new GameDataList()) {
    SimpleLog::writeLevel2(
        LogMessage("GameDataListMaker created", SENDER_ID, SENDER_NAME, 10, "Constructor"));
}

GameDataListMaker::~GameDataListMaker() {
    // Checked first because stop throws when no builder is joinable.
    if (worker_.joinable()) {
        stop();
        // A stop that timed out left the builder running; it must end before its members go.
        if (worker_.joinable()) {
            worker_.join();
        }
    }
    SimpleLog::writeLevel2(
        LogMessage("GameDataListMaker freed", SENDER_ID, SENDER_NAME, 11, "Destructor"));
}

void GameDataListMaker::start() {
    // Still true after a stop that timed out, so a second builder never starts over an unjoined
    // one.
    if (worker_.joinable()) {
        throw ApplicationException("GameDataListMaker::start() : already running!");
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Reset before the thread starts, so a flag left from an earlier run cannot end the new
        // builder at once.
        stopRequested_ = false;
        workerEnded_ = false;
    }
    worker_ = std::thread(&GameDataListMaker::run, this);
}

void GameDataListMaker::stop() {
    if (!worker_.joinable()) {
        throw ApplicationException("GameDataListMaker::stop() : already stopped!");
    }
    std::unique_lock<std::mutex> lock(mutex_);
    stopRequested_ = true;
    changed_.notify_all();
    // The predicate covers spurious wake-ups and a builder that had already ended before the wait
    // began.
    if (!changed_.wait_for(lock, std::chrono::seconds(1), [this] { return workerEnded_; })) {
        lock.unlock();
        SimpleLog::writeLevel3(
            LogMessage("GameDataListMaker::stop : timed_join timed out, worker thread not stopped!",
                       0, "", 0, ""));
        return;
    }
    // The join runs with mutex_ released, so the builder's final lock in run can complete.
    lock.unlock();
    worker_.join();
}

void GameDataListMaker::updated(GameDataValHandle game) {
    SimpleLog::writeLevel4(
        LogMessage(str(boost::format("GameDataListMaker received an update; gameData id: %1%") %
                       game->getGameId()),
                   SENDER_ID, SENDER_NAME, 13, "updated"));
    // The log call above runs before locking, so it does not lengthen the time mutex_ is held.
    std::lock_guard<std::mutex> lock(mutex_);
    list_->setGameData(game->getGameId(), game);
    markPending();
}

void GameDataListMaker::updated(GameDataListValHandle list) {
    SimpleLog::writeLevel4(LogMessage(
        str(boost::format("GameDataListMaker received an update; gameDataList count: %1%") %
            list->getGames().size()),
        SENDER_ID, SENDER_NAME, 13, "updated"));
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, game] : list->getGames()) {
        list_->setGameData(id, game);
    }
    markPending();
}

void GameDataListMaker::markPending() {
    // Only the change from false to true signals; further updates before the builder wakes just
    // change list_ and share that one notification.
    if (!pending_) {
        pending_ = true;
        changed_.notify_all();
    }
}

// The builder thread's entry: nothing may escape it, since an exception leaving a thread ends
// the whole process.
void GameDataListMaker::run() {
    SimpleLog::writeLevel2(LogMessage("Run started", SENDER_ID, RUN_SENDER_NAME, 50, "Entry"));
    try {
        runLoop();
    } catch (const std::exception& e) {
        logRunError(e.what());
    } catch (...) {
        logRunError("unknown exception");
    }
    SimpleLog::writeLevel2(LogMessage("Run finished", SENDER_ID, RUN_SENDER_NAME, 51, "Exit"));
    std::lock_guard<std::mutex> lock(mutex_);
    // Set last, under the lock, so stop sees it only after all of the builder's work and logging
    // are done.
    workerEnded_ = true;
    changed_.notify_all();
}

void GameDataListMaker::runLoop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Locked because updated() may already be changing list_ from another thread.
        list_->addNote(Note(CREATED_NOTE, "Created by GameDataListMaker"));
    }
    for (GameDataListValHandle list = waitForChange(); list.isNotNull(); list = waitForChange()) {
        // Called without mutex_, so a listener can call updated() back without deadlock; a null
        // handle from waitForChange ends the loop.
        notify(&Listener<GameDataListValHandle>::updated, list);
    }
}

GameDataListValHandle GameDataListMaker::waitForChange() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return pending_ || stopRequested_; });
    // A stop wins over a pending change, so an update arriving with the stop request is not handed
    // over.
    if (stopRequested_) {
        return GameDataListValHandle();
    }
    pending_ = false;
    // A handle copy: it shares the list until one side writes.
    return list_;
}

}  // namespace zanthmerlow::base
