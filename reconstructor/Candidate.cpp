/*
 * Implements the base candidate's decision cycle. A candidate starts undetermined and is decided
 * at most once by accept, dubious or reject, all of which go through decide. After that it can
 * only be degraded one step at a time. The base type queries answer false, while the downcasts and
 * per-scan hooks throw, so a subclass overrides the ones it supports.
 */
#include "reconstructor/Candidate.h"

#include <utility>

#include "base/ApplicationException.h"
#include "reconstructor/Allround1PlyCandidate.h"
#include "reconstructor/Interleaved2PlyCandidate.h"
#include "reconstructor/StaticCandidate.h"

namespace zanthmerlow::reconstructor {

using base::ApplicationException;
using base::Classification;

namespace {

// Reached by every downcast a subclass does not override, so asking for the wrong subclass throws
// instead of returning a reference.
[[noreturn]] void refuseCast() {
    throw base::ClassCastException("Class cast exception!");
}

// Among equally classified candidates one-move ones come first, then two-move, then static.
enum class Kind { OneMove, TwoMoves, Fixed, Other };

// Relies on the subclass type queries; a candidate answering none of them is Other, which sorts
// last among equally classified candidates.
Kind kindOf(const Candidate& candidate) {
    if (candidate.isAllround1Ply()) {
        return Kind::OneMove;
    }
    if (candidate.isInterleaved2Ply()) {
        return Kind::TwoMoves;
    }
    return candidate.isStatic() ? Kind::Fixed : Kind::Other;
}

}  // namespace

// A fresh candidate is undetermined, has no insert number or end ghost, does not depend on the end
// of scans and is not stable.
Candidate::Candidate(base::MoveValHandle move)
    : Candidate(std::move(move), NO_INSERT_NR, base::PositionValHandle(), false, false,
                Classification::Undetermined) {}

Candidate::Candidate(base::MoveValHandle move, int insertScanOrClockNr,
                     base::PositionValHandle endGhost, bool dependsOnEos, bool stable,
                     Classification classification)
    : move_(std::move(move)),
      insertScanOrClockNr_(insertScanOrClockNr),
      endGhost_(std::move(endGhost)),
      dependsOnEos_(dependsOnEos),
      classification_(classification),
      stable_(stable) {}

bool Candidate::isAllround1Ply() const {
    return false;
}

bool Candidate::isInterleaved2Ply() const {
    return false;
}

bool Candidate::isStatic() const {
    return false;
}

const Interleaved2PlyCandidate& Candidate::asInterleaved2Ply() const {
    refuseCast();
}

const Allround1PlyCandidate& Candidate::asAllround1Ply() const {
    refuseCast();
}

const StaticCandidate& Candidate::asStatic() const {
    refuseCast();
}

// Only a decision supplies a number, and reject keeps the existing one, so a candidate rejected
// without ever being accepted still throws here.
int Candidate::getInsertScanOrClockNr() const {
    if (insertScanOrClockNr_ == NO_INSERT_NR) {
        throw ApplicationException("Candidate::getInsertScanOrClockNr : invalid insert nr!");
    }
    return insertScanOrClockNr_;
}

void Candidate::compareScanEvent(const base::GameEventValHandle&) {
    throw ApplicationException(
        "Candidate::compareScanEvent : this object doesn't support this operation!");
}

void Candidate::endOfScans() {
    throw ApplicationException(
        "Candidate::endOfScans : this object doesn't support this operation!");
}

void Candidate::accept(int insertScanOrClockNr, base::PositionValHandle endGhost, bool dependsOnEos,
                       bool stable) {
    decide(Classification::Accepted, insertScanOrClockNr, std::move(endGhost), dependsOnEos, stable,
           "Candidate::accept : already determined!");
}

void Candidate::dubious(int insertScanOrClockNr, base::PositionValHandle endGhost,
                        bool dependsOnEos, bool stable) {
    decide(Classification::Dubious, insertScanOrClockNr, std::move(endGhost), dependsOnEos, stable,
           "Candidate::dubious : already determined!");
}

void Candidate::reject(bool dependsOnEos) {
    // Rejection keeps the current insert number and end ghost but clears the stable flag.
    decide(Classification::Rejected, insertScanOrClockNr_, endGhost_, dependsOnEos, false,
           "Candidate::reject : already determined!");
}

void Candidate::decide(Classification classification, int insertScanOrClockNr,
                       base::PositionValHandle endGhost, bool dependsOnEos, bool stable,
                       const char* alreadyDetermined) {
    // This is the shared guard for accept, dubious and reject; once decided, the classification
    // changes only through degradeClassification.
    if (isDetermined()) {
        throw ApplicationException(alreadyDetermined);
    }
    classification_ = classification;
    insertScanOrClockNr_ = insertScanOrClockNr;
    endGhost_ = std::move(endGhost);
    dependsOnEos_ = dependsOnEos;
    stable_ = stable;
}

// Rejected and undetermined candidates cannot be degraded, so callers check isAcceptedOrDubious
// first.
void Candidate::degradeClassification() {
    if (isAccepted()) {
        classification_ = Classification::Dubious;
    } else if (isDubious()) {
        classification_ = Classification::Rejected;
    } else {
        throw ApplicationException("Candidate::degradeClassification : not accepted or dubious!");
    }
}

// A rejected candidate keeps its end ghost internally, but it is handed out only while accepted or
// dubious.
base::PositionValHandle Candidate::getEndGhost() const {
    if (!isAcceptedOrDubious()) {
        throw ApplicationException("Candidate::getEndGhost : is not accepted or dubious!");
    }
    return endGhost_;
}

void Candidate::compareAllScanEvents(EventIterator first, EventIterator last) {
    // compareScans skips non-scan events and calls endOfScans only if no scan decided the
    // candidate.
    compareScans(first, last, [this](EventIterator it) { compareScanEvent(*it); });
}

bool Candidate::operator<(const Candidate& other) const {
    if (isUndetermined() || other.isUndetermined()) {
        throw ApplicationException("Candidate::operator< : *this or other is undetermined!");
    }
    // Classification decides first, in the enumerators' declared order.
    if (classification_ != other.classification_) {
        return classification_ < other.classification_;
    }
    const Kind kind = kindOf(*this);
    const Kind otherKind = kindOf(other);
    if (kind != otherKind) {
        return kind < otherKind;
    }
    // Both sides have the same kind here, so the downcasts on other match their own type.
    switch (kind) {
        case Kind::OneMove:
            return asAllround1Ply() < other.asAllround1Ply();
        case Kind::TwoMoves:
            return asInterleaved2Ply() < other.asInterleaved2Ply();
        case Kind::Fixed:
            return move_ < other.move_;
        // Two Other candidates of equal classification compare as equivalent.
        default:
            return false;
    }
}

}  // namespace zanthmerlow::reconstructor
