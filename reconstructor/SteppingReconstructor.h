#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/GameDataFunctor.h"
#include "base/GameDataValHandle.h"
#include "base/MoveValHandle.h"
#include "base/Note.h"
#include "base/PositionValHandle.h"
#include "base/ReconstructorSettings.h"
#include "base/RefHandle.h"
#include "reconstructor/Investigator.h"

namespace zanthmerlow::base {
class GameData;
}

namespace zanthmerlow::reconstructor {

// The reconstruction stage that turns the scans of a game record into move key events. Each call
// continues from the last key event of the record it gets: it asks the investigator which moves
// the later scans show, inserts the best one and repeats until every scan is explained, until it
// must wait for more scans, or until it is stuck; then the stuck recovery looks for pieces put
// back, a set-up position or a finished game. Every decision leaves a note in the record.
// The output carries as its cache the last working state that did not yet rest on the end of the
// scans.
// Used only on the reconstruction worker thread; a pending interruption of that thread ends a
// call between two steps.
class SteppingReconstructor : public base::GameDataFunctor {
public:
    SteppingReconstructor();
    ~SteppingReconstructor() override = default;

    base::GameDataValHandle operator()(base::GameDataValHandle input) override;

private:
    using Clock = std::chrono::steady_clock;

    // A scan from which the game can go on after a set-up; see findSetupTarget.
    struct SetupTarget {
        bool found = false;
        base::MoveValHandle setupMove;
        int insertAt = -1;
        bool endOfScans = false;
        bool stable = false;
        base::PositionValHandle ghost;
        base::PositionValHandle position;
    };

    // The record being reconstructed, read without making it this handle's own.
    const base::GameData& record() const;
    // Whether the record's last scan event is stable; false when there is none.
    bool isLastScanStable() const;
    void adoptSettings(const base::ReconstructorSettings& settings);
    void logInput() const;
    void logOutput() const;

    void reconstruct();
    void step();
    void investigateStep();
    void doStep(const InvestigatorResult& result);
    void insertMove(const Candidate& candidate, const base::Note& note);
    void waitForMoreScans(const std::string& text);
    void finish(const std::string& text);
    void complete();
    void addClosingNotes(int plies, Clock::time_point start);
    void addAvailableMovesNote();
    void addNote(int code, const std::string& text);

    // The stuck recovery: tries pieces put back, a set-up and a finished game, in that order,
    // and reports what it tried in note 1018.
    void stuck(const std::string& reason);
    // Tries the ways out in their order and tells in the text what it tried; true when one
    // lets the steps go on.
    bool tryWaysOut(std::string& text);
    // Looks for a scan of the last key position within maxScans scans (-1: all) after the
    // reconstruction start and lets the next passes start after it.
    bool skipToKey(int maxScans);
    bool searchSetupMove();
    SetupTarget findSetupTarget() const;
    // One or two moves from the last key position to the position the set-up move makes of it;
    // empty when there are none.
    std::vector<base::MoveValHandle> bridgeGap(const base::MoveValHandle& setupMove) const;
    bool searchResult();

    base::ReconstructorSettings settings_;
    base::RefHandle<Investigator> investigator_;
    base::RefHandle<Investigator> setupInvestigator_;
    base::GameDataValHandle gameData_;
    base::GameDataValHandle cacheableGameData_;
    bool stopped_ = false;
};

}  // namespace zanthmerlow::reconstructor
