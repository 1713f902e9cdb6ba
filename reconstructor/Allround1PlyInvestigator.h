#pragma once

#include <cstdint>
#include <string>

#include "reconstructor/Investigator.h"

namespace zanthmerlow::reconstructor {

// The one-move investigator: one Allround1PlyCandidate per move, all with the same three ghost
// tolerances (I while a move is followed, A for accepted, D for dubious verdicts). After sorting
// it weeds the list: accepted or dubious candidates that compare badly with the best one are
// degraded one step.
class Allround1PlyInvestigator : public Investigator {
public:
    // The tolerances in use: (I, A, D) = (0, 0, 0), (0, 0, 3), (4, 0, 0) and (1, 0, 1).
    enum class Setting { Clean, CleanInt, Dirty, Ghost };

    Allround1PlyInvestigator(Setting setting, const base::ReconstructorSettings& settings);
    Allround1PlyInvestigator(const base::ReconstructorSettings& settings, int intMaxExtraGhost,
                             int acceptedMaxExtraGhost, int dubiousMaxExtraGhost);

    using Investigator::investigate;
    InvestigatorResult investigate(const base::PositionValHandle& keyPosition,
                                   const LastMoves& lastMoves,
                                   const base::PositionValHandle& startGhost,
                                   const base::MoveSet& moves, EventIterator first,
                                   EventIterator end) const override;
    int plyCount() const override { return 1; }
    // "Clean", "CleanInt", "Dirty", "Ghost", or Allround(I,A,D) for other tolerances.
    std::string toString() const override;

private:
    // Degrades the candidates that score badly against the front one; true when any was.
    static bool weed(Candidates& candidates, const base::PositionValHandle& startGhost);

    std::int32_t intMaxExtraGhost_;
    std::int32_t acceptedMaxExtraGhost_;
    std::int32_t dubiousMaxExtraGhost_;
};

}  // namespace zanthmerlow::reconstructor
