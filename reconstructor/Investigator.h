#pragma once

#include <deque>
#include <string>

#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "base/ReconstructorSettings.h"
#include "base/RefHandle.h"
#include "reconstructor/Candidate.h"
#include "reconstructor/InvestigatorResult.h"

namespace zanthmerlow::reconstructor {

// The most recent definitive moves of a record, newest first; the front is the move a take-back
// would take back.
using LastMoves = std::deque<base::MoveValHandle>;

// The moves to try in a position: every move at tolerance 3, no result moves, and the take-back
// of the front of lastMoves when there is one.
base::MoveSet generateMoves(const base::PositionValHandle& position, const LastMoves& lastMoves);

// The last moves after the move: it goes to the front, or a take-back removes the front.
LastMoves lastMovesAfter(LastMoves lastMoves, const base::MoveValHandle& move);

// Answers which of the moves possible in the last key position the scans after it show: it
// makes one candidate per move (or pair of moves), lets each consume the scans, and returns them
// sorted. Investigators hold only their settings and parameters and keep no state between
// calls. Used only on the reconstruction worker thread.
class Investigator {
public:
    explicit Investigator(const base::ReconstructorSettings& settings) : settings_(settings) {}
    virtual ~Investigator() = default;

    // The investigator of the settings' main type.
    static base::RefHandle<Investigator> makeBaseInvestigator(
        const base::ReconstructorSettings& settings);

    // The entry point: tries the moves of the key position (see generateMoves) on the run of
    // events from first to end.
    InvestigatorResult investigate(const base::PositionValHandle& keyPosition,
                                   const LastMoves& lastMoves,
                                   const base::PositionValHandle& startGhost, EventIterator first,
                                   EventIterator end) const;
    // The investigation proper, for a given set of moves to try.
    virtual InvestigatorResult investigate(const base::PositionValHandle& keyPosition,
                                           const LastMoves& lastMoves,
                                           const base::PositionValHandle& startGhost,
                                           const base::MoveSet& moves, EventIterator first,
                                           EventIterator end) const = 0;
    // How many of the last moves the caller supplies.
    virtual int plyCount() const = 0;
    virtual std::string toString() const = 0;

protected:
    const base::ReconstructorSettings& getSettings() const { return settings_; }

private:
    base::ReconstructorSettings settings_;
};

}  // namespace zanthmerlow::reconstructor
