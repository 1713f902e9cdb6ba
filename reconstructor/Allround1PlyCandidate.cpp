#include "reconstructor/Allround1PlyCandidate.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::reconstructor {

using base::ApplicationException;
using base::PositionValHandle;

namespace {

// Intermediate states of a move, as the reconstruction asks for them.
constexpr int INTERMEDIATE_LEVEL = 3;

// What the scan contradicts in the reference: per square the reference's possibilities where
// the two share none. So a scan widened by its ghost matches the reference again, and a ghost
// taken against a key position lies inside that position.
PositionValHandle ghostOf(const PositionValHandle& scan, const PositionValHandle& reference) {
    return reference.makeGhost(scan);
}

}  // namespace

Allround1PlyCandidate::Allround1PlyCandidate(PositionValHandle keyPosition,
                                             PositionValHandle startGhost, base::MoveValHandle move,
                                             int intMaxExtraGhost, int acceptedMaxExtraGhost,
                                             int dubiousMaxExtraGhost)
    : Candidate(move),
      keyPosition_(std::move(keyPosition)),
      startGhost_(std::move(startGhost)),
      moveInt_(keyPosition_.copyAndIncludeIntermediates(move, INTERMEDIATE_LEVEL)),
      moveKey_(keyPosition_.copyAndPerformMove(move)),
      intMaxExtraGhost_(intMaxExtraGhost),
      acceptedMaxExtraGhost_(acceptedMaxExtraGhost),
      dubiousMaxExtraGhost_(dubiousMaxExtraGhost),
      currentGhost_(startGhost_),
      fitInsertNr_(NO_INSERT_NR),
      fitGhost_(currentGhost_) {
    if (startGhost_.isNull()) {
        throw base::ArgumentException("Allround1PlyCandidate constructor : startGhost_ is null!");
    }
    if (dubiousMaxExtraGhost_ < acceptedMaxExtraGhost_) {
        throw ApplicationException(
            "Allround1PlyCandidate constructor : dubiousMaxExtraGhost_<acceptedMaxExtraGhost_");
    }
    if (move->isTakebackMove()) {
        acceptedMaxExtraGhost_ = 0;
        dubiousMaxExtraGhost_ = 0;
    }
}

void Allround1PlyCandidate::compareScanEvent(const base::GameEventValHandle& event) {
    if (isDetermined()) {
        throw ApplicationException("Allround1PlyCandidate::compareScanEvent : already determined!");
    }
    ++scanCount_;
    const PositionValHandle scan = event->getPosition();
    if (!moveInt_.matches(scan | currentGhost_)) {
        currentGhost_ |= ghostOf(scan, moveInt_);
    }
    if (addedCount(currentGhost_) > intMaxExtraGhost_) {
        classifyFit(false);
        return;
    }
    checkBetterFit(event->getScanOrClockNr() + 1, ghostOf(scan, moveKey_), scanCount_,
                   event->isStable());
    if (event->isStable() && showsAnotherPosition(scan)) {
        classifyFit(false);
    }
}

// A stable scan is the board at rest, not noise: when neither the move in progress nor the
// position after it (within the dubious tolerance) explains it, the scans have gone on to other
// moves, which must not vote on this one.
bool Allround1PlyCandidate::showsAnotherPosition(const PositionValHandle& scan) const {
    return addedCount(ghostOf(scan, moveInt_)) > 0 &&
           addedCount(ghostOf(scan, moveKey_) & moveKey_) > dubiousMaxExtraGhost_;
}

void Allround1PlyCandidate::checkBetterFit(int insertNr, const PositionValHandle& ghost,
                                           int scanCount, bool stable) {
    const PositionValHandle fitGhost = ghost & moveKey_;
    const int added = addedCount(fitGhost);
    if (added > dubiousMaxExtraGhost_) {
        return;
    }
    const int fitAdded = hasFit_ ? addedCount(fitGhost_) : 0;
    if (hasFit_ && (added > fitAdded || (added == fitAdded && scanCount < fitScanCount_))) {
        return;
    }
    // The latest of equal fits places the move, but once the board rested on the move's
    // position, a touch or a flicker that returns to it does not make the move unsettled again.
    // Returning means the same noise beyond the start ghost: equal counts of it elsewhere on
    // the board are a board the move never rested on.
    const bool restedOnEqualFit =
        hasFit_ && fitStable_ && (fitGhost | startGhost_) == (fitGhost_ | startGhost_);
    hasFit_ = true;
    fitInsertNr_ = insertNr;
    fitGhost_ = fitGhost;
    fitScanCount_ = scanCount;
    fitStable_ = stable || restedOnEqualFit;
}

void Allround1PlyCandidate::classifyFit(bool dependsOnEos) {
    if (!hasFit_) {
        reject(dependsOnEos);
        return;
    }
    const int added = addedCount(fitGhost_);
    if (added <= acceptedMaxExtraGhost_ && fitGhost_.isGoodGhost()) {
        accept(fitInsertNr_, fitGhost_, dependsOnEos, fitStable_);
    } else if (added > dubiousMaxExtraGhost_) {
        reject(dependsOnEos);
    } else {
        dubious(fitInsertNr_, fitGhost_, dependsOnEos, fitStable_);
    }
    scanCount_ = fitScanCount_;
    hasFit_ = false;
    fitInsertNr_ = NO_INSERT_NR;
    fitGhost_ = startGhost_;
    fitScanCount_ = -1;
    fitStable_ = false;
}

void Allround1PlyCandidate::endOfScans() {
    if (isDetermined()) {
        throw ApplicationException("Allround1PlyCandidate::endOfScans : already determined!");
    }
    classifyFit(true);
}

int Allround1PlyCandidate::getScanCount() const {
    if (!isAcceptedOrDubious()) {
        throw ApplicationException(
            "Allround1PlyCandidate::getScanCount : not accepted or dubious!");
    }
    return scanCount_;
}

int Allround1PlyCandidate::getExtraGhostElementCount() const {
    if (!isAcceptedOrDubious()) {
        throw ApplicationException(
            "Allround1PlyCandidate::getExtraGhostElementCount : is not accepted or dubious!");
    }
    return getEndGhost().getPossibleElementCount() - startGhost_.getPossibleElementCount();
}

bool Allround1PlyCandidate::operator<(const Allround1PlyCandidate& other) const {
    if (isUndetermined() || other.isUndetermined()) {
        throw ApplicationException(
            "Allround1PlyCandidate::operator< : *this or other is undetermined!");
    }
    if (getClassification() != other.getClassification()) {
        return getClassification() < other.getClassification();
    }
    if (!isRejected()) {
        const int extra = getExtraGhostElementCount();
        const int otherExtra = other.getExtraGhostElementCount();
        if (extra != otherExtra) {
            return extra < otherExtra;
        }
        if (scanCount_ != other.scanCount_) {
            return scanCount_ > other.scanCount_;
        }
    }
    return getMove() < other.getMove();
}

std::string Allround1PlyCandidate::toString() const {
    std::string text = "A1p(" + getMove()->toMoveText(base::MoveTextFormat());
    if (isAcceptedOrDubious()) {
        text += " " + getEndGhost().calcGhostDiffStr(startGhost_) + "g";
    }
    return text + " " + getClassification().toChar() + ")";
}

int Allround1PlyCandidate::addedCount(const PositionValHandle& ghost) const {
    return ghost.calcGhostAddedCount(startGhost_);
}

}  // namespace zanthmerlow::reconstructor
