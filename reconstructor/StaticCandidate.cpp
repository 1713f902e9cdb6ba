/*
 * Builds candidates with a fixed verdict and shows them by their move.
 */
#include "reconstructor/StaticCandidate.h"

#include <utility>

#include "base/ApplicationException.h"

namespace zanthmerlow::reconstructor {

namespace {

// Runs inside the base-class initializer, so an Undetermined classification throws before the
// Candidate part is constructed.
base::Classification checked(base::Classification classification) {
    if (classification == base::Classification::Undetermined) {
        throw base::ApplicationException(
            "StaticCandidate constructor : classification cannot be Undetermined!");
    }
    return classification;
}

}  // namespace

StaticCandidate::StaticCandidate(base::MoveValHandle move, base::PositionValHandle endGhost,
                                 int insertScanOrClockNr, bool dependsOnEos, bool stable,
                                 base::Classification classification)
    : Candidate(std::move(move), insertScanOrClockNr, std::move(endGhost), dependsOnEos, stable,
                checked(classification)) {}

std::string StaticCandidate::toString() const {
    return "Static candidate: " + getMove()->toString();
}

}  // namespace zanthmerlow::reconstructor
