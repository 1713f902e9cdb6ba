/*
 * Builds and reads records for the reconstructor tests. recordOf starts a GameData at the first
 * event's position, with the given reconstructor settings and an initial key event, then lets
 * appendScans copy scan events into it. appendScans treats the record's own scans as the first
 * scans of the events, so calling it again with a longer event list adds only the new ones. The
 * reading helpers walk a record's event list or notes and turn moves and notes into strings for
 * the tests to compare.
 */
#include "reconstructor/Records.h"

#include <algorithm>
#include <utility>

#include "base/GameData.h"
#include "base/GameDataSettings.h"
#include "base/InitialPositionTypes.h"
#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {

using base::GameDataValHandle;

base::GameDataValHandle recordOf(const base::EventList& events,
                                 const base::ReconstructorSettings& settings, std::size_t scans) {
    // The events must not be empty. Their first event supplies the start position.
    const base::PositionValHandle start = events.front()->getPosition();
    base::GameDataSettings gameSettings;
    gameSettings.setReconstructorSettings(settings);
    GameDataValHandle record(new base::GameData(start.getGameCore(), gameSettings,
                                                base::InitialPositionTypes::INIT_SETUP, start, -3));
    record->prependInitKeyEvent(start);
    appendScans(record, events, scans);
    return record;
}

void appendScans(GameDataValHandle& record, const base::EventList& events, std::size_t scans) {
    // std::as_const sends the read through the handle's const access.
    const base::EventList& own = std::as_const(record)->getEventList();
    // skip counts the scans the record already holds, which are taken to be the first scans of
    // events.
    std::size_t skip = static_cast<std::size_t>(std::count_if(
        own.begin(), own.end(), [](const base::GameEventValHandle& e) { return e.isScanEvent(); }));
    // The budget shrinks by the scans already present and is clamped at zero. With scans=5 and 2
    // present, 3 more are added; with scans=1 and 2 present, none are. The clamp also keeps
    // ALL_SCANS from wrapping around.
    scans -= std::min(scans, skip);
    for (const base::GameEventValHandle& event : events) {
        if (!event.isScanEvent()) {
            continue;
        }
        // Non-scan events neither use up skip nor get copied. Scan events are first skipped, then
        // copied while the budget lasts.
        if (skip > 0) {
            --skip;
        } else if (scans > 0) {
            record->appendScanEvent(event->getPosition(), event->isStable());
            --scans;
        }
    }
}

std::vector<std::string> definitiveMoves(const GameDataValHandle& record) {
    std::vector<std::string> moves;
    for (const base::GameEventValHandle& event : record->getEventList()) {
        if (event.isDefinitiveMoveKeyEvent()) {
            // Only definitive move key events count here. moveNotesOf below takes every move key
            // event.
            moves.push_back(textOf(event->getMove()));
        }
    }
    return moves;
}

std::vector<std::string> notesOf(const GameDataValHandle& record) {
    std::vector<std::string> notes;
    for (const base::Note& note : record->getNotes()) {
        notes.push_back(note.toString());
    }
    return notes;
}

std::vector<std::string> moveNotesOf(const GameDataValHandle& record) {
    std::vector<std::string> notes;
    for (const base::GameEventValHandle& event : record->getEventList()) {
        if (event.isMoveKeyEvent()) {
            // Each entry reads like "e4:a 1002 ...": the move text, the classification character
            // and the note text.
            notes.push_back(textOf(event->getMove()) + ":" + event->getClassification().toChar() +
                            " " + event->getNote().toString());
        }
    }
    return notes;
}

std::string joined(const std::vector<std::string>& moves) {
    std::string text;
    for (const std::string& move : moves) {
        // The blank goes only between moves, so an empty list gives "" and one move gives just its
        // text.
        text += (text.empty() ? "" : " ") + move;
    }
    return text;
}

}  // namespace zanthmerlow::reconstructor::test
