/*
 * Formats a scan event for logs, either with its full position or with only the changes since the
 * previous scan.
 */
#include "base/ScanEvent.h"

#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameEventValHandle.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::base {

ScanEvent::ScanEvent(PositionValHandle position, int scanOrClockNr, bool stable)
    : GameEvent(stable), position_(std::move(position)), scanOrClockNr_(scanOrClockNr) {}

std::string ScanEvent::format(const std::string& positionText) const {
    // Both patterns put the same eight characters between the number and the text, so stable and
    // unstable lines stay aligned.
    const char* pattern = isStable() ? "Scan_ %1% Stable %2%" : "Scan_ %1%        %2%";
    return (boost::format(pattern) % scanOrClockNr_ % positionText).str();
}

std::string ScanEvent::toString() const {
    return format(position_.toString());
}

std::string ScanEvent::toChangesString(GameEventValHandle previous) const {
    if (!previous.isScanEvent()) {
        throw ApplicationException(
            "ScanEvent::toChangesString : parameter 'previous' is not a ScanEvent!");
    }
    // Only the board is compared, since boardOnly is true, and a default move text format is used.
    const std::string changes =
        position_.getChangesString(std::as_const(previous)->getPosition(), true, MoveTextFormat());
    return changes.size() >= 20 ? toString() : format(changes);
}

}  // namespace zanthmerlow::base
