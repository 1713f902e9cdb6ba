#pragma once

#include <cstdint>
#include <string>

#include "reconstructor/Allround1PlyInvestigator.h"
#include "reconstructor/Interleaved2PlyInvestigator.h"
#include "reconstructor/Investigator.h"

namespace zanthmerlow::reconstructor {

// The adaptive investigator of the main types 5 to 7: it escalates from the strictest one-move
// search to more tolerant ones, to two moves at once and to a look one move deeper for every
// surviving candidate, only as far as the scans require and no deeper than its maximum depth.
// Every step appends a tag to the description text, so the text tells which path was taken.
class Adaptive123PlyInvestigator : public Investigator {
public:
    // maxDepth is 1, 2 or 3.
    Adaptive123PlyInvestigator(int maxDepth, const base::ReconstructorSettings& settings);

    using Investigator::investigate;
    InvestigatorResult investigate(const base::PositionValHandle& keyPosition,
                                   const LastMoves& lastMoves,
                                   const base::PositionValHandle& startGhost,
                                   const base::MoveSet& moves, EventIterator first,
                                   EventIterator end) const override;
    int plyCount() const override { return maxDepth_; }
    std::string toString() const override;

private:
    // What every step investigates: the key position and what came before it, and the run.
    struct Context {
        base::PositionValHandle keyPosition;
        LastMoves lastMoves;
        base::PositionValHandle startGhost;
        EventIterator first;
        EventIterator end;
    };

    InvestigatorResult cleanInt1Ply(int depth, const Context& context,
                                    const base::MoveSet& moves) const;
    InvestigatorResult dirty1Ply(int depth, const Context& context,
                                 const base::MoveSet& moves) const;
    InvestigatorResult ghost1Ply(int depth, const Context& context,
                                 const base::MoveSet& moves) const;
    InvestigatorResult ghostDisabled1Ply(int depth, const Context& context,
                                         const base::MoveSet& moves) const;
    InvestigatorResult intl2Ply(int depth, const Context& context, const Candidates& candidates,
                                bool full) const;
    // The two-move result had dubious candidates only.
    InvestigatorResult intl2PlyDubious(int depth, const Context& context,
                                       const Candidates& candidates,
                                       const base::MoveSet& firstMoves,
                                       InvestigatorResult interleaved) const;
    InvestigatorResult recursive(int depth, const Context& context,
                                 const Candidates& candidates) const;
    CandidateValHandle deepenCandidate(int depth, const Context& context,
                                       const Candidate& candidate, EventIterator first) const;
    InvestigatorResult run(const Investigator& investigator, const Context& context,
                           const base::MoveSet& moves) const;

    std::int32_t maxDepth_;
    Allround1PlyInvestigator clean_;
    Allround1PlyInvestigator cleanInt_;
    Allround1PlyInvestigator dirty_;
    Allround1PlyInvestigator ghost_;
    Interleaved2PlyInvestigator interleaved_;
};

}  // namespace zanthmerlow::reconstructor
