/*
 * Runs a one-move candidate for every given move over the event range and sorts them. A weeding
 * pass then degrades accepted or dubious candidates that lose clearly to the front candidate on
 * added ghost, removed ghost and scan count, and sorts again. A Setting chooses one of four
 * triples of ghost tolerances (while the move is followed, for accepted, for dubious), which every
 * candidate of the investigator shares. The text records the tolerances and the counts, plus the
 * counts after weeding when anything was degraded.
 */
#include "reconstructor/Allround1PlyInvestigator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "reconstructor/Allround1PlyCandidate.h"

namespace zanthmerlow::reconstructor {

using base::PositionValHandle;

namespace {

struct Tolerances {
    int intMax;
    int acceptedMax;
    int dubiousMax;
};

// CleanInt, for example, follows the move with no added ghost and accepts with none, yet lets up
// to 3 added elements stand as dubious. A value outside the four enumerators falls past the switch
// and throws.
Tolerances tolerancesOf(Allround1PlyInvestigator::Setting setting) {
    switch (setting) {
        case Allround1PlyInvestigator::Setting::Clean:
            return {0, 0, 0};
        case Allround1PlyInvestigator::Setting::CleanInt:
            return {0, 0, 3};
        case Allround1PlyInvestigator::Setting::Dirty:
            return {4, 0, 0};
        case Allround1PlyInvestigator::Setting::Ghost:
            return {1, 0, 1};
    }
    throw base::ArgumentException("Allround1PlyInvestigator : unknown setting!");
}

// Gives -1, 0 or 1.
int sign(int value) {
    return (value > 0) - (value < 0);
}

// What the weeding compares of an accepted or dubious one-move candidate.
struct Score {
    int added;
    int removed;
    int scans;
};

// getScanCount throws for other classifications, so this is only called on accepted or dubious
// candidates.
Score scoreOf(const Candidate& candidate, const PositionValHandle& startGhost) {
    const PositionValHandle endGhost = candidate.getEndGhost();
    return {endGhost.calcGhostAddedCount(startGhost), endGhost.calcGhostRemovedCount(startGhost),
            candidate.asAllround1Ply().getScanCount()};
}

// The counts text of a list, as its result would write it.
std::string countsOf(const Candidates& candidates, bool dependsOnEos) {
    // Builds a throwaway result over a copy of the list, so these counts read exactly as the final
    // result's would.
    return InvestigatorResult(Candidates(candidates), dependsOnEos, "").countsToString();
}

}  // namespace

Allround1PlyInvestigator::Allround1PlyInvestigator(Setting setting,
                                                   const base::ReconstructorSettings& settings)
    : Allround1PlyInvestigator(settings, tolerancesOf(setting).intMax,
                               tolerancesOf(setting).acceptedMax,
                               tolerancesOf(setting).dubiousMax) {}

Allround1PlyInvestigator::Allround1PlyInvestigator(const base::ReconstructorSettings& settings,
                                                   int intMaxExtraGhost, int acceptedMaxExtraGhost,
                                                   int dubiousMaxExtraGhost)
    : Investigator(settings),
      intMaxExtraGhost_(intMaxExtraGhost),
      acceptedMaxExtraGhost_(acceptedMaxExtraGhost),
      dubiousMaxExtraGhost_(dubiousMaxExtraGhost) {}

// The last moves play no part in a one-move search. Every move in the set gets its own candidate,
// so an empty set gives an empty result.
InvestigatorResult Allround1PlyInvestigator::investigate(
    const PositionValHandle& keyPosition, const LastMoves&, const PositionValHandle& startGhost,
    const base::MoveSet& moves, EventIterator first, EventIterator end) const {
    if (startGhost.isNull()) {
        throw base::ArgumentException(
            "Allround1PlyInvestigator::investigate : startGhost is null!");
    }
    Candidates candidates;
    bool dependsOnEos = false;
    for (const base::MoveValHandle& move : moves) {
        CandidateValHandle candidate(
            new Allround1PlyCandidate(keyPosition, startGhost, move, intMaxExtraGhost_,
                                      acceptedMaxExtraGhost_, dubiousMaxExtraGhost_));
        candidate->compareAllScanEvents(first, end);
        // A single candidate that waits on the end of the scans makes the whole result wait.
        dependsOnEos = dependsOnEos || std::as_const(candidate)->dependsOnEos();
        candidates.push_back(candidate);
    }
    std::sort(candidates.begin(), candidates.end());
    std::string text =
        (boost::format("A1pInv<%1%,%2%,%3%>(%4%)") % intMaxExtraGhost_ % acceptedMaxExtraGhost_ %
         dubiousMaxExtraGhost_ % countsOf(candidates, dependsOnEos))
            .str();
    // Weeding changes classifications, on which the sort order rests, so a weeded list is sorted
    // again; the text gets its adj: part only then.
    if (weed(candidates, startGhost)) {
        std::sort(candidates.begin(), candidates.end());
        text += "adj:" + countsOf(candidates, dependsOnEos);
    }
    return InvestigatorResult(std::move(candidates), dependsOnEos, text);
}

bool Allround1PlyInvestigator::weed(Candidates& candidates, const PositionValHandle& startGhost) {
    // Only an accepted or dubious front candidate weeds; an empty list or a rejected front leaves
    // every candidate as it is.
    if (candidates.empty() || !std::as_const(candidates.front())->isAcceptedOrDubious()) {
        return false;
    }
    const Score front = scoreOf(*std::as_const(candidates.front()), startGhost);
    bool weeded = false;
    for (auto it = std::next(candidates.begin()); it != candidates.end(); ++it) {
        const Candidate& candidate = *std::as_const(*it);
        if (!candidate.isAcceptedOrDubious()) {
            continue;
        }
        const Score other = scoreOf(candidate, startGhost);
        // Each term is positive where the other candidate has less added ghost, more removed ghost
        // or more scans than the front. For example, 2 added against the front's 1, with equal
        // removed counts and scans, gives -1. An accepted other is then degraded, while a dubious
        // one needs -2 and stays.
        const int score = sign(front.added - other.added) + sign(other.removed - front.removed) +
                          sign(other.scans - front.scans);
        if ((candidate.isAccepted() && score <= -1) || (candidate.isDubious() && score <= -2)) {
            (*it)->degradeClassification();
            weeded = true;
        }
    }
    return weeded;
}

std::string Allround1PlyInvestigator::toString() const {
    // Maps the four triples back to their names. With the first two tolerances at 0, any non-zero
    // dubious maximum is named CleanInt, and other triples print their numbers, e.g.
    // Allround(2,1,3).
    if (intMaxExtraGhost_ == 0 && acceptedMaxExtraGhost_ == 0) {
        return dubiousMaxExtraGhost_ == 0 ? "Clean" : "CleanInt";
    }
    if (intMaxExtraGhost_ == 4 && acceptedMaxExtraGhost_ == 0 && dubiousMaxExtraGhost_ == 0) {
        return "Dirty";
    }
    if (intMaxExtraGhost_ == 1 && acceptedMaxExtraGhost_ == 0 && dubiousMaxExtraGhost_ == 1) {
        return "Ghost";
    }
    return (boost::format("Allround(%1%,%2%,%3%)") % intMaxExtraGhost_ % acceptedMaxExtraGhost_ %
            dubiousMaxExtraGhost_)
        .str();
}

}  // namespace zanthmerlow::reconstructor
