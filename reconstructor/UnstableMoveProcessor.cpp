#include "reconstructor/UnstableMoveProcessor.h"

#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "base/StableMoveSetting.h"

namespace zanthmerlow::reconstructor {

namespace {

bool holdsBackLastMove(const base::GameData& record) {
    const auto last = record.getLastKeyEventIt();
    if (last == record.getEventList().cend()) {
        return false;
    }
    const base::GameEvent& key = **last;
    // The record refuses to remove a take-back or a set-up, so neither can wait for a stable
    // scan.
    if (key.isStable() || !key.isMoveKeyEvent() || key.isTakebackMoveKeyEvent() ||
        key.getMove()->isSetupMove()) {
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
