#pragma once

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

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
    // Interrupts the builder and waits up to one second for it; after a time-out the builder
    // counts as running until a later stop or the destructor has joined it.
    void stop();

    // Stores the game under its id.
    void updated(GameDataValHandle game) override;
    // Stores every game of the list under its id.
    void updated(GameDataListValHandle list) override;

private:
    void run();
    void runLoop();
    // Call with mutex_ held.
    void markPending();

    // Guards list_ and pending_; held only to copy the list or change them, never while
    // listeners run.
    boost::mutex mutex_;
    // Signalled when pending_ becomes true.
    boost::condition_variable changed_;
    GameDataListValHandle list_;
    bool pending_ = true;
    // Joinable from start until a stop or the destructor has joined it.
    boost::thread worker_;
};

}  // namespace zanthmerlow::base
