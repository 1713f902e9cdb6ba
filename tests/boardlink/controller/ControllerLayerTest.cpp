/*
 * Tests the ControllerLayer base on its own: start and stop, the bounded two-step join, exceptions
 * from the worker, repeated cancellation, the clearBoards guard and the operations the base does
 * not support. SleepingController supplies a minimal worker. Its run loops in sleep passes until
 * cancellation and notes any interruption. It then clears the running flag itself, so isRunning
 * reflects when the worker really ended. Most checks read exact log texts through a LogCapture at
 * a level set by LevelGuard.
 */
#include "boardlink/controller/ControllerLayer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "boardlink/board/RecordingEbListener.h"
#include "support/LogCapture.h"

namespace zanthmerlow::tolven {
namespace {

using std::chrono::milliseconds;
using testsupport::LogCapture;

// A worker that sleeps in passes of a given length until cancelled; an interruption ends it at
// once unless it is told to finish its pass first.
class SleepingController : public ControllerLayer {
public:
    // With finishPass set, each pass sleeps with interruption disabled, so an interrupt from
    // stop() cannot cut the pass short.
    explicit SleepingController(milliseconds pass, bool finishPass = false)
        : pass_(pass), finishPass_(finishPass) {}
    // stop() may give up on a slow worker, so joinWorker makes destruction wait until run has
    // really returned before members go away.
    ~SleepingController() override {
        stop();
        joinWorker();
    }

