/*
 * Drives the fixture's controller against simulated boards and checks that the link recovers from
 * hang-ups, line faults, a port change and stops. Many tests set a recorder hook that holds the
 * worker at a chosen listener call in the fixture's Gate. While it is held, the test changes the
 * far side of the link, then opens the gate and checks the recorded event order. A LogCapture lets
 * a test wait for log texts that the listener never sees. The last test uses a BoardLinkHarness
 * fed through a SimCommandLine script in place of the fixture.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/LevelGuard.h"
#include "boardlink/controller/ControllerFixture.h"
#include "support/BoardLinkHarness.h"
#include "support/LogCapture.h"
#include "tools/boardsim/lib/SimCommandLine.h"

namespace zanthmerlow::tolven {
namespace {

using boost::posix_time::milliseconds;
using sim::BoardSimulator;
using sim::SimStep;
using testsupport::LogCapture;

using ControllerHealingTest = ControllerFixture;

// Wall time on the steady clock, so stop() durations are measured in real milliseconds and not on
// the fixture's stepped clock.
long long millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// True once the byte layer has closed a failed port and is reporting it.
bool portClosedReported(const LogCapture& capture) {
    // Scans every captured record and stops at the first whose text contains the notice. It only
    // sees what the capture recorded at the log level the test has set.
    for (const testsupport::LogLine& record : capture.records()) {
        if (record.msgText.find("Notifying PortClosed...") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Each round hangs the simulator up and brings it back under the same link name. Connects and
// attaches are counted from the one made by startAndSettle. So round 1 waits for 2 of each, and
// after 20 rounds there are 20 detaches, 20 disconnects and 21 connects.
TEST_F(ControllerHealingTest, HealsEveryTimeTheBoardHangsUpAndComesBackOnANewTerminal) {
    startAndSettle();
    for (long round = 1; round <= 20; ++round) {
        // The kernel may hand out the same terminal number again: only the link name is stable.
        sim_.reconnect();
        wakeOnConnect(round + 1);
        ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == round + 1; }))
            << "round " << round;
    }
    EXPECT_EQ(recorder_.count("detach"), 20);
    EXPECT_EQ(recorder_.count("port:Disconnected"), 20);
    EXPECT_EQ(recorder_.count("port:Connecting succeeded"), 21);
    EXPECT_TRUE(controller().isRunning());

    settle();
    // The healed link must still carry board changes: this move has to reach the listener as code
    // 1 at column 4, row 4.
    sim_.runScript({SimStep::move(52, 36)});
    EXPECT_TRUE(eventually([&] { return lastScanCode(4, 4) == 1; }));
}

struct FaultCase {
    std::string name;
    // Causes the fault and, where the fault needs it, waits until it has had its effect.
    std::function<void()> inject;
    // Whether the link has to be rebuilt to get over the fault.
    bool reconnects;
};

// All cases run in order on one link that is never restarted, so each case starts from the state
// the previous one left.
TEST_F(ControllerHealingTest, NoiseCutRepliesAndUnknownMessagesDoNotStopTheLink) {
    const std::vector<FaultCase> cases = {
        {"noise in front of a reply",
         [this] {
             // Bytes placed before the reply; the beep must still be counted and the queue must
             // drain without a new attach, since this case has reconnects false.
             sim_.setReplyNoise({0x01, 0x55, 0x7F});
             controller().playClockBeep(milliseconds(100));
             ASSERT_TRUE(eventually([&] { return sim_.clock().beeps == 1 && isIdle(); }));
             sim_.setReplyNoise({});
         },
         false},
        {"a reply cut short",
         [this] {
             sim_.cutNextReply(2);
             controller().playClockBeep(milliseconds(200));
             // The simulator's beep count is cumulative across cases, so 2 here means this case's
             // beep arrived. Idle is not awaited because the cut reply leaves the link to rebuild.
             ASSERT_TRUE(eventually([&] { return sim_.clock().beeps == 2; }));
             nudge(sim_);  // lands on the cut packet
         },
         true},
        {"an unknown message id", [this] { sim_.sendUnknownMessage(5); }, true},
        {"a message of no known kind",
         [this] {
             sim_.sendRaw({0x80, 0x00, 0x03});
         },
         true},
    };
    startAndSettle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FaultCase& c = cases[i];
        // Read before the fault so that a reconnecting case expects exactly one more attach and a
        // non-reconnecting case none.
        const long attached = recorder_.count("attach");
        c.inject();
        if (c.reconnects) {
            ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == attached + 1; }))
                << c.name;
            // Waits until the rebuilt link is idle and has the clock version again, so the move
            // below is not checked against a link still being set up.
            settle();
        }
        EXPECT_EQ(recorder_.count("attach"), attached + (c.reconnects ? 1 : 0)) << c.name;
        // A pawn of the next file moves one square.
        const int file = static_cast<int>(i);
        sim_.runScript({SimStep::move(48 + file, 40 + file)});
        EXPECT_TRUE(eventually([&] { return lastScanCode(file, 5) == 1; })) << c.name;
    }
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(ControllerHealingTest, APortChangeMidGameMovesTheLinkToTheOtherBoard) {
    const base::LevelGuard level(5);
    const LogCapture capture;
    BoardSimulator other(simulatorOptions(dir_, "other"));
    other.setAddress(7);
    other.setSquares(BoardSimulator::chessStartPosition());
    // setPortDescriptor leads to a detach on the worker; the hook holds the worker there until the
    // gate opens.
    recorder_.setHook([&](const std::string& event) {
        if (event == "detach") {
            gate_.pass();
        }
    });
    startAndSettle();
    sim_.runScript({SimStep::move(52, 36)});
    ASSERT_TRUE(eventually([&] { return lastScanCode(4, 4) == 1; }));

    controller().setPortDescriptor(portOf(other));
    // Fails after kPatience if the worker never reaches the detach.
    ASSERT_TRUE(gate_.waitForVisitor());
    // The old board goes on talking while the worker holds the mutex: its report waits for it,
    // and the worker must not wait for that report's thread while it holds the mutex.
    sim_.runScript({SimStep::move(51, 35)});
    // The log record shows the old board's report came in while the gate was still shut.
    ASSERT_TRUE(eventually(
        [&] { return !capture.recordsWithText("Received msg: FieldUpdateSbMsg 33:00").empty(); }));
    gate_.open();

    ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == 2; }));
    const std::vector<std::string> events = recorder_.events();
    // The three events after the detach must follow it with nothing in between: the late report
    // from the old board must not slip into the sequence.
    const auto detach = std::find(events.begin(), events.end(), "detach");
    ASSERT_NE(detach, events.end());
    EXPECT_EQ(*(detach + 1), "port:Disconnected");
    EXPECT_EQ(*(detach + 2), "port:Connecting succeeded");
    EXPECT_EQ(*(detach + 3), "attach");
    EXPECT_EQ(recorder_.portStatuses().back().getPortDescriptor(), portOf(other));
    EXPECT_EQ(controller().getPortText(), other.portPath());

    settle();
    // Address 7 was set only on the other simulator, so this shows the link now talks to it.
    EXPECT_EQ(recorder_.boardStatuses().back().getAddress(), 7);
    // The other board never made the first board's move, so square (4,4) reads 0 again.
    EXPECT_EQ(lastScanCode(4, 4), 0);  // the other board's own position
    other.runScript({SimStep::move(12, 28)});
    // A move on the new board has to reach the listener.
    EXPECT_TRUE(eventually([&] { return lastScanCode(4, 3) == 7; }));
}

TEST_F(ControllerHealingTest, AClosingReportOfAStackAlreadyTakenDownIsIgnored) {
    const base::LevelGuard level(3);
    const LogCapture capture;
    BoardSimulator other(simulatorOptions(dir_, "other"));
    recorder_.setHook([&](const std::string& event) {
        if (event == "detach") {
            gate_.pass();
        }
    });
    startAndSettle();
    // A path with no port behind it, so each reopen fails while the old stack is being taken down.
    controller().setPortDescriptor(PortDescriptor(dir_.file("absent"), "", 0));
    ASSERT_TRUE(gate_.waitForVisitor());
    // Hangs up while the worker is held at the detach.
    sim_.hangUp();  // the old stack reports its port closed while it is being taken down
    ASSERT_TRUE(eventually([&] { return portClosedReported(capture); }));
    gate_.open();

    // Two or more failed opens show the worker keeps retrying after the stale close.
    ASSERT_TRUE(eventually([&] { return recorder_.count("port:Opening port failed!") >= 2; }));
    EXPECT_TRUE(controller().isRunning());
    for (const testsupport::LogLine& record : capture.records()) {
        EXPECT_NE(record.msgTypeName, "Closed, setting connectionLost_=true") << record.msgText;
        // rfind with position 0 only matches at the start, so this fails on any record whose text
        // begins with "Connection lost".
        EXPECT_EQ(record.msgText.rfind("Connection lost", 0), std::string::npos) << record.msgText;
    }
    // After the failures, pointing at a live board must still give the second attach.
    controller().setPortDescriptor(portOf(other));
    EXPECT_TRUE(eventually([&] { return recorder_.count("attach") == 2; }));
}

TEST_F(ControllerHealingTest, APortFoundClosedRightAfterAttachingMakesTheLinkReconnect) {
    const base::LevelGuard level(1);
    const LogCapture capture;
    recorder_.setHook([&](const std::string& event) {
        // The hook runs before the recorder adds the event, so the count is 0 only during the
        // first attach; later attaches pass through.
        if (event == "attach" && recorder_.count("attach") == 0) {
            gate_.pass();
        }
    });
    start();
    ASSERT_TRUE(gate_.waitForVisitor());
    sim_.reconnect();  // the update request after the attach finds the port closed
    ASSERT_TRUE(eventually([&] { return portClosedReported(capture); }));
    gate_.open();

    // The closed port costs one detach and a second attach.
    ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == 2; }));
    EXPECT_EQ(recorder_.count("detach"), 1);
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(ControllerHealingTest, AStopThatMeetsALostConnectionLeavesTheNextStartAClearField) {
    const base::LevelGuard level(1);
    const LogCapture capture;
    recorder_.setHook([&](const std::string& event) {
        if (event == "attach" && recorder_.count("attach") == 0) {
            gate_.pass();
        }
    });
    start();
    ASSERT_TRUE(gate_.waitForVisitor());
    sim_.reconnect();
    ASSERT_TRUE(eventually([&] { return portClosedReported(capture); }));
    controller().stop();  // gives up on the held worker after its two joins
    gate_.open();
    // Once the gate opens, the held worker can leave and clear its running flag.
    ASSERT_TRUE(eventually([&] { return !controller().isRunning(); }));
    // Disconnected is the last event: nothing follows it from the lost connection.
    EXPECT_EQ(recorder_.events().back(), "port:Disconnected");

    // Restarting after that stop must attach again, so the stop left no stale state behind.
    controller().start();
    ASSERT_TRUE(eventually([&] { return recorder_.count("attach") == 2; }));
    EXPECT_TRUE(controller().isRunning());
}

TEST_F(ControllerHealingTest, StopEndsTheLinkWithinItsBoundAndReleasesThePort) {
    startAndSettle();
    const auto begin = std::chrono::steady_clock::now();
    controller().stop();
    // Measures only stop() itself; the worker is not held here, so it should end within the first
    // join.
    EXPECT_LT(millisSince(begin), 10000);  // two joins of 200 ms, with room for a loaded machine
    ASSERT_TRUE(eventually([&] { return !controller().isRunning(); }));
    // The stop took the board down once, and Disconnected came last.
    EXPECT_EQ(recorder_.count("detach"), 1);
    EXPECT_EQ(recorder_.events().back(), "port:Disconnected");

    controller().start();  // the port is free to be opened again
    EXPECT_TRUE(eventually([&] { return recorder_.count("attach") == 2; }));
}

TEST_F(ControllerHealingTest, StopReturnsWhileTheWorkerIsHeldAndDestructionWaitsForIt) {
    recorder_.setHook([&](const std::string& event) {
        // Holds the worker at every attach; only the first is reached before the stop.
        if (event == "attach") {
            gate_.pass();
        }
    });
    start();
    ASSERT_TRUE(gate_.waitForVisitor());
    const auto begin = std::chrono::steady_clock::now();
    controller().stop();
    EXPECT_LT(millisSince(begin), 10000);   // the worker stays held: only the bounded joins count
    EXPECT_TRUE(controller().isRunning());  // held in the listener call

    // The gate is opened from another thread after a delay, because the destructor below blocks
    // the test thread until the held worker has ended.
    std::atomic<bool> opened{false};
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        opened = true;
        gate_.open();
    });
    // Destroying the controller waits for the held worker, which can only end once the opener
    // opens the gate.
    controller_.reset();
    opener.join();
    EXPECT_TRUE(opened);
    // The released worker still reports Disconnected before the destructor returns.
    EXPECT_EQ(recorder_.events().back(), "port:Disconnected");
}

// Noise that reads as the header of a long message costs one reconnect: the link does not wait
// for the thousands of bytes the header announces, and the move after it reaches the listener.
TEST(LineNoiseTest, NoiseThatReadsAsALongMessageHeaderCostsOneReconnect) {
    // Each noise pattern gets a fresh harness and simulator, so the command counts below hold per
    // pattern.
    for (const std::string noise : {"9e 45 30 07", "ff 49 79", "8e 7f 7f 22", "a2 00 11"}) {
        testsupport::BoardLinkHarness link;
        link.simulator().setSquares(BoardSimulator::chessStartPosition());
        link.connect();
        std::ostringstream out;
        std::ostringstream errors;
        sim::SimCommandLine commands(link.simulator(), 8, out, errors);
        commands.execute("ready 20");
        commands.execute("wait 1000");
        commands.execute("raw " + noise);
        commands.execute("move e2 e4");
        ASSERT_TRUE(eventually([&] {
            bool e4 = false;
            // Any delivered scan with a nonzero square at (4,4) shows the move reached the far
            // side.
            link.deliver([&](const testsupport::BoardLinkHarness::Report& report) {
                e4 = e4 || (report.scan && (*report.scan)[4][4] != 0);
            });
            return e4;
        })) << noise;
        // Two bus-address requests mean the first connect plus exactly one reconnect caused by the
        // noise.
        EXPECT_EQ(link.simulator().countCommands(sim::kSendBusAddress), 2u) << noise;
        // The script itself must have run without errors, so a failure here lies in the link and
        // not the commands.
        EXPECT_EQ(errors.str(), "") << noise;
    }
}

}  // namespace
}  // namespace zanthmerlow::tolven
