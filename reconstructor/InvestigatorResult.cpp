/*
 * Holds and tallies the candidate list of one investigation. Each count walks the whole list with
 * one Candidate predicate, and the classification, the move selection and the count string are
 * built from those walks. The constructors check the list with validateI1 only when the debug
 * level is above zero. assign copies all three fields because copy assignment is deleted.
 */
#include "reconstructor/InvestigatorResult.h"

#include <utility>

#include "base/ApplicationException.h"
#include "base/Debug.h"

namespace zanthmerlow::reconstructor {

using base::Classification;

// An empty list has no undetermined candidate, so this check cannot throw.
InvestigatorResult::InvestigatorResult() : dependsOnEos_(false) {
    validateAtLogLevel();
}

InvestigatorResult::InvestigatorResult(Candidates&& candidates, bool dependsOnEos, std::string text)
    : dependsOnEos_(dependsOnEos), text_(std::move(text)) {
    candidates_.swap(candidates);
    validateAtLogLevel();
}

void InvestigatorResult::assign(const InvestigatorResult& other) {
    candidates_ = other.candidates_;
    dependsOnEos_ = other.dependsOnEos_;
    text_ = other.text_;
}

// Applies the given predicate member to each candidate and counts the ones that answer true; an
// empty list gives 0.
int InvestigatorResult::count(bool (Candidate::*test)() const) const {
    int n = 0;
    for (const CandidateValHandle& candidate : candidates_) {
        n += ((*candidate).*test)() ? 1 : 0;
    }
    return n;
}

int InvestigatorResult::getAcceptedCount() const {
    return count(&Candidate::isAccepted);
}

int InvestigatorResult::getDubiousCount() const {
    return count(&Candidate::isDubious);
}

Classification InvestigatorResult::getClassification() const {
    // Accepted is tested before emptiness; for example, three candidates with none accepted and
    // one dubious give Dubious.
    if (getAcceptedCount() > 0) {
        return Classification::Accepted;
    }
    if (candidates_.empty()) {
        return Classification::Rejected;
    }
    return getDubiousCount() > 0 ? Classification::Dubious : Classification::Rejected;
}

base::MoveSet InvestigatorResult::getMoves(bool accepted, bool dubious, bool rejected) const {
    base::MoveSet moves;
    for (const CandidateValHandle& candidate : candidates_) {
        if ((accepted && candidate->isAccepted()) || (dubious && candidate->isDubious()) ||
            (rejected && candidate->isRejected())) {
            moves.insert(candidate->getMove());
        }
    }
    return moves;
}

std::string InvestigatorResult::countsToString() const {
    const int accepted = getAcceptedCount();
    const int dubious = getDubiousCount();
    // Rejected is counted on its own rather than taken as the rest, so an undetermined candidate
    // shows in none of the three numbers. One accepted, none dubious, three rejected and no
    // end-of-scans dependence give 1a0d3r.
    const int rejected = count(&Candidate::isRejected);
    return std::to_string(accepted) + "a" + std::to_string(dubious) + "d" +
           std::to_string(rejected) + "r" + (dependsOnEos_ ? "EoS" : "");
}

void InvestigatorResult::validateI1() const {
    if (count(&Candidate::isUndetermined) > 0) {
        throw base::ApplicationException(
            "InvestigatorResult::validateI1 : found undetermined candidate!");
    }
}

void InvestigatorResult::validateAtLogLevel() const {
    if (base::Debug::getLevel() > 0) {
        validateI1();
    }
}

}  // namespace zanthmerlow::reconstructor
