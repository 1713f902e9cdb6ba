#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/GameDataListValHandle.h"
#include "base/GameDataValHandle.h"
#include "base/Listener.h"
#include "base/Observable.h"

namespace zanthmerlow::base {

// Collects the versions of the game records that the reconstruction produces into one game list
// keyed by game id, and hands a copy of the whole list to its listeners after every change, on a
// worker thread of its own (the game-list builder). Updates that arrive while the listeners run
// are merged into one notification.
// Threading: updated() may come from any thread; the listeners are called on the builder thread,
// outside mutex_. start, stop and the destructor belong to one owning thread. The destructor
// waits until the builder has ended, so nothing the builder uses is freed under it.
class GameDataListMaker : public Listener<GameDataValHandle>,
                          public Listener<GameDataListValHandle>,
                          public Observable<Listener<GameDataListValHandle>> {
public:
    GameDataListMaker();
    GameDataListMaker(const GameDataListMaker&) = delete;
    GameDataListMaker& operator=(const GameDataListMaker&) = delete;
    ~GameDataListMaker() override;

    void start();
    // Asks the builder to end and waits up to one second for it; after a time-out the builder
    // counts as running until a later stop or the destructor has joined it.
    void stop();

    // Stores the game under its id.
    void updated(GameDataValHandle game) override;
    // Stores every game of the list under its id.
    void updated(GameDataListValHandle list) override;

private:
    void run();
    void runLoop();
    // The next list to hand over, or an empty handle once a stop is asked for.
    GameDataListValHandle waitForChange();
    // Call with mutex_ held.
    void markPending();

    // Guards list_, pending_, stopRequested_ and workerEnded_; held only to copy the list or
    // change them, never while listeners run.
    std::mutex mutex_;
    // Signalled when pending_ or stopRequested_ becomes true and when the builder ends.
    std::condition_variable changed_;
    GameDataListValHandle list_;
    bool pending_ = true;
    bool stopRequested_ = false;
    bool workerEnded_ = false;
    // Joinable from start until a stop or the destructor has joined it.
    std::thread worker_;
};

}  // namespace zanthmerlow::base
