/*
 * Runs the board link end to end against a simulated board through BoardLinkFixture and checks the
 * hub events it posts. The fixture supplies the connection, the simulator sim_, the recorder
 * posted_, the initialized_ flag and helpers for waiting. Tests script steps on the simulator and
 * wait for matching summaries or scans, counting from a recorded event index so that earlier
 * events don't match. The cases cover unstable-then-stable scans, the stop port, reconnecting
 * after a hang-up, hub calls arriving while scans come in, ports that are not terminals, and a
 * board the game doesn't fit.
 */
#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/filesystem.hpp>

#include "BoardLinkFixture.h"
#include "games/GameCoreMaker.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {
namespace {

using tolven::PortDescriptor;
using tolven::sim::SimStep;

// Threads of this process: the board link's are gone when they are back to what they were.
std::size_t threadCount() {
    // Each entry under /proc/self/task is one thread of this process, so counting the entries
    // gives the thread count on Linux.
    const boost::filesystem::path tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(boost::filesystem::directory_iterator(tasks),
                                                  boost::filesystem::directory_iterator()));
}

using TolvenConnectionTest = BoardLinkFixture;

TEST_F(TolvenConnectionTest, MovesOnTheBoardArriveUnstableThenStable) {
    connectAndWaitForTheBeginPosition();
    EXPECT_TRUE(waitForSummary("PORT_STATUS 902 connected Connecting succeeded"));
    EXPECT_TRUE(waitForSummary("BOARD_STATUS 902 Ok"));

    // Counting from here keeps the begin position's scans out of the search.
    const std::size_t before = postedCount();
    sim_.runScript({SimStep::move(squareIndex("e2"), squareIndex("e4"))});
    ChessBoardScan board;
    board.apply("e2e4");
    // The result is the index of the first stable scan of the e2e4 position after before, or
    // negative if none arrived in time.
    const long stable = waitForStableScan(board.position(core_), before);
    ASSERT_GE(stable, 0) << ::testing::PrintToString(summariesIn(posted_));
    // A zero timeout is enough because the events are already recorded. The predicate only checks
    // that an unstable scan of the same position lies between before and the stable one.
    EXPECT_TRUE(posted_.waitUntil(
        [&](const Events& events) {
            return hasScan(events, board.position(core_), false, before,
                           static_cast<std::size_t>(stable));
        },
        std::chrono::milliseconds(0)))
        << "an unstable scan of the same position came first";
}

TEST_F(TolvenConnectionTest, TheStopPortDisconnectsAndLeavesNoBoardThread) {
    const std::size_t threadsBefore = threadCount();
    connectAndWaitForTheBeginPosition();
    // The descriptor made here is a stop port, as the last status confirms. Connecting to it stops
    // the controller, and the thread count must return to what it was before the connection.
    connection_.connect(PortDescriptor::fromString("", 1));
    EXPECT_FALSE(connection_.getController()->isRunning());
    EXPECT_EQ(threadCount(), threadsBefore);
    EXPECT_EQ(summariesIn(posted_).back(), "PORT_STATUS 902 disconnected Disconnected.");
    const auto& last = static_cast<const wxtools::PortStatusEvent&>(*eventsIn(posted_).back());
    EXPECT_TRUE(last.getPortStatus().getPortDescriptor().isStop());
}

TEST_F(TolvenConnectionTest, NothingConnectsBeforeThePluginIsInitialized) {
    // With the hub not initialized, connect refuses to start the controller and posts nothing.
    initialized_ = false;
    connection_.connect(port());
    EXPECT_FALSE(connection_.getController()->isRunning());
    EXPECT_EQ(postedCount(), 0u);
}

TEST_F(TolvenConnectionTest, ABoardThatHangsUpIsFoundAgain) {
    connectAndWaitForTheBeginPosition();
    // The simulator drops its link and comes back. Seeing a second connect success and then a move
    // arriving shows the link found the board again.
    sim_.reconnect();
    ASSERT_TRUE(posted_.waitUntil(
        [](const Events& events) {
            const auto summaries = summariesOf(events);
            return std::count(summaries.begin(), summaries.end(),
                              "PORT_STATUS 902 connected Connecting succeeded") == 2;
        },
        kPatience))
        << ::testing::PrintToString(summariesIn(posted_));
    const std::size_t before = postedCount();
    sim_.runScript({SimStep::move(squareIndex("d2"), squareIndex("d4"))});
    ChessBoardScan board;
    board.apply("d2d4");
    EXPECT_GE(waitForStableScan(board.position(core_), before), 0);
}

