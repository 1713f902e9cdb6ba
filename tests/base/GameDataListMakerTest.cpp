/*
 * Tests GameDataListMaker, which gathers game updates and hands a GameDataList to its listeners
 * from a worker thread that start launches and stop ends. RecordingListener stores each list it
 * gets under a mutex and can hold the worker inside updated. While it is held, tests pile up
 * updates to see how they are merged into the next notification. The tests cover merging, the
 * start and stop state rules, logging, the handling of listener exceptions, and a destructor that
 * waits for a worker that a bounded stop gave up on.
 */
#include "base/GameDataListMaker.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LevelGuard.h"
#include "ThrowsWithText.h"
#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/GameDataList.h"
#include "support/ChessRecordFixture.h"
#include "support/LogCapture.h"
#include "support/Patience.h"
#include "support/RecordBuilder.h"

namespace zanthmerlow::base {
namespace {

using recordbuilder::RecordBuilder;
using testsupport::LogCapture;

// The exact log text of a stop whose bounded wait expired; the destructor test polls for it before
// releasing the listener.
const char* const kStopTimedOut =
    "GameDataListMaker::stop : timed_join timed out, worker thread not stopped!";

// Records the lists it receives. While held, every call waits inside the listener until it is
// released, as a slow listener would.
class RecordingListener : public Listener<GameDataListValHandle> {
public:
    // Runs on the maker's worker thread. The wait releases the mutex, so hold, release, waitFor
    // and the accessors can run while the worker is parked here.
    void updated(GameDataListValHandle list) override {
        std::unique_lock<std::mutex> lock(mutex_);
        lists_.push_back(list);
        // Wakes waitFor before waiting, so a test sees the list arrive even while the listener is
        // held.
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        // Counts only the calls that got past the hold.
        ++finished_;
        changed_.notify_all();
        if (reaction_) {
            reaction_();
        }
    }

    // Waits until n lists have arrived.
    bool waitFor(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate form returns false if kPatience runs out with fewer than n lists, so a
        // test's ASSERT fails instead of hanging.
        return changed_.wait_for(lock, testsupport::kPatience,
                                 [&] { return lists_.size() >= n; });
    }
    std::vector<std::size_t> gameCounts() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::size_t> counts;
        for (const GameDataListValHandle& list : lists_) {
            counts.push_back(list->getGames().size());
        }
        return counts;
    }
    // Only valid once at least one list has arrived, for example after waitFor(1) succeeded.
    GameDataListValHandle last() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lists_.back();
    }
    void hold() { setHeld(true); }
    void release() { setHeld(false); }
    int finished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }
    // Runs after each call, outside any wait; set before the maker starts.
    void setReaction(std::function<void()> reaction) { reaction_ = std::move(reaction); }

private:
    void setHeld(bool held) {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = held;
        changed_.notify_all();
    }

    // Guards lists_, held_ and finished_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<GameDataListValHandle> lists_;
    bool held_ = false;
    int finished_ = 0;
    std::function<void()> reaction_;
};

class GameDataListMakerTest : public ::testing::Test {
protected:
    GameDataValHandle game(int id, const std::vector<std::string>& moves) {
        return RecordBuilder(core_, id).play(moves).game();
    }

    // Declared before listener_, so it is destroyed after it.
    GameCoreRefHandle core_ = chessrecord::chessCore();
    // Declared before the maker, so the maker has stopped before it goes.
    RecordingListener listener_;
};

TEST_F(GameDataListMakerTest, FirstPassNotifiesAtOnceWithTheCreatedNote) {
    GameDataListMaker maker;
    maker.addListener(&listener_);
    maker.start();

    // The first list comes without any update: it is empty and carries the 1011 note.
    ASSERT_TRUE(listener_.waitFor(1));
    GameDataListValHandle list = listener_.last();
    EXPECT_TRUE(list->getGames().empty());
    EXPECT_NE(
        list->toText(NotatorOptions(), "", "", "").find("% 1011 Created by GameDataListMaker\n"),
        std::string::npos);
    maker.stop();
}

