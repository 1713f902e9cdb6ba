/*
 * Finds the moves played after a key position by escalating step by step. The first step is the
 * CleanInt one-move search, followed as needed by the Dirty and Ghost one-move searches, an
 * interleaved two-move search, and a look one move deeper at each accepted or dubious candidate.
 * Every step runs its investigator on one shared context: the key position, last moves, start
 * ghost and event range. From the accepted and dubious counts, the end-of-scans flag and the
 * remaining depth, each step picks the next one. The deeper look performs a candidate's move and
 * re-enters the first step with one less depth, so the recursion ends at depth 1. Each step wraps
 * the text in its own name and branch tag and ORs its investigator's end-of-scans flag into the
 * result.
 */
#include "reconstructor/Adaptive123PlyInvestigator.h"

#include <algorithm>
#include <utility>

#include "base/ApplicationException.h"
#include "base/MoveTextFormat.h"
#include "reconstructor/StaticCandidate.h"

namespace zanthmerlow::reconstructor {

using base::MoveSet;
using base::PositionValHandle;
using Setting = Allround1PlyInvestigator::Setting;

namespace {

// A depth below a step's minimum ends the whole investigation with an exception rather than a
// shallower answer.
void requireDepth(int depth, int minimum, const char* error) {
    if (depth < minimum) {
        throw base::ApplicationException(error);
    }
}

// Takes the result by value, so the caller's own result keeps its text; the tag names the branch
// taken.
InvestigatorResult tagged(InvestigatorResult result, const std::string& tag) {
    result.appendText(tag);
    return result;
}

// The prefix is the text of the step that was passed over, so the final text reads from the first
// investigation to the last.
InvestigatorResult prefixed(InvestigatorResult result, const std::string& prefix) {
    result.prependText(prefix);
    return result;
}

// The step's own text around the result, and the flag of the step's own investigation.
InvestigatorResult wrapped(InvestigatorResult result, const std::string& name, bool dependsOnEos) {
    // This only adds the step's own flag to the one a deeper result already carries; it never
    // clears a flag.
    result.setDependsOnEos(result.dependsOnEos() || dependsOnEos);
    result.prependText(name + "(");
    result.appendText(")");
    return result;
}

// Walks back from end to the newest scan event and reports its stability; a range with no scan
// event counts as unstable.
bool isLastScanStable(EventIterator first, EventIterator end) {
    for (EventIterator it = end; it != first;) {
        --it;
        if (it->isScanEvent()) {
            return (*it)->isStable();
        }
    }
    return false;
}

// The front candidate was read from a stable scan, or waits for the end of the scans. A move
// seen only on unstable scans that then went on may have been a piece on its way or a flicker
// over it, so the search goes on.
bool restsOnStableScan(const InvestigatorResult& result) {
    const Candidate& front = *std::as_const(result.getCandidates().front());
    return front.isStable() || front.dependsOnEos();
}

// The moves of the candidates, of all or only of the accepted and dubious ones.
MoveSet movesOf(const Candidates& candidates, bool all) {
    // With all false a rejected candidate's move is left out, so a narrowed two-move search starts
    // only from moves the one-move search found plausible.
    MoveSet moves;
    for (const CandidateValHandle& candidate : candidates) {
        if (all || candidate->isAcceptedOrDubious()) {
            moves.insert(candidate->getMove());
        }
    }
    return moves;
}

// Drops and take-backs have no plug-in text; their move text stands in for it.
std::string pluginTextOf(const base::MoveValHandle& move) {
    try {
        return move->toPluginText();
    } catch (const base::NotSupportedException&) {
        return move->toMoveText(base::MoveTextFormat());
    }
}

// Joins the texts with commas: two moves with texts x and y give "[d=x,y]", and no moves give
// "[d=]".
std::string dubiousMovesTag(const InvestigatorResult& result) {
    std::string texts;
    for (const base::MoveValHandle& move : result.getMoves(false, true, false)) {
        texts += (texts.empty() ? "" : ",") + pluginTextOf(move);
    }
    return "[d=" + texts + "]";
}

}  // namespace

Adaptive123PlyInvestigator::Adaptive123PlyInvestigator(int maxDepth,
                                                       const base::ReconstructorSettings& settings)
    : Investigator(settings),
      maxDepth_(maxDepth),
      clean_(Setting::Clean, settings),
      cleanInt_(Setting::CleanInt, settings),
      dirty_(Setting::Dirty, settings),
      ghost_(Setting::Ghost, settings),
      interleaved_(settings) {}

std::string Adaptive123PlyInvestigator::toString() const {
    return "Adaptive(" + std::to_string(maxDepth_) + ")";
}

InvestigatorResult Adaptive123PlyInvestigator::investigate(const PositionValHandle& keyPosition,
                                                           const LastMoves& lastMoves,
                                                           const PositionValHandle& startGhost,
                                                           const MoveSet& moves,
                                                           EventIterator first,
                                                           EventIterator end) const {
    // The escalation starts at full depth, and the outer text shows that depth and the final
    // counts, e.g. "Ada(2)Inv(...:counts)" for a depth of 2.
    InvestigatorResult result =
        cleanInt1Ply(maxDepth_, Context{keyPosition, lastMoves, startGhost, first, end}, moves);
    result.prependText("Ada(" + std::to_string(maxDepth_) + ")Inv(");
    result.appendText(":" + result.countsToString() + ")");
    return result;
}

InvestigatorResult Adaptive123PlyInvestigator::run(const Investigator& investigator,
                                                   const Context& context,
                                                   const MoveSet& moves) const {
    // Every investigator sees the same key position, last moves, start ghost and event range; only
    // the move set changes from step to step.
    return investigator.investigate(context.keyPosition, context.lastMoves, context.startGhost,
                                    moves, context.first, context.end);
}

InvestigatorResult Adaptive123PlyInvestigator::cleanInt1Ply(int depth, const Context& context,
                                                            const MoveSet& moves) const {
    const bool lastScanStable = isLastScanStable(context.first, context.end);
    const InvestigatorResult r0 = run(cleanInt_, context, moves);
    requireDepth(depth, 1, "Adaptive123PlyInvestigator::cleanInt1Ply : maxDepth too low!");
    const int a = r0.getAcceptedCount();
    const int ad = r0.getAcceptedAndDubiousCount();
    InvestigatorResult result = [&]() {
        // The verdict waits for the end of the scans and the last scan is unstable, so more scans
        // could still change it; no tolerant or deeper search is tried on what is in hand.
        if (r0.dependsOnEos() && !lastScanStable) {
            return tagged(r0, "[EoS&unstable]");
        }
        // At depth 1 no two-move or deeper search may run. Any accepted or dubious candidate ends
        // the search, and only an empty one falls back to the dirty one-move search.
        if (depth == 1) {
            if (ad >= 1) {
                return tagged(r0, "[!(EoS&unstable),n==1,a+d>=1]");
            }
            return prefixed(dirty1Ply(depth, context, moves),
                            r0.getText() + "[!(EoS&unstable),n==1,a+d==0]");
        }
        // One accepted and no dubious candidate settle it only when the front candidate rests on a
        // stable scan or waits for the end. For example, a=1 and a+d=1 with the front read off an
        // unstable scan that went on falls to the narrowed two-move search.
        if (a == 1 && ad == 1 && restsOnStableScan(r0)) {
            return tagged(r0, "[!(EoS&unstable),n>1,a==1,d==0]");
        }
        // The two-move search starts from the plausible moves only when there are some, and
        // otherwise from every move.
        if (ad >= 1) {
            return prefixed(intl2Ply(depth, context, r0.getCandidates(), false),
                            r0.getText() + "[!(EoS&unstable),n>1,a+d>=1]");
        }
        return prefixed(intl2Ply(depth, context, r0.getCandidates(), true),
                        r0.getText() + "[!(EoS&unstable),n>1,a+d==0]");
    }();
    return wrapped(result, "c1p", r0.dependsOnEos());
}

InvestigatorResult Adaptive123PlyInvestigator::dirty1Ply(int depth, const Context& context,
                                                         const MoveSet& moves) const {
    const InvestigatorResult r0 = run(dirty_, context, moves);
    const int a = r0.getAcceptedCount();
    InvestigatorResult result = [&]() {
        // With no accepted dirty candidate the ghost step gets the same moves. Exactly one
        // accepted candidate settles it. Several are told apart one move deeper when the depth
        // allows.
        if (a == 0) {
            return prefixed(ghost1Ply(depth, context, moves), r0.getText() + "[0a]");
        }
        if (a == 1) {
            return tagged(r0, "[1a]");
        }
        if (depth >= 2) {
            return prefixed(recursive(depth, context, r0.getCandidates()),
                            r0.getText() + "[a>1,depth>=2]");
        }
        return tagged(r0, "[a>1,depth<2]");
    }();
    return wrapped(result, "d1p", r0.dependsOnEos());
}

InvestigatorResult Adaptive123PlyInvestigator::ghost1Ply(int depth, const Context& context,
                                                         const MoveSet& moves) const {
    // With ghosts disabled the ghost investigator never runs.
    if (!getSettings().isGhostEnabled()) {
        return ghostDisabled1Ply(depth, context, moves);
    }
    const InvestigatorResult r0 = run(ghost_, context, moves);
    InvestigatorResult result = [&]() {
        // An empty ghost result, a depth of 1 or a verdict that waits on the end of the scans each
        // end the search with the ghost result; only otherwise are its candidates deepened.
        if (r0.getAcceptedAndDubiousCount() == 0) {
            return tagged(r0, "[0a0d]");
        }
        if (depth <= 1) {
            return tagged(r0, "[a+d>=1,n<=1]");
        }
        if (r0.dependsOnEos()) {
            return tagged(r0, "[a+d>=1,EoS]");
        }
        return prefixed(recursive(depth, context, r0.getCandidates()),
                        r0.getText() + "[a+d>=1,n>=2,!EoS]");
    }();
    return wrapped(result, "g1p", r0.dependsOnEos());
}

InvestigatorResult Adaptive123PlyInvestigator::ghostDisabled1Ply(int depth, const Context& context,
                                                                 const MoveSet& moves) const {
    // recursive passes rejected candidates through untouched, so only the Clean search's accepted
    // or dubious moves are looked at deeper; the deeper result brings its own end-of-scans flag.
    if (depth > 1) {
        const InvestigatorResult r1 = run(clean_, context, moves);
        return wrapped(prefixed(recursive(depth, context, r1.getCandidates()), "[n>=2]"),
                       "g1p_disabled", false);
    }
    // At depth 1 nothing is left to try: the result has no candidates and does not wait for the
    // end of the scans.
    return wrapped(InvestigatorResult(Candidates(), false, "[n<=1]"), "g1p_disabled", false);
}

InvestigatorResult Adaptive123PlyInvestigator::intl2Ply(int depth, const Context& context,
                                                        const Candidates& candidates,
                                                        bool full) const {
    // Guards the mutual recursion with recursive and the retry below; on the path from
    // cleanInt1Ply, depths below 2 were already ruled out.
    requireDepth(depth, 2, "Adaptive123PlyInvestigator::intl2Ply : maxDepth too low!");
    const MoveSet firstMoves = movesOf(candidates, full);
    const InvestigatorResult r4 = run(interleaved_, context, firstMoves);
    InvestigatorResult result = [&]() {
        if (r4.getAcceptedAndDubiousCount() == 0) {
            // A narrowed search that finds nothing is repeated once with every move, and the retry
            // passes full=true, so it cannot loop. A full search that finds nothing hands every
            // candidate's move to the dirty one-move search.
            if (!full) {
                return prefixed(intl2Ply(depth, context, candidates, true),
                                r4.getText() + "[a+d=0,!full]");
            }
            return prefixed(dirty1Ply(depth, context, firstMoves), r4.getText() + "[a+d=0,full]");
        }
        // Any accepted two-move candidate ends the search.
        if (r4.getAcceptedCount() >= 1) {
            return tagged(r4, "[>=1a]");
        }
        return intl2PlyDubious(depth, context, candidates, firstMoves, r4);
    }();
    return wrapped(result, "i2p", r4.dependsOnEos());
}

InvestigatorResult Adaptive123PlyInvestigator::intl2PlyDubious(int depth, const Context& context,
                                                               const Candidates& candidates,
                                                               const MoveSet& firstMoves,
                                                               InvestigatorResult r4) const {
    // The dirty search is consulted before the dubious two-move result is kept. An accepted dirty
    // candidate wins, and an end-dependent two-move result stays. Depth 3 deepens the one-move
    // candidates, and below that a single dubious dirty candidate beats the two-move result.
    const InvestigatorResult rd = dirty1Ply(depth, context, firstMoves);
    InvestigatorResult result = [&]() {
        if (rd.getAcceptedCount() >= 1) {
            return prefixed(rd, "[a==0,dirty1Ply1a]");
        }
        if (r4.dependsOnEos()) {
            return tagged(r4, "[a==0,dirty1Ply0a,EoS]");
        }
        if (depth >= 3) {
            return prefixed(recursive(depth, context, candidates),
                            r4.getText() + "[a==0,dirty1Ply0a,!EoS,depth>=3]");
        }
        if (rd.getDubiousCount() == 1) {
            return prefixed(rd, "[a==0,dirty1Ply0a,!EoS,depth<3,d=1]");
        }
        return tagged(r4, "[a==0,dirty1Ply0a,!EoS,depth<3,d!=1]");
    }();
    // Every branch was chosen on the dirty result's counts, so later scans that change those
    // change the choice: the result rests on the end of the scans whenever the dirty one does.
    result.setDependsOnEos(result.dependsOnEos() || rd.dependsOnEos());
    // The trailing tag lists the two-move result's dubious moves, whichever result was chosen.
    return tagged(result, dubiousMovesTag(r4));
}

InvestigatorResult Adaptive123PlyInvestigator::recursive(int depth, const Context& context,
                                                         const Candidates& candidates) const {
    // Rejected candidates pass through unchanged. Each accepted or dubious candidate is replaced
    // by one classified by what a search one move deeper finds after it.
    requireDepth(depth, 2, "Adaptive123PlyInvestigator::recursive : maxDepth too low!");
    Candidates deepened;
    bool dependsOnEos = false;
    std::string trace;
    for (const CandidateValHandle& handle : candidates) {
        const Candidate& candidate = *handle;
        if (!candidate.isAcceptedOrDubious()) {
            deepened.push_back(handle);
            continue;
        }
        // The deeper search starts at the first event carrying the candidate's insert number; if
        // no event carries it, find_if yields end and the deeper search sees an empty range.
        const int insertNr = candidate.getInsertScanOrClockNr();
        const EventIterator subFirst = std::find_if(
            context.first, context.end,
            [insertNr](const base::GameEventValHandle& e) { return e.hasScanOrClockNr(insertNr); });
        CandidateValHandle successor = deepenCandidate(depth, context, candidate, subFirst);
        // A deeper match can confirm a dubious move but not promote it, so an accepted successor
        // of a dubious candidate is degraded.
        if (successor->isAccepted() && candidate.isDubious()) {
            successor->degradeClassification();
        }
        // The whole result waits on the end of the scans if either the candidate's own verdict or
        // the deeper one does.
        dependsOnEos = dependsOnEos || candidate.dependsOnEos() || successor->dependsOnEos();
        trace += "[pre:" + candidate.toString() +
                 ";act:N/A;post:" + std::as_const(successor)->getClassification().toChar() + "]";
        deepened.push_back(successor);
    }
    // Successors carry new classifications, so the list is sorted again before its counts are
    // written.
    std::sort(deepened.begin(), deepened.end());
    InvestigatorResult result(std::move(deepened), dependsOnEos, "recursive({" + trace + "};post:");
    result.appendCounts();
    result.appendText(")");
    return result;
}

CandidateValHandle Adaptive123PlyInvestigator::deepenCandidate(int depth, const Context& context,
                                                               const Candidate& candidate,
                                                               EventIterator first) const {
    const base::MoveValHandle move = candidate.getMove();
    // The deeper search starts from the position after the move, with the move added to the last
    // moves. The candidate's end ghost becomes its start ghost, so noise this move already
    // explained is not counted again.
    const Context next{context.keyPosition.copyAndPerformMove(move),
                       lastMovesAfter(context.lastMoves, move), candidate.getEndGhost(), first,
                       context.end};
    // depth is at least 2 here, so the nested step gets at least 1 and searches every move
    // generated for the new position; since it can deepen again, depth falls by one per level.
    const InvestigatorResult r =
        cleanInt1Ply(depth - 1, next, generateMoves(next.keyPosition, next.lastMoves));
    // The successor keeps the move, end ghost, insert number and stability of the original but
    // takes the classification of the deeper result as a whole.
    return CandidateValHandle(new StaticCandidate(
        move, candidate.getEndGhost(), candidate.getInsertScanOrClockNr(),
        candidate.dependsOnEos() || r.dependsOnEos(), candidate.isStable(), r.getClassification()));
}

}  // namespace zanthmerlow::reconstructor
