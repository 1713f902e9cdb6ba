/*
 * Trims a game record to the run of events between the first scan that shows the start position
 * and the first scan that shows a finished game, and turns the record back when the start was
 * found with the board rotated. operator() reads the settings, start position and events from the
 * input, and findLandmarks walks the input events once to find the two indices. cutToGame then
 * edits the output record: it drops the tail after the result, drops the head up to and including
 * the start scan, prepends an initial key event and rotates the rest. With no start scan every
 * event is removed. The output scans are closed when a result was kept or the input scans were
 * already closed.
 */
#include "reconstructor/CutRotateProcessor.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include <boost/format.hpp>

#include "base/Debug.h"
#include "base/GameData.h"
#include "base/GameResult.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::reconstructor {

namespace {

using base::GameData;
using base::PositionValHandle;

constexpr int LOG_SENDER_ID = 511;
constexpr const char* LOG_SENDER = "CutRotateProcessor::operator()";

// Writes a level-4 progress message under this processor's sender id.
void log4(const std::string& text) {
    base::SimpleLog::writeLevel4(base::LogMessage(text, LOG_SENDER_ID, LOG_SENDER, 1, "Progress"));
}

// Where the game starts and where it ends, as indices into the event list.
struct Landmarks {
    std::optional<std::size_t> start;
    bool rotated = false;
    std::optional<std::size_t> result;
};

// Only the first start scan and the first result scan count.
Landmarks findLandmarks(const base::EventList& events, const PositionValHandle& start,
                        bool checkRotated, bool checkResult) {
    // rotatedStart is only compared when checkRotated holds, so leaving it unrotated otherwise
    // does no harm.
    PositionValHandle rotatedStart = start;
    if (checkRotated) {
        rotatedStart.rotate();
    }
    Landmarks found;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i].isScanEvent()) {
            continue;
        }
        const PositionValHandle position = events[i]->getPosition();
        // The start is fixed by the first matching scan; the plain match is tried before the
        // rotated one, so a scan matching both counts as not rotated.
        if (!found.start) {
            if (position.matches(start)) {
                found.start = i;
            } else if (checkRotated && position.matches(rotatedStart)) {
                found.start = i;
                found.rotated = true;
            }
        }
        // The result search runs independently of the start search, so found.result may lie before
        // found.start or be set when no start is found.
        if (!found.result && checkResult &&
            position.detectGameResult() != base::GameResult::Unfinished) {
            found.result = i;
        }
    }
    return found;
}

// Removes the events in [from, to) by index, taking fresh iterators from the current list because
// earlier removals shift the indices.
void removeEvents(GameData& record, std::size_t from, std::size_t to) {
    const auto begin = record.getEventList().cbegin();
    record.removeGameEvents(begin + static_cast<std::ptrdiff_t>(from),
                            begin + static_cast<std::ptrdiff_t>(to));
}

// Leaves the events from the start scan up to the result scan, with the start scan replaced by
// the initial key event, all turned back when the board lies rotated. A result scan before the
// start is forgotten.
void cutToGame(GameData& record, Landmarks& found) {
    const std::size_t start = *found.start;
    // The tail is cut first so the start index stays valid. Example: 10 events, start 3, result 7:
    // cutting the tail keeps indices 0..7, cutting 0..3 leaves the four old events 4..7, and the
    // prepended key event makes five.
    if (found.result && *found.result >= start) {
        log4("Start position, result position found");
        removeEvents(record, *found.result + 1, record.getEventList().size());
    } else {
        log4("Start position, no result position found");
        // A result before the start is cut away with the head, so it is forgotten here and does
        // not close the scans in operator().
        found.result.reset();
    }
    PositionValHandle initial = record.getEventList()[start]->getPosition();
    removeEvents(record, 0, start + 1);
    if (found.rotated) {
        initial.rotate();
    }
    record.prependInitKeyEvent(initial);
    if (!found.rotated) {
        log4("No need to rotate");
        return;
    }
    log4("Rotating events");
    const base::EventList& events = record.getEventList();
    // Starts after the prepended initial key event, which already holds the turned position and
    // must not be rotated again.
    for (auto it = std::next(events.cbegin()); it != events.cend(); ++it) {
        record.rotateEvent(it);
    }
}

}  // namespace

base::GameDataValHandle CutRotateProcessor::operator()(base::GameDataValHandle input) {
    const GameData& in = *std::as_const(input);
    base::GameDataValHandle output = input;
    GameData& out = *output;
    // The output starts open so that closing below rests only on the found result and the input's
    // flag.
    out.setScansClosed(false);

    const base::ReconstructorSettings settings = in.getSettings().getReconstructorSettings();
    const PositionValHandle start = in.getStartPosition();
    // Rotation and results are searched only when the settings ask for them and the game core or
    // start position can detect them.
    const bool checkRotated = settings.getAutoRotate() && in.getGameCore()->canDetectRotation();
    const bool checkResult = settings.getSearchResult() && start.canDetectGameResult();
    log4((boost::format("checkRotated=%1% checkResult=%2%") % checkRotated % checkResult).str());

    Landmarks found = findLandmarks(in.getEventList(), start, checkRotated, checkResult);
    if (found.start) {
        cutToGame(out, found);
    } else {
        log4("No start position found.");
        // found.result is left as found here, so a result scan in the input still closes the
        // output scans below.
        removeEvents(out, 0, out.getEventList().size());
    }
    if (found.result && !out.scansClosed()) {
        log4("Result position found, scans were not closed yet, so closing now.");
        out.setScansClosed(true);
    }
    if (in.scansClosed() && !out.scansClosed()) {
        log4("Input scans closed, output scans were not closed yet so closing now.");
        out.setScansClosed(true);
    }
    // The structure strings of both lists are only built at debug level 5 or above.
    if (base::Debug::getLevel() >= 5) {
        base::SimpleLog::writeLevel5(base::LogMessage(
            (boost::format("Input: %1% Output: %2%") % in.getEventList().toStructureString() %
             out.getEventList().toStructureString())
                .str(),
            LOG_SENDER_ID, LOG_SENDER, 2, "Result"));
    }
    return output;
}

}  // namespace zanthmerlow::reconstructor
