// The stuck recovery of the stepping reconstructor: what it tries when no move explains the scans
// after the last key position.
#include <iterator>

#include "base/GameData.h"
#include "base/GameResult.h"
#include "base/MovePlusTextListValHandle.h"
#include "reconstructor/StaticCandidate.h"
#include "reconstructor/SteppingReconstructor.h"

namespace zanthmerlow::reconstructor {

using base::MoveValHandle;
using base::Note;
using base::PositionValHandle;

namespace {

constexpr int ALL_MOVES_TOLERANCE = 3;
// The first skip-to-key pass looks at only 20 scans after the reconstruction start; the later pass
// looks at all of them.
constexpr int SKIP_TO_KEY_SCANS = 20;

// Lists all moves the position allows at this tolerance with no previous move; the bridge search
// uses it.
base::MoveSet movesOf(const PositionValHandle& position) {
    return position.generateMovePlusTextList(ALL_MOVES_TOLERANCE, false, MoveValHandle())
        ->getMoves();
}

}  // namespace

void SteppingReconstructor::stuck(const std::string& reason) {
    std::string text =
        "[" + reason + "] #ply=" + std::to_string(record().countDefinitiveMoves()) + " ";
    // Trailing dubious moves are retracted first, so the ways out start from the key position
    // before them.
    if (record().getEventList().countTrailingDubiousMoves() > 0) {
        text += "Last moves: " + record().toStructureString() + " ; retracting dubious moves. ";
        gameData_->removeTrailingDubiousMoves();
    }
    text += "Trying SkipToKey/Setup/ResultSearch... ";
    if (!tryWaysOut(text)) {
        // With no way out, an open scan stream whose end was reached waits for more scans;
        // otherwise the reconstruction finishes as stuck. Note 1018 is added after the 1012 or
        // 1009 note.
        if (record().isEndOfScansReached() && !record().scansClosed()) {
            text += " Waiting for more scans to proceed. ";
            waitForMoreScans("Waiting for more scans");
        } else {
            text += "Reconstructor stuck. ";
            finish("Stuck");
        }
    }
    addNote(1018, text);
}

bool SteppingReconstructor::tryWaysOut(std::string& text) {
    // Tries a near key match, then a set-up when settings_.getUseTransition() is true, then a key
    // match anywhere, then a game result, which needs closed scans and enabled result search. The
    // first success ends the search.
    if (skipToKey(SKIP_TO_KEY_SCANS)) {
        text += "skipToKey20Found minReconstructScanNr_=" +
                std::to_string(record().getMinReconstructScanNr()) + " ";
        return true;
    }
    text += "!skipToKey20Found";
    if (!settings_.getUseTransition()) {
        text += "[Setup not used] ";
    } else if (searchSetupMove()) {
        text += "setupFound ";
        return true;
    } else {
        text += "!setupFound ";
    }
    if (skipToKey(-1)) {
        text += "skipToKeyFound ";
        return true;
    }
    text += "!skipToKeyFound ";
    if (!record().scansClosed()) {
        text += "[No result search (scans not closed)] ";
        return false;
    }
    if (!settings_.getSearchResult()) {
        text += "[No result search (not enabled)] ";
        return false;
    }
    const bool found = searchResult();
    text += found ? "resultFound " : "!resultFound ";
    return found;
}

// On a scan matching the last key position, the next passes start after it. With maxScans 20 and
// 25 unmatched scans, it returns false after the 20th without setting the end-of-scans flag; only
// a pass that reaches the end of the events sets that flag. count is at least 1 when compared, so
// -1 never matches and every scan is checked.
bool SteppingReconstructor::skipToKey(int maxScans) {
    const base::EventList& events = record().getEventList();
    const PositionValHandle key = record().getLastKeyPosition();
    int count = 0;
    for (auto it = record().getReconstructStartIt(); it != events.end(); ++it) {
        if (!it->isScanEvent()) {
            continue;
        }
        ++count;
        if ((*it)->getPosition().matches(key)) {
            // For example, a match at scan 41 sets 42.
            gameData_->setMinReconstructScanNr((*it)->getScanOrClockNr() + 1);
            return true;
        }
        if (count == maxScans) {
            return false;
        }
    }
    gameData_->setEndOfScansReached(true);
    return false;
}

SteppingReconstructor::SetupTarget SteppingReconstructor::findSetupTarget() const {
    const base::EventList& events = record().getEventList();
    SetupTarget target;
    for (auto it = record().getReconstructStartIt(); it != events.end(); ++it) {
        // Only scans that form a legal key position can start a set-up.
        if (!it->isScanEvent() || !(*it)->getPosition().isLegalKey()) {
            continue;
        }
        const PositionValHandle position = (*it)->getPosition();
        const PositionValHandle ghost = position.makeGhost();
        // Each possible start is investigated with its own fresh ghost and no move history, over
        // the scans after it only.
        const InvestigatorResult result = setupInvestigator_->investigate(
            position, LastMoves(), ghost, std::next(it), events.end());
        if (result.getAcceptedCount() > 0) {
            target.found = true;
            target.setupMove = position.createSetupMove(position);
            target.insertAt = (*it)->getScanOrClockNr() + 1;
            target.stable = (*it)->isStable();
            target.ghost = ghost;
            target.position = position;
        }
        // A verdict resting on the end of scans stops the search at once, found or not, and flags
        // the end of scans for the caller.
        if (result.dependsOnEos()) {
            target.endOfScans = true;
            return target;
        }
        if (target.found) {
            return target;
        }
    }
    // Running out of scans without a find also counts as reaching the end of scans.
    target.endOfScans = true;
    return target;
}

// Every single move is tried before any pair, each in the set's order, and the first match is
// returned.
std::vector<MoveValHandle> SteppingReconstructor::bridgeGap(const MoveValHandle& setupMove) const {
    const PositionValHandle from = record().getLastKeyPosition();
    const PositionValHandle target = from.copyAndPerformMove(setupMove);
    const base::MoveSet firstMoves = movesOf(from);
    for (const MoveValHandle& move : firstMoves) {
        if (from.copyAndPerformMove(move).matches(target)) {
            return {move};
        }
    }
    for (const MoveValHandle& first : firstMoves) {
        const PositionValHandle between = from.copyAndPerformMove(first);
        for (const MoveValHandle& second : movesOf(between)) {
            if (between.copyAndPerformMove(second).matches(target)) {
                return {first, second};
            }
        }
    }
    return {};
}

bool SteppingReconstructor::searchSetupMove() {
    const SetupTarget target = findSetupTarget();
    if (target.found) {
        const std::vector<MoveValHandle> bridge = bridgeGap(target.setupMove);
        PositionValHandle reached = record().getLastKeyPosition();
        // Replays the bridge from the last key position. Each move gets a ghost built from the
        // position reached and the set-up position, and all are inserted at the same scan number.
        // Only the last move is Accepted; the earlier ones are Dubious.
        for (std::size_t i = 0; i < bridge.size(); ++i) {
            reached.performMove(bridge[i]);
            const bool last = i + 1 == bridge.size();
            insertMove(StaticCandidate(
                           bridge[i], reached.makeGhost(target.position), target.insertAt,
                           target.endOfScans, target.stable,
                           last ? base::Classification::Accepted : base::Classification::Dubious),
                       Note(1007, "BridgeMove"));
        }
        // Without a bridge, the set-up move itself is inserted with the target's own ghost.
        if (bridge.empty()) {
            insertMove(
                StaticCandidate(target.setupMove, target.ghost, target.insertAt, target.endOfScans,
                                target.stable, base::Classification::Accepted),
                Note(1006, "SetupMove; no bridge found"));
        }
    }
    // The end-of-scans flag is set even when nothing was found.
    if (target.endOfScans) {
        gameData_->setEndOfScansReached(true);
    }
    return target.found;
}

bool SteppingReconstructor::searchResult() {
    // Needs a last scan whose position can detect a decided game result.
    const auto last = record().getLastScanIt();
    if (last == record().getEventList().end()) {
        return false;
    }
    const PositionValHandle position = (*last)->getPosition();
    if (!position.canDetectGameResult()) {
        return false;
    }
    const base::GameResult result = position.detectGameResult();
    if (!result.isDecided()) {
        return false;
    }
    // Trailing dubious moves are removed first, so none stands right before the appended result
    // move, which gets a null ghost.
    gameData_->removeTrailingDubiousMoves();
    gameData_->appendMoveKeyEvent(position.createResultMove(result), PositionValHandle(),
                                  base::Classification::Accepted, true, true);
    return true;
}

}  // namespace zanthmerlow::reconstructor
