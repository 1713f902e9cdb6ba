/*
 * Connects a board simulator, published as a link in a temporary folder, to a connection that
 * feeds a game core. Tests then wait for the events the connection posts, either by summary text
 * or for a stable position scan found from a given index onward.
 */
#include "BoardLinkFixture.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace zanthmerlow::plugintest {

namespace {

tolven::sim::BoardSimulatorOptions simulatorOptions(const base::TempDir& dir, int boardSize) {
    tolven::sim::BoardSimulatorOptions options;
    options.width = boardSize;
    options.height = boardSize;
    // Only the 10-square board has the simulator split its dumps.
    options.splitDumps = boardSize == 10;
    options.linkPath = dir.file("ttyBoard");
    return options;
}

}  // namespace

BoardLinkFixture::BoardLinkFixture(int boardSize) : sim_(simulatorOptions(dir_, boardSize)) {
    // Only the 8-square board is set up with the chess start position.
    if (boardSize == 8) {
        sim_.setSquares(tolven::sim::BoardSimulator::chessStartPosition());
    }
    connection_.setGameCore(core_);
    base::GameDataSettings settings;
    // A stable time of 100 ms keeps the waits for stable scans short.
    settings.setStableTime(boost::posix_time::milliseconds(100));
    connection_.setStableTime(settings);
}

bool BoardLinkFixture::waitForSummary(const std::string& summary, std::size_t from) const {
    // Each poll re-reads the summaries and looks only from index `from`, so a summary posted
    // before that point does not count.
    return posted_.waitFor([&] {
        const auto summaries = posted_.summaries();
        for (std::size_t i = from; i < summaries.size(); ++i) {
            if (summaries[i] == summary) {
                return true;
            }
        }
        return false;
    });
}

bool BoardLinkFixture::hasScan(const base::PositionValHandle& position, bool stable,
                               std::size_t from, std::size_t to) const {
    // The range is half-open, [from, to). Events other than position events are skipped, and a
    // null position never matches.
    for (std::size_t i = from; i < to; ++i) {
        const wxEvent& event = posted_.at(i);
        if (event.GetEventType() != wxtools::POSITION_EVENT) {
            continue;
        }
        const auto& scan = static_cast<const wxtools::PositionEvent&>(event);
        if (scan.isStable() == stable && scan.getPosition().isNotNull() &&
            scan.getPosition() == position) {
            return true;
        }
    }
    return false;
}

long BoardLinkFixture::waitForStableScan(const base::PositionValHandle& position,
                                         std::size_t from) const {
    // Stays -1 unless the predicate finds a match before waitFor returns.
    long found = -1;
    posted_.waitFor([&] {
        const std::size_t size = posted_.size();
        for (std::size_t i = from; i < size; ++i) {
            // Checking one event at a time lets the index of the first match be reported.
            if (hasScan(position, true, i, i + 1)) {
                found = static_cast<long>(i);
                return true;
            }
        }
        return false;
    });
    return found;
}

void BoardLinkFixture::connectAndWaitForTheBeginPosition() {
    connection_.connect(port());
    // On failure the assertion prints every posted summary; being in a void function, it ends only
    // this function.
    ASSERT_GE(waitForStableScan(ChessBoardScan().position(core_)), 0)
        << ::testing::PrintToString(posted_.summaries());
}

}  // namespace zanthmerlow::plugintest
