/*
 * Tests the road from a simulated board through the board link to the managers the hub would hand
 * its scans to, with the test's thread routing the recorded events in place of the hub. All
 * managers post into the same recorder as the connection, so routing one event can post more that
 * later passes route in turn. hostEvents keeps only the special-command and output-scan managers'
 * events as summaries. forgetHostEvents and newHostEvents let a test look only at what came after
 * a point. The cases are the begin position, a turned board, the king-lift gesture and a magic
 * piece.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardLinkFixture.h"
#include "plugin/board/OutputScanManager.h"
#include "plugin/board/RotationManager.h"
#include "plugin/board/SpecialCommandManager.h"
#include "wxtools/HubEvents.h"

namespace zanthmerlow::plugintest {
namespace {

using tolven::sim::SimStep;

// The road of a board scan to the host: the simulated board on its port, the board link, and
// the managers the hub hands the scans to. The test's thread plays the hub: it routes raw
// scans (902) to the rotation manager and corrected scans (909) to the special-command and the
// output-scan manager, whose events (910, 911) are what the host would be told.
class BoardToHostTest : public BoardLinkFixture {
protected:
    BoardToHostTest() {
        // Default settings with auto-rotate on, so the rotation manager turns a board lying the
        // other way.
        base::GameDataSettings settings = base::GameDataSettings::getDefault();
        settings.getReconstructorSettings().setAutoRotate(true);
        rotationManager_.setGameDataSettings(settings);
    }

    // Routes events until the host has been told what the test waits for.
    bool routeUntil(const std::function<bool(const std::vector<std::string>&)>& told) {
        // kPatience bounds the whole call; each pass waits at most 50 ms for a new event, so
        // `told` is checked at least that often even when nothing arrives.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            posted_.waitUntil([&](const Events& events) { return events.size() > routed_; },
                              std::chrono::milliseconds(50));
            const auto events = eventsIn(posted_);
            // routed_ persists across calls, so no event is handed to a manager twice.
            for (; routed_ < events.size(); ++routed_) {
                route(*events[routed_]);
            }
            // `told` sees every host event so far, not only those from this call.
            if (told(hostEvents())) {
                return true;
            }
        }
        return false;
    }
    // What reached the host side so far: the managers' events.
    std::vector<std::string> hostEvents() {
        std::vector<std::string> told;
        for (const wxEvent* event : eventsIn(posted_)) {
            // Events of the connection and the rotation manager are left out: only these two ids
            // count as told to the host.
            const int id = event->GetId();
            if (id == wxtools::ID_SPECIAL_COMMAND_MANAGER ||
                id == wxtools::ID_OUTPUT_SCAN_MANAGER) {
                told.push_back(summaryOf(*event));
            }
        }
        return told;
    }
    // The position of the last stable scan the host got.
    base::PositionValHandle lastStableForHost() {
        const auto events = eventsIn(posted_);
        // Searching from the newest event back makes the last stable output scan win; a null
        // handle means none yet.
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            const auto* scan = dynamic_cast<const wxtools::PositionEvent*>(*event);
            if ((*event)->GetId() == wxtools::ID_OUTPUT_SCAN_MANAGER && scan->isStable()) {
                return scan->getPosition();
            }
        }
        return base::PositionValHandle();
    }
    static bool endsWith(const std::vector<std::string>& events,
                         const std::vector<std::string>& tail) {
        // The size check comes first, so events.end() - tail.size() never goes before the start.
        return events.size() >= tail.size() &&
               std::equal(tail.begin(), tail.end(), events.end() - tail.size());
    }

    // From here on the host is told only what follows.
    void forgetHostEvents() {
        // A predicate that is true at once routes what is pending in one pass; hostStart_ then
        // marks how many host events to skip.
        routeUntil([](const std::vector<std::string>&) { return true; });
        hostStart_ = hostEvents().size();
    }
    std::vector<std::string> newHostEvents() {
        const auto events = hostEvents();
        // Relies on hostEvents only growing, so hostStart_ stays within its size.
        return std::vector<std::string>(events.begin() + hostStart_, events.end());
    }

    RotationManager rotationManager_{posted_.sink()};
    SpecialCommandManager specialCommandManager_{posted_.sink()};
    OutputScanManager outputScanManager_{posted_.sink()};

private:
    void route(const wxEvent& event) {
        // Only position events are routed; the managers' other events go nowhere.
        if (event.GetEventType() != wxtools::POSITION_EVENT) {
            return;
        }
        const auto& scan = static_cast<const wxtools::PositionEvent&>(event);
        // Raw scans from the connection go to the rotation manager; its corrected scans go first
        // to the special-command manager, then to the output-scan manager.
        if (event.GetId() == wxtools::ID_TOLVEN_CONNECTION) {
            rotationManager_.originalScanReceived(scan.getPosition(), scan.isStable());
        } else if (event.GetId() == wxtools::ID_ROTATION_MANAGER) {
            specialCommandManager_.scanReceived(scan.getPosition());
            outputScanManager_.scanReceived(scan.getPosition(), scan.isStable());
        }
    }

    // Index of the next recorded event to route.
    std::size_t routed_ = 0;
    std::size_t hostStart_ = 0;
};

// Summary of a stable position event posted by the output-scan manager.
const std::string kBeginForHost = "POSITION 911 stable";

TEST_F(BoardToHostTest, TheBeginPositionReachesTheHostAsAStableScanAndANewGame) {
    connection_.connect(port());
    ASSERT_TRUE(routeUntil([](const std::vector<std::string>& events) {
        return std::count(events.begin(), events.end(), kBeginForHost) >= 1;
    }));
    EXPECT_TRUE(lastStableForHost().isInitialPosition());
    const auto events = hostEvents();
    // The host's first event must be a new game, ahead of any scan.
    EXPECT_EQ(events.front(), "NEW_GAME 910 1");
}

TEST_F(BoardToHostTest, ABoardLyingTurnedIsSeenFromWhitesSide) {
    ChessBoardScan turned;
    turned.turn();
    // The turned codes are fed to the simulator, so the board reports itself lying the other way.
    sim_.setSquares(tolven::sim::Bytes(turned.codes().begin(), turned.codes().end()));
    connection_.connect(port());
    ASSERT_TRUE(routeUntil([](const std::vector<std::string>& events) {
        return std::count(events.begin(), events.end(), kBeginForHost) >= 1;
    }));
    EXPECT_TRUE(lastStableForHost().isInitialPosition()) << "turned to White's side";
}

TEST_F(BoardToHostTest, TheWhiteKingLiftedFromTheBeginPositionAndPutBack) {
    connection_.connect(port());
    ASSERT_TRUE(routeUntil([](const std::vector<std::string>& events) {
        return std::count(events.begin(), events.end(), kBeginForHost) >= 1;
    }));
    // Events from connecting are forgotten, so the gesture is checked only on what the lift
    // causes.
    forgetHostEvents();
    // The king is lifted from e1 (index 60), left off for 300 ms, then put back with its own code.
    sim_.runScript({SimStep::lift(squareIndex("e1")), SimStep::wait(std::chrono::milliseconds(300)),
                    SimStep::place(squareIndex("e1"), kWhiteKing)});
    ASSERT_TRUE(routeUntil([&](const std::vector<std::string>&) {
        return endsWith(newHostEvents(), {"NEW_GAME 910 1", kBeginForHost});
    })) << ::testing::PrintToString(newHostEvents());
    const auto events = newHostEvents();
    // These three events must appear together in this order, and MOVE_NOW only once.
    const std::vector<std::string> gesture{"STOP_SETUP 910 4", "NEW_GAME 910 1", "MOVE_NOW 910 4"};
    EXPECT_NE(std::search(events.begin(), events.end(), gesture.begin(), gesture.end()),
              events.end())
        << ::testing::PrintToString(events);
    EXPECT_EQ(std::count(events.begin(), events.end(), "MOVE_NOW 910 4"), 1);
}

TEST_F(BoardToHostTest, AMagicPieceSetDownIsReported) {
    connection_.connect(port());
    ASSERT_TRUE(routeUntil([](const std::vector<std::string>& events) {
        return std::count(events.begin(), events.end(), kBeginForHost) >= 1;
    }));
    // d4 is empty in the begin position, so this adds one piece with the white-win code.
    sim_.runScript({SimStep::place(squareIndex("d4"), kWhiteWinPiece)});
    EXPECT_TRUE(routeUntil([](const std::vector<std::string>& events) {
        // Exactly one report is wanted, not one per scan of the changed board.
        return std::count(events.begin(), events.end(), "MAGIC_PIECE 910 4") == 1;
    })) << ::testing::PrintToString(hostEvents());
}

}  // namespace
}  // namespace zanthmerlow::plugintest
