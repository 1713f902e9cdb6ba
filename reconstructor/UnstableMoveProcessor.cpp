#include "reconstructor/UnstableMoveProcessor.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/StableMoveSetting.h"

namespace zanthmerlow::reconstructor {

namespace {

// A move found on an unstable scan is settled all the same when a later stable scan shows the
// position it reached: a flicker or a piece lifted and put back between the two ends the search
// for the move before the stable scan comes.
bool shownByLaterStableScan(const base::GameData& record, base::EventList::const_iterator key) {
    const base::PositionValHandle reached = (*key)->getPosition();
    return std::any_of(std::next(key), record.getEventList().cend(), [&reached](const auto& e) {
        return e.isScanEvent() && e->isStable() && e->getPosition().matches(reached);
    });
}

bool holdsBackLastMove(const base::GameData& record) {
    const auto last = record.getLastKeyEventIt();
    if (last == record.getEventList().cend()) {
        return false;
    }
    const base::GameEvent& key = **last;
    // The record refuses to remove a take-back or a set-up, so neither can wait for a stable
    // scan.
    if (key.isStable() || !key.isMoveKeyEvent() || key.isTakebackMoveKeyEvent() ||
        key.getMove()->isSetupMove() || shownByLaterStableScan(record, last)) {
        return false;
    }
    switch (record.getSettings().getStableMoveSetting().getValue()) {
        case base::StableMoveSetting::All:
            return true;
        case base::StableMoveSetting::ExtendableOnly:
            return record.isLastMoveExtendable();
        default:
            return false;
    }
}

}  // namespace

base::GameDataValHandle UnstableMoveProcessor::operator()(base::GameDataValHandle input) {
    try {
        if (holdsBackLastMove(*std::as_const(input))) {
            input->removeLastMoveKeyEvent();
        }
        return input;
    } catch (const base::ApplicationException& e) {
        throw base::ApplicationException(
            (boost::format("UnstableMoveProcessor::operator() encountered ApplicationException! "
                           "Details: %1%") %
             e.getMessage())
                .str());
    }
}

}  // namespace zanthmerlow::reconstructor
