/*
 * Runs the stepping reconstruction on one record per call. operator() adopts the record's
 * settings, then reconstruct calls step until a step sets stopped_. Each step completes, hands
 * over to the stuck recovery, or runs investigateStep, which either inserts a move through doStep
 * and insertMove or waits for more scans. gameData_ is the working record for the whole call.
 * cacheableGameData_ keeps the last snapshot taken while the end of scans was not yet reached, and
 * that snapshot becomes the output's cache.
 */
#include "reconstructor/SteppingReconstructor.h"

#include <algorithm>
#include <utility>

#include <boost/format.hpp>
#include <boost/thread/thread.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/GameData.h"
#include "base/LogMessage.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/RootGuard.h"
#include "base/SimpleLog.h"
#include "reconstructor/Allround1PlyInvestigator.h"

namespace zanthmerlow::reconstructor {

using base::GameData;
using base::GameDataValHandle;
using base::Note;
using base::PositionValHandle;

namespace {

constexpr int LOG_SENDER_ID = 86;
constexpr const char* LOG_SENDER = "SteppingReconstructor";
// A step goes to the stuck recovery once the event list has 6 moves without scans or 4 trailing
// dubious moves; the reason texts in step spell out these numbers.
constexpr int MOVES_WITHOUT_SCANS_LIMIT = 6;
constexpr int TRAILING_DUBIOUS_LIMIT = 4;
constexpr int ALL_MOVES_TOLERANCE = 3;

base::LogMessage message(const std::string& text, int typeId, const char* typeName) {
    return base::LogMessage(text, LOG_SENDER_ID, LOG_SENDER, typeId, typeName);
}

// Each note becomes " [text]", so the list reads as one line after "Notes:".
std::string notesText(const std::vector<Note>& notes) {
    std::string text;
    for (const Note& note : notes) {
        text += " [" + note.toString() + "]";
    }
    return text;
}

// The note code and tag of the front candidate's verdict.
std::pair<int, std::string> verdictTag(const InvestigatorResult& result) {
    const int accepted = result.getAcceptedCount();
    const int dubious = result.getDubiousCount();
    // Accepted counts are tested first; for example, 0 accepted and 3 dubious give code 1005 with
    // [0a3d].
    if (accepted == 1) {
        return {1002, "[1a]"};
    }
    if (accepted > 1) {
        return {1003, "[" + std::to_string(accepted) + "a]"};
    }
    if (dubious == 1) {
        return {1004, "[0a1d]"};
    }
    if (dubious > 1) {
        return {1005, "[0a" + std::to_string(dubious) + "d]"};
    }
    // investigateStep calls doStep only with an accepted candidate or exactly one dubious one, so
    // from there one of the branches above matches.
    throw base::ApplicationException(
        "SteppingReconstructor::doStep : impossible case in result accepted/dubious count!");
}

}  // namespace

SteppingReconstructor::SteppingReconstructor()
    : investigator_(Investigator::makeBaseInvestigator(settings_)),
      setupInvestigator_(new Allround1PlyInvestigator(Allround1PlyInvestigator::Setting::Clean,
                                                      base::ReconstructorSettings())) {}

const GameData& SteppingReconstructor::record() const {
    return *std::as_const(gameData_);
}

bool SteppingReconstructor::isLastScanStable() const {
    const auto last = record().getLastScanIt();
    return last != record().getEventList().end() && (*last)->isStable();
}

GameDataValHandle SteppingReconstructor::operator()(GameDataValHandle input) {
    // Reads the settings through a const view so the input handle is not made its own before it is
    // moved in.
    adoptSettings(std::as_const(input)->getSettings().getReconstructorSettings());
    gameData_ = std::move(input);
    logInput();
    // The old cache is dropped from the working record, so a snapshot taken below carries no
    // earlier cache inside it.
    gameData_->setCache(GameDataValHandle());
    // A record that already rests on the end of scans is not snapshotted; cacheableGameData_ then
    // keeps what it held from an earlier call.
    if (record().isEndOfScansNotReached()) {
        cacheableGameData_ = gameData_;
    } else {
        base::SimpleLog::writeLevel2(message("Input not cacheable!", 20, "Cache"));
    }
    // Without any key event there is no position to continue from.
    if (record().getLastKeyEventIt() == record().getEventList().end()) {
        addNote(3002, "No initial position found, no reconstruction.");
    } else {
        reconstruct();
    }
    // The output's cache is the last snapshot rather than the final state, which may rest on the
    // end of scans.
    gameData_->setCache(cacheableGameData_);
    logOutput();
    return gameData_;
}

void SteppingReconstructor::adoptSettings(const base::ReconstructorSettings& settings) {
    // Equal settings keep the existing investigator instead of building a new one on each call.
    if (settings == settings_) {
        return;
    }
    // Built first: settings that no investigator serves must not be taken over.
    investigator_ = Investigator::makeBaseInvestigator(settings);
    settings_ = settings;
}

void SteppingReconstructor::logInput() const {
    if (base::Debug::getLevel() < 4) {
        return;
    }
    base::SimpleLog::writeLevel4(
        message((boost::format("Input: %1% %2% %3% minReconstructScanNr_=%4%") %
                 record().getEventList().toStructureString() %
                 (isLastScanStable() ? "Stable" : "Unstable") % settings_.toString() %
                 record().getMinReconstructScanNr())
                    .str(),
                30, "Input"));
}

void SteppingReconstructor::logOutput() const {
    if (base::Debug::getLevel() < 4) {
        return;
    }
    base::SimpleLog::writeLevel4(message("Output: " + record().getEventList().toStructureString() +
                                             " Notes:" + notesText(record().getNotes()),
                                         31, "Output"));
}

void SteppingReconstructor::addNote(int code, const std::string& text) {
    gameData_->addNote(Note(code, text));
}

// Reconstruction loop

void SteppingReconstructor::reconstruct() {
    stopped_ = false;
    // Definitive moves counted before and after give the ply count for the speed note.
    const int movesBefore = record().countDefinitiveMoves();
    const Clock::time_point start = Clock::now();
    while (true) {
        // A pending interruption of the worker thread throws boost::thread_interrupted here,
        // before the next step starts.
        boost::this_thread::interruption_point();
        step();
        // The stopping step takes no snapshot; later states are snapshotted only while the end of
        // scans is still ahead.
        if (stopped_) {
            break;
        }
        if (record().isEndOfScansNotReached()) {
            cacheableGameData_ = gameData_;
        }
    }
    addClosingNotes(record().countDefinitiveMoves() - movesBefore, start);
}

void SteppingReconstructor::step() {
    const base::EventList& events = record().getEventList();
    // Counts the scans from the last key event on; when none follow, every scan is explained and
    // the reconstruction is complete.
    const auto scans =
        std::count_if(record().getLastKeyEventIt(), events.end(),
                      [](const base::GameEventValHandle& e) { return e.isScanEvent(); });
    if (scans == 0) {
        complete();
    } else if (events.countMovesWithoutScans() >= MOVES_WITHOUT_SCANS_LIMIT) {
        stuck("6 moves without scans");
    } else if (events.countTrailingDubiousMoves() >= TRAILING_DUBIOUS_LIMIT) {
        stuck("4 dubious moves");
    } else {
        investigateStep();
    }
}

void SteppingReconstructor::investigateStep() {
    const base::EventList& events = record().getEventList();
    // The investigator gets as many previous moves as its ply count asks for.
    const LastMoves lastMoves = record().getLastMoves(investigator_->plyCount());
    const PositionValHandle keyPosition = record().getLastKeyPosition();
    const InvestigatorResult result =
        investigator_->investigate(keyPosition, lastMoves, events.getLastKeyGhost(),
                                   record().getReconstructStartIt(), events.end());
    // At debug level 6 and above, the candidate count is compared with generateMoves; a mismatch
    // only adds note 3001.
    if (base::Debug::getLevel() >= 6) {
        const std::size_t generated = generateMoves(keyPosition, lastMoves).size();
        if (generated != result.getCandidates().size()) {
            addNote(3001, (boost::format("Warning: returned move count=%1% differs from "
                                         "specified count: %2%") %
                           result.getCandidates().size() % generated)
                              .str());
        }
    }
    // An accepted move always steps. With none accepted, an unstable last scan plus a verdict
    // resting on the end of scans waits instead of giving up. Only after that does a single
    // dubious candidate step. For example, 0 accepted and 2 dubious with a stable last scan go to
    // the stuck recovery.
    if (result.getAcceptedCount() > 0) {
        doStep(result);
    } else if (!isLastScanStable() && result.dependsOnEos()) {
        waitForMoreScans(result.getText() + "[0a,unstable&EoS]");
    } else if (result.getDubiousCount() == 1) {
        doStep(result);
    } else {
        stuck((boost::format("%1% #dubious= %2% ") % result.getText() % result.getDubiousCount())
                  .str());
    }
}

void SteppingReconstructor::doStep(const InvestigatorResult& result) {
    // Takes the front candidate on the premise that the list is sorted best first; the check below
    // throws when it is neither accepted nor dubious.
    CandidateValHandle candidate = result.getCandidates().front();
    if (!std::as_const(candidate)->isAcceptedOrDubious()) {
        throw base::ApplicationException(
            "SteppingReconstructor::doStep : front candidate not accepted/dubious! Maybe list not "
            "sorted?");
    }
    const auto [code, tag] = verdictTag(result);
    std::string text = result.getText() + tag;
    // The result's end-of-scans dependence is carried onto the candidate, so insertMove then marks
    // the record.
    if (result.dependsOnEos()) {
        candidate->setDependsOnEos(true);
    }
    const PositionValHandle endGhost = std::as_const(candidate)->getEndGhost();
    const PositionValHandle lastKeyGhost = record().getEventList().getLastKeyGhost();
    // When the end ghost adds elements compared with the last key ghost, the note records the
    // difference.
    if (endGhost.calcGhostAddedCount(lastKeyGhost) > 0) {
        text += "ghostAddedCount>0; ghostDiffStr=" + endGhost.calcGhostDiffStr(lastKeyGhost);
    }
    insertMove(*std::as_const(candidate), Note(code, text));
}

void SteppingReconstructor::insertMove(const Candidate& candidate, const Note& note) {
    base::RootGuard<GameDataValHandle> rooted(gameData_);
    GameData& data = *gameData_;
    const base::EventList& events = data.getEventList();
    const int insertNr = candidate.getInsertScanOrClockNr();
    // -1 appends the move at the end; a number that matches no event also gives end, because
    // find_if returns it.
    const auto location = insertNr == -1
                              ? events.end()
                              : std::find_if(events.begin(), events.end(),
                                             [insertNr](const base::GameEventValHandle& e) {
                                                 return e.hasScanOrClockNr(insertNr);
                                             });
    // A move may only go after the last key event; any key event at or after the insert place
    // throws.
    if (std::any_of(location, events.end(),
                    [](const base::GameEventValHandle& e) { return e.isKeyEvent(); })) {
        throw base::ApplicationException(
            (boost::format("SteppingReconstructor::insertMove : found keyEvent at or after insert "
                           "nr! insertAtScanOrClockNr=%1%") %
             insertNr)
                .str());
    }
    data.insertMoveKeyEvent(candidate.getMove(), candidate.getEndGhost(),
                            candidate.getClassification(), candidate.isStable(),
                            candidate.dependsOnEos(), location);
    data.addNoteToEvent(data.getLastKeyEventIt(), note);
    // A move resting on the end of scans marks the record, so reconstruct and the next call stop
    // taking snapshots of it.
    if (candidate.dependsOnEos()) {
        data.setEndOfScansReached(true);
    }
}

void SteppingReconstructor::waitForMoreScans(const std::string& text) {
    addNote(1012, "Waiting for more scans, " + text);
    // With the end of scans marked, reconstruct takes no further snapshot in this call.
    gameData_->setEndOfScansReached(true);
    stopped_ = true;
}

void SteppingReconstructor::finish(const std::string& text) {
    addNote(1009, "Reconstruction finished: " + text);
    stopped_ = true;
}

void SteppingReconstructor::complete() {
    addNote(1020, "Reconstruction complete.");
    stopped_ = true;
}

// Closing notes

void SteppingReconstructor::addClosingNotes(int plies, Clock::time_point start) {
    if (record().isEndOfScansReached()) {
        addNote(1008, isLastScanStable() ? "End of scans reached; stable"
                                         : "End of scans reached; unstable");
    }
    // Long enough when scans are still open or the definitive moves reach the minimum game length;
    // closed scans with 8 moves and a minimum of 10 give false.
    gameData_->setLongEnough(!record().scansClosed() ||
                             record().countDefinitiveMoves() >= settings_.getMinGameLength());
    const PositionValHandle ghost = record().getEventList().getLastKeyGhost();
    // A null ghost, or one with no possible elements, adds no note.
    if (ghost.isNotNull() && ghost.getPossibleElementCount() > 0) {
        addNote(1010, (boost::format("%1% ghosts") % ghost.getPossibleElementCount()).str());
    }
    if (base::Debug::getLevel() >= 4) {
        addAvailableMovesNote();
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Speed uses integer division and is written only when plies were added, so 250 ms over 4
    // plies reads 62 ms/ply, and 0 plies never divides.
    addNote(1017, plies > 0 ? (boost::format("Reconstruction time: %1% ms Speed: %2% ms/ply") %
                               elapsed % (elapsed / plies))
                                  .str()
                            : (boost::format("Reconstruction time: %1% ms") % elapsed).str());
}

void SteppingReconstructor::addAvailableMovesNote() {
    const PositionValHandle keyPosition = record().getLastKeyPosition();
    const LastMoves lastMoves = record().getLastMoves(1);
    // The last move, when there is one, is passed to the list generation; an empty history passes
    // a null move.
    base::MovePlusTextListValHandle list = keyPosition.generateMovePlusTextList(
        ALL_MOVES_TOLERANCE, false, lastMoves.empty() ? base::MoveValHandle() : lastMoves.front());
    list->generateMoveText(false);
    addNote(1025, "Available moves in last key position: " + std::as_const(list)->toString());
}

}  // namespace zanthmerlow::reconstructor