// The hub's calls into the link (clock texts, LEDs, a resend of the last scan) come on its own
// thread while the board's scans arrive on the link's threads.
TEST_F(TolvenConnectionTest, HubCallingTheControllerWhileScansArriveDoesNotDeadlock) {
    connectAndWaitForTheBeginPosition();
    std::atomic<bool> stop{false};
    // This thread plays the hub. It handles each posted event once, in order, and keeps its place
    // with handled.
    std::thread hub([&] {
        std::size_t handled = 0;
        while (!stop) {
            // Wakes on a new event or after 50 ms, so stop is noticed even when no further event
            // comes.
            posted_.waitUntil([&](const Events& events) { return stop || events.size() > handled; },
                              std::chrono::milliseconds(50));
            const auto events = eventsIn(posted_);
            for (; handled < events.size(); ++handled) {
                const wxEvent& event = *events[handled];
                if (event.GetEventType() != wxtools::POSITION_EVENT) {
                    continue;
                }
                // Each position prompts the calls a hub makes into the link. A stable one also
                // asks for a resend, whose positions this same loop then handles.
                connection_.getController()->displayLeds(tolven::LedLumira(1, 12, 28));
                connection_.displayClockMessage("e2e4", boost::posix_time::seconds(0), 2);
                connection_.setGameCore(core_);
                if (static_cast<const wxtools::PositionEvent&>(event).isStable()) {
                    connection_.resendLastScan();
                }
            }
        }
    });
    const std::vector<std::string> moves{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"};
    std::vector<SimStep> script;
    ChessBoardScan board;
    for (const std::string& move : moves) {
        script.push_back(
            SimStep::move(squareIndex(move.substr(0, 2)), squareIndex(move.substr(2))));
        // 150 ms between moves keeps scans arriving while the hub thread is still calling into the
        // link.
        script.push_back(SimStep::wait(std::chrono::milliseconds(150)));
        board.apply(move);
    }
    sim_.runScript(script);
    // Only the final position is awaited, so a deadlock shows up as a timeout here. stop is set
    // before join, or the hub loop would never end.
    EXPECT_GE(waitForStableScan(board.position(core_)), 0);
    stop = true;
    hub.join();
}

TEST_F(TolvenConnectionTest, PortsThatAreNoTerminalsAreRefusedAsAPortStatus) {
    const std::string file = dir_.file("notATerminal");
    // A regular file with content, which is therefore not a terminal.
    std::ofstream(file) << "x";
    for (const std::string& path :
         {file, dir_.path(), std::string("/dev/null"), dir_.file("missing")}) {
        const std::size_t before = postedCount();
        connection_.connect(PortDescriptor(path, "", 0));
        EXPECT_TRUE(waitForSummary("PORT_STATUS 902 disconnected Opening port failed!", before))
            << path << ": " << ::testing::PrintToString(summariesIn(posted_));
        // Disconnects between attempts, so each connect starts from a stopped controller.
        connection_.disconnect();
        EXPECT_FALSE(connection_.getController()->isRunning());
    }
}

class TolvenConnectionSizeTest : public BoardLinkFixture {
protected:
    // A fixture built with 10, whose board the chess core cannot convert, as the null stable scan
    // below shows.
    TolvenConnectionSizeTest() : BoardLinkFixture(10) {}
};

TEST_F(TolvenConnectionSizeTest, ABoardOfTheWrongSizeIsReportedIncompatible) {
    connection_.connect(port());
    // The chess core cannot convert the scan, so the position is null and a status marked "
    // Incompatible size" follows.
    ASSERT_TRUE(waitForSummary("POSITION 902 stable null"));
    ASSERT_TRUE(posted_.waitUntil(
        [](const Events& events) {
            return std::any_of(events.begin(), events.end(), [](const auto& event) {
                return event->GetEventType() == wxtools::BOARD_STATUS_EVENT &&
                       static_cast<const wxtools::BoardStatusEvent&>(*event)
                               .getBoardStatus()
                               .toString()
                               .find(" Incompatible size") != std::string::npos;
            });
        },
        kPatience));
    const std::size_t before = postedCount();
    // With the type-20 core the kept scan converts on resend, and the board status turns back to
    // Ok.
    connection_.setGameCore(games::GameCoreMaker::makeGameCoreByGameType(20));
    connection_.resendLastScan();
    EXPECT_TRUE(waitForSummary("POSITION 902 unstable", before));
    EXPECT_TRUE(waitForSummary("BOARD_STATUS 902 Ok", before));
}

}  // namespace
}  // namespace zanthmerlow::plugintest
