/*
 * Holds the helpers shared by the investigators and their factory. generateMoves builds the set of
 * moves to try in a position, offering the take-back of the newest last move, and lastMovesAfter
 * keeps the last moves as a stack that moves push and take-backs pop. makeBaseInvestigator maps
 * the settings' main type to a concrete investigator, and the five-argument investigate generates
 * the moves for the key position and hands them to the subclass's six-argument investigate.
 */
#include "reconstructor/Investigator.h"

#include "base/ApplicationException.h"
#include "reconstructor/Adaptive123PlyInvestigator.h"
#include "reconstructor/Allround1PlyInvestigator.h"
#include "reconstructor/Interleaved2PlyInvestigator.h"

namespace zanthmerlow::reconstructor {

using base::RefHandle;

namespace {

// The tolerance passed to generateMoveSet for every move set.
constexpr int ALL_MOVES_TOLERANCE = 3;

RefHandle<Investigator> oneMove(Allround1PlyInvestigator::Setting setting,
                                const base::ReconstructorSettings& settings) {
    return RefHandle<Investigator>(new Allround1PlyInvestigator(setting, settings));
}

RefHandle<Investigator> adaptive(int maxDepth, const base::ReconstructorSettings& settings) {
    return RefHandle<Investigator>(new Adaptive123PlyInvestigator(maxDepth, settings));
}

}  // namespace

base::MoveSet generateMoves(const base::PositionValHandle& position, const LastMoves& lastMoves) {
    // With no last moves a default handle is passed, so no take-back is offered.
    const base::MoveValHandle moveToTakeBack =
        lastMoves.empty() ? base::MoveValHandle() : lastMoves.front();
    return position.generateMoveSet(ALL_MOVES_TOLERANCE, false, moveToTakeBack);
}

LastMoves lastMovesAfter(LastMoves lastMoves, const base::MoveValHandle& move) {
    // Example: last moves [A], then move B gives [B, A]; a take-back then gives [A]. A take-back
    // on an empty list leaves it empty.
    if (!move->isTakebackMove()) {
        lastMoves.push_front(move);
    } else if (!lastMoves.empty()) {
        lastMoves.pop_front();
    }
    return lastMoves;
}

RefHandle<Investigator> Investigator::makeBaseInvestigator(
    const base::ReconstructorSettings& settings) {
    using Setting = Allround1PlyInvestigator::Setting;
    // Types 0, 1, 2 and 4 give one-move investigators with different settings, 3 the two-move one,
    // and 5 to 7 adaptive ones of depth 1 to 3; any other value throws.
    switch (settings.getMainType()) {
        case 0:
            return oneMove(Setting::Clean, settings);
        case 1:
            return oneMove(Setting::CleanInt, settings);
        case 2:
            return oneMove(Setting::Dirty, settings);
        case 3:
            return RefHandle<Investigator>(new Interleaved2PlyInvestigator(settings));
        case 4:
            return oneMove(Setting::Ghost, settings);
        case 5:
            return adaptive(1, settings);
        case 6:
            return adaptive(2, settings);
        case 7:
            return adaptive(3, settings);
        default:
            throw base::ApplicationException(
                "Investigator::makeBaseInvestigator : unknown mainType!");
    }
}

InvestigatorResult Investigator::investigate(const base::PositionValHandle& keyPosition,
                                             const LastMoves& lastMoves,
                                             const base::PositionValHandle& startGhost,
                                             EventIterator first, EventIterator end) const {
    // Calls the virtual overload with the moves generated for the key position.
    return investigate(keyPosition, lastMoves, startGhost, generateMoves(keyPosition, lastMoves),
                       first, end);
}

}  // namespace zanthmerlow::reconstructor
