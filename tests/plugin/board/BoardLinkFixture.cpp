/*
 * Sets up a test fixture that puts a simulated board on a pseudo-terminal, wires the connection to
 * a chess game core with a 100 ms stable time, and offers helpers that wait on the recorded
 * events. waitForSummary and waitForStableScan both block on the event recorder until their
 * predicate holds or the patience runs out. hasScan is the shared check of position events in an
 * index range. connectAndWaitForTheBeginPosition connects and then waits for a stable scan of the
 * chess begin position.
 */
#include "BoardLinkFixture.h"

#include <algorithm>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "wxtools/PositionEvent.h"

namespace zanthmerlow::plugintest {

namespace {

tolven::sim::BoardSimulatorOptions simulatorOptions(const base::TempDir& dir, int boardSize) {
    tolven::sim::BoardSimulatorOptions options;
    options.width = boardSize;
    options.height = boardSize;
    // Only the 10 x 10 board gets split dumps; width and height are always equal, so the board is
    // square.
    options.splitDumps = boardSize == 10;
    options.linkPath = dir.file("ttyBoard");
    return options;
}

}  // namespace

BoardLinkFixture::BoardLinkFixture(int boardSize) : sim_(simulatorOptions(dir_, boardSize)) {
    // Only the 8 x 8 board gets the chess start squares; other sizes keep the simulator's own
    // squares.
    if (boardSize == 8) {
        sim_.setSquares(tolven::sim::BoardSimulator::chessStartPosition());
    }
    connection_.setGameCore(core_);
    base::GameDataSettings settings;
    settings.setStableTime(boost::posix_time::milliseconds(100));
    connection_.setStableTime(settings);
}

bool BoardLinkFixture::waitForSummary(const std::string& summary, std::size_t from) {
    return posted_.waitUntil(
        [&](const Events& events) {
            const auto summaries = summariesOf(events, from);
            return std::find(summaries.begin(), summaries.end(), summary) != summaries.end();
        },
        kPatience);
}

bool BoardLinkFixture::hasScan(const Events& events, const base::PositionValHandle& position,
                               bool stable, std::size_t from, std::size_t to) {
    // The bound on events.size() lets `to` run past the end; a range of `i` to `i + 1` checks
    // exactly one event.
    for (std::size_t i = from; i < to && i < events.size(); ++i) {
        if (events[i]->GetEventType() != wxtools::POSITION_EVENT) {
            continue;
        }
        const auto& scan = static_cast<const wxtools::PositionEvent&>(*events[i]);
        // Null positions never match, even when the wanted position is null.
        if (scan.isStable() == stable && scan.getPosition().isNotNull() &&
            scan.getPosition() == position) {
            return true;
        }
    }
    return false;
}

long BoardLinkFixture::waitForStableScan(const base::PositionValHandle& position,
                                         std::size_t from) {
    long found = -1;
    posted_.waitUntil(
        [&](const Events& events) {
            // The predicate may run many times, rescanning from `from` each time; checking one
            // index at a time records the first match, and found stays -1 when the patience runs
            // out.
            for (std::size_t i = from; i < events.size(); ++i) {
                if (hasScan(events, position, true, i, i + 1)) {
                    found = static_cast<long>(i);
                    return true;
                }
            }
            return false;
        },
        kPatience);
    return found;
}

void BoardLinkFixture::connectAndWaitForTheBeginPosition() {
    connection_.connect(port());
    // A -1 fails here and prints the summaries of all posted events.
    ASSERT_GE(waitForStableScan(ChessBoardScan().position(core_)), 0)
        << ::testing::PrintToString(summariesIn(posted_));
}

}  // namespace zanthmerlow::plugintest