    std::string getPortText() const override { return "none"; }
    std::string toString() const override { return "SleepingController"; }
    // Interruption can only strike inside the boost sleep, which throws thread_interrupted. The
    // loop ends either way, and clearRunning is reached on both paths.
    void run() override {
        try {
            while (!isCancellationPending()) {
                sleepOnePass();
            }
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
        clearRunning();
    }
    void attach(const HardwareEboardRefHandle& board) { eboards_.push_back(board); }
    // Starts the worker and returns once it sleeps.
    void startAndWaitForSleep() {
        // Polls every millisecond until the worker has started its first pass, so a following stop
        // meets a worker already asleep.
        start();
        while (!sleeping) {
            boost::this_thread::sleep(boost::posix_time::milliseconds(1));
        }
    }

    std::atomic<bool> sleeping{false};
    std::atomic<bool> interrupted{false};

private:
    void sleepOnePass() {
        const boost::posix_time::milliseconds pass(pass_.count());
        // Set before the sleep so that startAndWaitForSleep can return just as the worker enters
        // it.
        sleeping = true;
        if (finishPass_) {
            // While this guard lives, interruption requests stay pending instead of throwing from
            // the sleep.
            boost::this_thread::disable_interruption finishFirst;
            boost::this_thread::sleep(pass);
        } else {
            boost::this_thread::sleep(pass);
        }
    }

    milliseconds pass_;
    bool finishPass_;
};

// A worker whose body throws.
class FailingController : public SleepingController {
public:
    // The pass length is never used, because run is replaced.
    FailingController() : SleepingController(milliseconds(1)) {}
    ~FailingController() override { joinWorker(); }
    // The exception leaves run; the base must catch it, log it and treat the worker as ended, as
    // the exception test expects.
    void run() override { throw base::ApplicationException("FailingController::run : broken"); }
};

long long millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// Whether the records with these texts appear in this order (each once at least).
bool inOrder(const LogCapture& capture, const std::vector<std::string>& texts) {
    // Greedy match of the texts as a subsequence of the records. With texts A, B, the records A,
    // X, B give true. B, A gives false, since no B follows the A.
    std::size_t next = 0;
    for (const auto& record : capture.records()) {
        if (next < texts.size() && record.msgText == texts[next]) {
            ++next;
        }
    }
    return next == texts.size();
}

TEST(ControllerLayerTest, IsRunningAtOnceAndCannotStartTwice) {
    SleepingController controller(milliseconds(5));
    EXPECT_FALSE(controller.isRunning());
    // start() marks the controller running before returning, so the check does not race the
    // worker.
    controller.start();
    EXPECT_TRUE(controller.isRunning());
    try {
        controller.start();
        FAIL() << "second start accepted";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(e.getMessage(), "ControllerLayer::start(): ControllerLayer is already running!");
    }
    controller.stop();
    EXPECT_FALSE(controller.isRunning());
}

TEST(ControllerLayerTest, StartsAgainAfterAStop) {
    SleepingController controller(milliseconds(5));
    for (int round = 0; round < 3; ++round) {
        controller.start();
        controller.stop();
        EXPECT_FALSE(controller.isRunning()) << "round " << round;
    }
}

// Stopping a controller that never ran must not throw; it logs one skip record with this exact
// sender and type.
TEST(ControllerLayerTest, StopOfAControllerNeverStartedOnlyLogs) {
    const base::LevelGuard level(4);
    const LogCapture capture;
    SleepingController controller(milliseconds(5));
    controller.stop();
    const auto records = capture.recordsWithText("ControllerLayer worker thread already stopped!");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].senderId, "69");
    EXPECT_EQ(records[0].msgTypeName, "Skip");
}

// A 5 ms pass ends inside the first 200 ms join, so no interruption message appears and the worker
// never sees an interrupt.
TEST(ControllerLayerTest, AShortPassIsJoinedAtTheFirstAttempt) {
    const base::LevelGuard level(4);
    const LogCapture capture;
    SleepingController controller(milliseconds(5));
    controller.start();
    controller.stop();
    EXPECT_TRUE(inOrder(capture, {"Starting ControllerLayer",
                                  "Cancellation requested, waiting to join worker thread (max "
                                  "200ms)...",
                                  "Joined worker thread normally."}));
    EXPECT_TRUE(
        capture
            .recordsWithText("First join attempt failed! Now interrupting waiting another 200ms...")
            .empty());
    EXPECT_FALSE(controller.interrupted);
}

// A 60 s pass outlasts the first join. The interrupt cuts the sleep, and the second join succeeds
// well under the 5 s bound.
TEST(ControllerLayerTest, ALongWaitIsInterruptedAfterTheFirstJoinFails) {
    const base::LevelGuard level(4);
    const LogCapture capture;
    SleepingController controller(milliseconds(60000));
    controller.startAndWaitForSleep();
    const auto start = std::chrono::steady_clock::now();
    controller.stop();
    EXPECT_LT(millisSince(start), 5000);
    EXPECT_TRUE(
        inOrder(capture, {"First join attempt failed! Now interrupting waiting another 200ms...",
                          "Joined worker thread normally."}));
    EXPECT_TRUE(controller.interrupted);
    EXPECT_FALSE(controller.isRunning());
}

TEST(ControllerLayerTest, StopGivesUpOnAWorkerThatIsSlowToEndAndTheDestructorWaitsForIt) {
    const base::LevelGuard level(4);
    const LogCapture capture;
    // A 1 s uninterruptible pass outlasts both 200 ms joins, so stop() logs the timeout once and
    // returns while the worker still sleeps.
    auto controller = std::make_unique<SleepingController>(milliseconds(1000), true);
    controller->startAndWaitForSleep();
    controller->stop();
    EXPECT_EQ(
        capture.recordsWithText("Join instruction timed out; worker thread still running!").size(),
        1u);
    EXPECT_TRUE(controller->isRunning());  // the worker clears it on its way out
    controller.reset();                    // waits for the worker; sanitizers see any overrun
}

TEST(ControllerLayerTest, NothingEscapesTheWorkerAndAFailedWorkerCountsAsEnded) {
    const base::LevelGuard level(1);
    const LogCapture capture;
    FailingController controller;
    controller.start();
    // Polls for up to 500 × 10 ms = 5 s for the failed worker to count as ended.
    for (int i = 0; i < 500 && controller.isRunning(); ++i) {
        boost::this_thread::sleep(boost::posix_time::milliseconds(10));
    }
    EXPECT_FALSE(controller.isRunning());
    EXPECT_EQ(
        capture.recordsWithText("Worker ended by an exception: FailingController::run : broken")
            .size(),
        1u);
    // A worker that ended by an exception must leave the controller able to start again.
    controller.start();  // and it may be started again
}

TEST(ControllerLayerTest, CancellationRequestedTwiceWarnsOnce) {
    const base::LevelGuard level(1);
    const LogCapture capture;
    SleepingController controller(milliseconds(5));
    // On a stopped controller the request is ignored, so nothing is pending.
    controller.requestCancellation();  // not running: nothing happens
    EXPECT_FALSE(controller.isCancellationPending());
    controller.start();
    controller.requestCancellation();
    // The repeated request on a running controller must log exactly one warning with this type.
    controller.requestCancellation();
    const auto records = capture.recordsWithText("Warning: cancellation already requested!");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].msgTypeName, "Already requested");
}

