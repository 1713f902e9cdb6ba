#pragma once

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include "base/ClockData.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameDataListMaker.h"
#include "base/GameDataSettings.h"
#include "base/GameDataValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"
#include "plugin/reconstruction/GameDataListSender.h"
#include "plugin/reconstruction/ReconstructorChangesListener.h"
#include "reconstructor/ReconstructionChain.h"

// The reconstruction's face towards the hub: keeps the input record of the current game (the
// corrected scans and clock readings since the last new game) and runs the reconstruction chain
// on a worker thread of its own whenever that input changes. Results reach the hub only as
// events, through the sink.
// Threading: every public operation, construction and destruction on the hub's thread; the
// worker runs the chain and its listeners; the game-list builder has a thread of its own.
class ReconstructorConnection {
public:
    // Events go to the sink; the hub's unless a test gives its own.
    explicit ReconstructorConnection(EventSink sink = &postToHub);
    // Ends the worker and then the game-list builder, each until its thread is gone, before
    // the chain is freed.
    virtual ~ReconstructorConnection();
    ReconstructorConnection(const ReconstructorConnection&) = delete;
    ReconstructorConnection& operator=(const ReconstructorConnection&) = delete;

    // A new game (or the end of a set-up) from this position; restarts the worker.
    void startNewGame(zanthmerlow::base::PositionValHandle position, bool isSetup);
    // The player sets up a position: no input until the set-up ends, and no worker.
    void notifyStartSetup();
    // Never throws: a scan of another game is logged and dropped.
    void correctedScanReceived(zanthmerlow::base::PositionValHandle position, bool stable);
    void correctedClockReceived(const zanthmerlow::base::ClockData& clockData);
    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);
    void gameCoreChanged(zanthmerlow::base::GameCoreRefHandle core);

private:
    void run();
    void runLoop();
    void startWorker();
    // Interrupts the worker and joins it for at most 500 ms; it may still run afterwards.
    void stopWorker();
    zanthmerlow::base::GameDataValHandle waitAndGetInputGameData();
    void processInput(const zanthmerlow::base::GameDataValHandle& input);
    void sendNullKey();
    void notifyStartSetupStatus();
    void reportCrash(const std::string& text);
    // Call with inputMutex_ held.
    void markInputChanged();

    const int id_;
    EventSink sink_;
    // Guards gameDataSettings_, inputGameData_ and inputChanged_; held only for the hand-off,
    // never while the chain runs.
    boost::mutex inputMutex_;
    zanthmerlow::base::GameDataSettings gameDataSettings_;
    zanthmerlow::base::GameDataValHandle inputGameData_;
    bool inputChanged_ = true;
    boost::condition_variable inputChangedCondition_;
    ReconstructorChangesListener changesListener_;
    zanthmerlow::base::GameDataListMaker gameDataListMaker_;
    GameDataListSender gameDataListSender_;
    zanthmerlow::reconstructor::ReconstructionChain chain_;
    // Joinable from startWorker until a stop has seen it end.
    boost::thread workerThread_;
};