TEST_F(GameDataListMakerTest, UpdatesDuringANotificationAreMergedIntoOne) {
    GameDataListMaker maker;
    maker.addListener(&listener_);
    listener_.hold();
    maker.start();
    ASSERT_TRUE(listener_.waitFor(1));

    // The worker is still held inside the first notification, so these three updates collect. Game
    // 1's second update replaces its first, so the next list holds 2 games, and game 3 then makes
    // a third list of 3 games: counts 0, 2, 3.
    maker.updated(game(1, {"e4"}));
    maker.updated(game(2, {"d4"}));
    maker.updated(game(1, {"e4", "e5"}));
    listener_.release();
    ASSERT_TRUE(listener_.waitFor(2));
    maker.updated(game(3, {"c4"}));
    ASSERT_TRUE(listener_.waitFor(3));

    EXPECT_EQ(listener_.gameCounts(), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(listener_.last()->getGames().at(1)->countDefinitiveMoves(), 2);
    maker.stop();
}

TEST_F(GameDataListMakerTest, ListUpdateStoresEveryGameUnderItsId) {
    GameDataListMaker maker;
    // Updates sent before start are kept. The list update stores each of its games by id, so id 4
    // becomes the two-move game and id 6 is added, for 2 games in all.
    maker.updated(game(4, {"e4"}));
    GameDataListValHandle update(new GameDataList());
    update->setGameData(4, game(4, {"d4", "d5"}));
    update->setGameData(6, game(6, {"c4"}));
    maker.updated(update);
    maker.addListener(&listener_);
    maker.start();

    ASSERT_TRUE(listener_.waitFor(1));
    const GameDataListValHandle list = listener_.last();
    ASSERT_EQ(list->getGames().size(), 2u);
    EXPECT_EQ(list->getGames().at(4)->countDefinitiveMoves(), 2);
    maker.stop();
}

TEST_F(GameDataListMakerTest, StartAndStopRefuseTheWrongState) {
    GameDataListMaker maker;
    // stop before any start and a second start both throw; after a proper stop, stop throws again.
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { maker.stop(); }, "GameDataListMaker::stop() : already stopped!"));
    maker.start();
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { maker.start(); }, "GameDataListMaker::start() : already running!"));
    maker.stop();
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { maker.stop(); }, "GameDataListMaker::stop() : already stopped!"));
}

TEST_F(GameDataListMakerTest, StoppedMakerKeepsUpdatesAndNotifiesThemAfterARestart) {
    GameDataListMaker maker;
    maker.addListener(&listener_);
    maker.start();
    ASSERT_TRUE(listener_.waitFor(1));
    maker.stop();

    // An update that arrives while the maker is stopped is kept and shows up in the first list
    // after the restart, giving counts 0 then 1.
    maker.updated(game(8, {"e4"}));
    maker.start();

    ASSERT_TRUE(listener_.waitFor(2));
    EXPECT_EQ(listener_.gameCounts(), (std::vector<std::size_t>{0, 1}));
    maker.stop();
}

TEST_F(GameDataListMakerTest, LogsItsLifeAndItsRun) {
    const LevelGuard level(2);
    const LogCapture capture;
    {
        GameDataListMaker maker;
        maker.start();
        maker.stop();
    }
    for (const char* text :
         {"GameDataListMaker created", "Run started", "Run finished", "GameDataListMaker freed"}) {
        EXPECT_EQ(capture.recordsWithText(text).size(), 1u) << text;
    }
    // The run's entry record has sender id 73, the run method as sender name, and the Entry type.
    const testsupport::LogLine started = capture.recordsWithText("Run started").at(0);
    EXPECT_EQ(started.senderId, "73");
    EXPECT_EQ(started.senderName, "GameDataListMaker::run()");
    EXPECT_EQ(started.msgTypeName, "Entry");
}

// Whatever a listener throws ends the builder with a log record; nothing escapes the thread.
TEST_F(GameDataListMakerTest, ListenerExceptionsEndTheBuilderAndAreLogged) {
    const std::vector<std::pair<std::function<void()>, std::string>> failures = {
        {[] { throw ApplicationException("listener failed"); }, "listener failed"},
        {[] { throw std::runtime_error("listener broke"); }, "listener broke"},
        {[] { throw 42; }, "unknown exception"},
    };
    // Each case gets a new listener, capture and maker, so each expects exactly one error record.
    // A thrown int is logged as "unknown exception".
    for (const auto& [failure, message] : failures) {
        RecordingListener listener;
        listener.setReaction(failure);
        const LogCapture capture;
        GameDataListMaker maker;
        maker.addListener(&listener);
        maker.start();
        ASSERT_TRUE(listener.waitFor(1));
        maker.stop();

        const auto errors = capture.recordsWithText("Error in GameDataListMaker::run : " + message);
        ASSERT_EQ(errors.size(), 1u) << message;
        EXPECT_EQ(errors[0].senderName, "GameDataListMaker::run");
        EXPECT_EQ(errors[0].msgTypeId, "78");
    }
}

// A builder busy in a listener outlives the bounded stop; the destructor still waits for it,
// so the listener is never called on a freed maker.
TEST_F(GameDataListMakerTest, DestructorWaitsForABuilderThatOutlivesTheStop) {
    const LevelGuard level(3);
    const LogCapture capture;
    auto maker = std::make_unique<GameDataListMaker>();
    maker->addListener(&listener_);
    // Holding the listener keeps the worker inside updated, which makes the bounded stop in the
    // destructor time out.
    listener_.hold();
    maker->start();
    ASSERT_TRUE(listener_.waitFor(1));

    // Released only once the bounded stop has given up on it.
    std::thread releaser([this, &capture] {
        testsupport::eventually([&] { return !capture.recordsWithText(kStopTimedOut).empty(); });
        listener_.release();
    });
    // Runs the destructor on this thread. It returns only after the worker leaves updated, which
    // needs the releaser's release.
    maker.reset();
    releaser.join();

    // The held call completed exactly once, and the timed-out stop was logged only once.
    EXPECT_EQ(listener_.finished(), 1);
    EXPECT_EQ(capture.recordsWithText(kStopTimedOut).size(), 1u);
}

}  // namespace
}  // namespace zanthmerlow::base