TEST(ControllerLayerTest, ClearBoardsRefusesBoardsThatStillHaveListeners) {
    SleepingController controller(milliseconds(5));
    ControllerLayer::HardwareEboardRefHandle board(
        new HardwareEboard(1, boost::posix_time::milliseconds(500), false));
    controller.attach(board);
    RecordingEbListener listener;
    board->addListener(&listener);
    try {
        // Clearing must throw while any board still has a listener, and must leave the board list
        // untouched.
        controller.clearBoards();
        FAIL() << "boards with listeners cleared";
    } catch (const base::ApplicationException& e) {
        EXPECT_EQ(e.getMessage(),
                  "ControllerLayer::clearBoards(): a board has one or more listeners!Please "
                  "detach all listeners before calling clearBoards().");
    }
    EXPECT_EQ(controller.getEboards().size(), 1u);
    board->removeListener(&listener);
    controller.clearBoards();
    EXPECT_TRUE(controller.getEboards().empty());
}

struct UnsupportedCase {
    std::function<void(ControllerLayer&)> call;
    std::string text;
};

TEST(ControllerLayerTest, BaseOperationsAreNotSupported) {
    const boost::posix_time::milliseconds time(100);
    const std::vector<UnsupportedCase> cases = {
        {[](ControllerLayer& c) { c.detectEboards(); },
         "ControllerLayer::detectEboards : operation not supported!"},
        {[](ControllerLayer& c) { c.getEeDataList(); },
         "ControllerLayer::getEeDataList : operation not supported!"},
        {[](ControllerLayer& c) { c.setPortDescriptor(PortDescriptor("COM1", "", 0)); },
         "ControllerLayer::setPortDescriptor : operation not supported!"},
        {[&](ControllerLayer& c) { c.setStableTime(time); },
         "ControllerLayer::setStableTime : operation not supported!"},
        {[&](ControllerLayer& c) { c.displayClockMessage("HELLO", time, 2); },
         "ControllerLayer::displayClockMessage(...,...) : operation not supported!"},
        {[](ControllerLayer& c) { c.clearDisplay(); },
         "ControllerLayer::clearDisplay : operation not supported!"},
        {[&](ControllerLayer& c) {
             c.displaySetNRun(SetNRun(time, time, false, false, true, true));
         },
         "ControllerLayer::displaySetNRun : operation not supported!"},
        {[](ControllerLayer& c) { c.displayLeds(LedLumira(1, 2, 3)); },
         "ControllerLayer::displayLeds : operation not supported!"},
        {[&](ControllerLayer& c) { c.playClockBeep(time); },
         "ControllerLayer::playClockBeep : operation not supported!"},
    };
    SleepingController controller(milliseconds(5));
    // The base class reports itself as not robust.
    EXPECT_FALSE(controller.isRobust());
    for (const UnsupportedCase& c : cases) {
        try {
            c.call(controller);
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const base::NotSupportedException& e) {
            // Each operation must throw NotSupportedException with its own exact text.
            EXPECT_EQ(e.getMessage(), c.text);
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::tolven
