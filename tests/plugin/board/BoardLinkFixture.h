#pragma once

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "BoardScans.h"
#include "HubEventTexts.h"
#include "base/TempDir.h"
#include "plugin/EnvironmentGuard.h"
#include "plugin/board/TolvenConnection.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::plugintest {

// A board link connection to a simulated chess board on a pseudo-terminal, opened by its path
// as a user's board would be; the path survives the board's hang-ups. Events the connection
// posts are caught; the plug-in counts as Initialized until a test says otherwise; the settings
// store lies in the test's folder.
class BoardLinkFixture : public ::testing::Test {
protected:
    explicit BoardLinkFixture(int boardSize = 8);

    tolven::PortDescriptor port() const { return tolven::PortDescriptor(sim_.portPath(), "", 0); }
    // True when an event from index `from` on has this summary (within the patience).
    bool waitForSummary(const std::string& summary, std::size_t from = 0);
    // Waits for a stable scan of this position from index `from` on; its index, or -1.
    long waitForStableScan(const base::PositionValHandle& position, std::size_t from = 0);
    // Whether an event at or after `from` and before `to` is a scan of this position with the
    // stable flag.
    static bool hasScan(const Events& events, const base::PositionValHandle& position, bool stable,
                        std::size_t from, std::size_t to);
    std::size_t postedCount() { return eventsIn(posted_).size(); }
    void connectAndWaitForTheBeginPosition();

    base::TempDir dir_;
    // Settings go to the test's folder; set before any thread starts.
    EnvironmentGuard xdgConfigHome_{"XDG_CONFIG_HOME", dir_.path()};
    tolven::sim::BoardSimulator sim_;
    base::GameCoreRefHandle core_ = chessCore();
    testsupport::EventRecorder posted_;
    std::atomic<bool> initialized_{true};
    // Last, so that its threads end before anything they use goes.
    TolvenConnection connection_{posted_.sink(), [this] { return initialized_.load(); }};
};

}  // namespace zanthmerlow::plugintest
