/*
 * For every move of the key position, tries each legal reply as an Interleaved2PlyCandidate over
 * the same events and keeps the best pair as that move's entry. The entries are sorted and packed
 * into an InvestigatorResult labelled with the investigator's tag and counts. One SensorPositions
 * object, built from the start ghost and the first event, is shared by all pairs of all first
 * moves. The result is marked as depending on the end of scans if any entry is.
 */
#include "reconstructor/Interleaved2PlyInvestigator.h"

#include <algorithm>
#include <utility>

#include "reconstructor/Interleaved2PlyCandidate.h"
#include "reconstructor/StaticCandidate.h"

namespace zanthmerlow::reconstructor {

using base::PositionValHandle;

InvestigatorResult Interleaved2PlyInvestigator::investigate(const PositionValHandle& keyPosition,
                                                            const LastMoves& lastMoves,
                                                            const PositionValHandle& startGhost,
                                                            const base::MoveSet& moves,
                                                            EventIterator first,
                                                            EventIterator end) const {
    Candidates entries;
    bool dependsOnEos = false;
    // Built once and passed to every pair, so the widened scan positions are shared rather than
    // rebuilt per pair.
    SensorPositions sensors(startGhost, first);
    for (const base::MoveValHandle& move : moves) {
        entries.push_back(
            investigateFirstMove(keyPosition, lastMoves, startGhost, move, first, end, sensors));
        dependsOnEos = dependsOnEos || std::as_const(entries.back())->dependsOnEos();
    }
    std::sort(entries.begin(), entries.end());
    InvestigatorResult result(std::move(entries), dependsOnEos, "I2pInv(");
    result.appendCounts();
    result.appendText(")");
    return result;
}

CandidateValHandle Interleaved2PlyInvestigator::investigateFirstMove(
    const PositionValHandle& keyPosition, const LastMoves& lastMoves,
    const PositionValHandle& startGhost, const base::MoveValHandle& firstMove, EventIterator first,
    EventIterator end, SensorPositions& sensors) {
    const PositionValHandle afterFirst = keyPosition.copyAndPerformMove(firstMove);
    Candidates pairs;
    bool dependsOnEos = false;
    for (const base::MoveValHandle& secondMove :
         generateMoves(afterFirst, lastMovesAfter(lastMoves, firstMove))) {
        auto* candidate = new Interleaved2PlyCandidate(keyPosition, startGhost, firstMove,
                                                       afterFirst, secondMove);
        // The handle takes the candidate; the raw pointer is kept to call the derived
        // compareAllScanEvents overload that takes the shared sensors.
        CandidateValHandle pair(candidate);
        candidate->compareAllScanEvents(first, end, sensors);
        dependsOnEos = dependsOnEos || std::as_const(pair)->dependsOnEos();
        pairs.push_back(pair);
    }
    // With no legal reply the first move gets a rejected static entry with no insertion number.
    if (pairs.empty()) {
        return CandidateValHandle(new StaticCandidate(firstMove, startGhost, NO_INSERT_NR, false,
                                                      false, base::Classification::Rejected));
    }
    // The smallest pair under the handles' ordering is the first move's entry.
    CandidateValHandle best = *std::min_element(pairs.begin(), pairs.end());
    // The choice among pairs rests on all of them, so the chosen one is marked as depending on the
    // end of scans if any pair did.
    if (dependsOnEos) {
        best->setDependsOnEos(true);
    }
    return best;
}

}  // namespace zanthmerlow::reconstructor
