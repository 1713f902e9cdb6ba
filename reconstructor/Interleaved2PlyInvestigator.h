#pragma once

#include <string>

#include "reconstructor/Investigator.h"
#include "reconstructor/SensorPositions.h"

namespace zanthmerlow::reconstructor {

// The two-move investigator: for every first move it tries every second move as an
// Interleaved2PlyCandidate and keeps the best pair as that first move's entry.
class Interleaved2PlyInvestigator : public Investigator {
public:
    explicit Interleaved2PlyInvestigator(const base::ReconstructorSettings& settings)
        : Investigator(settings) {}

    using Investigator::investigate;
    InvestigatorResult investigate(const base::PositionValHandle& keyPosition,
                                   const LastMoves& lastMoves,
                                   const base::PositionValHandle& startGhost,
                                   const base::MoveSet& moves, EventIterator first,
                                   EventIterator end) const override;
    int plyCount() const override { return 2; }
    std::string toString() const override { return "Interleaved2Ply"; }

private:
    // The best pair that starts with the first move, or a rejected static entry when no move
    // can follow it.
    static CandidateValHandle investigateFirstMove(const base::PositionValHandle& keyPosition,
                                                   const LastMoves& lastMoves,
                                                   const base::PositionValHandle& startGhost,
                                                   const base::MoveValHandle& firstMove,
                                                   EventIterator first, EventIterator end,
                                                   SensorPositions& sensors);
};

}  // namespace zanthmerlow::reconstructor
