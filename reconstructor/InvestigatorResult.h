#pragma once

#include <string>

#include "base/Classification.h"
#include "base/MoveValHandle.h"
#include "reconstructor/CandidateValHandle.h"

namespace zanthmerlow::reconstructor {

// The answer of an investigation: the candidates, sorted best first once the investigator is
// done, whether any verdict rested on the end of the scans, and a text telling how the
// investigators came to it. Used only on the reconstruction worker thread.
class InvestigatorResult {
public:
    InvestigatorResult();
    // Takes the list over; the argument is left empty.
    InvestigatorResult(Candidates&& candidates, bool dependsOnEos, std::string text);
    InvestigatorResult(const InvestigatorResult&) = default;
    InvestigatorResult& operator=(const InvestigatorResult&) = delete;
    virtual ~InvestigatorResult() = default;

    void assign(const InvestigatorResult& other);

    const Candidates& getCandidates() const { return candidates_; }
    bool dependsOnEos() const { return dependsOnEos_; }
    void setDependsOnEos(bool dependsOnEos) { dependsOnEos_ = dependsOnEos; }
    const std::string& getText() const { return text_; }

    int getAcceptedCount() const;
    int getDubiousCount() const;
    int getAcceptedAndDubiousCount() const { return getAcceptedCount() + getDubiousCount(); }
    // Accepted when a candidate is accepted; otherwise Dubious when one is dubious; otherwise
    // Rejected, also for an empty list.
    base::Classification getClassification() const;
    // The moves of the candidates with one of the classifications asked for, in move order.
    base::MoveSet getMoves(bool accepted, bool dubious, bool rejected) const;

    // For example 1a2d17r, or 0a0d20rEoS.
    std::string countsToString() const;
    void prependText(const std::string& text) { text_ = text + text_; }
    void appendText(const std::string& text) { text_ += text; }
    void appendCounts() { appendText(countsToString()); }

    // No candidate may be undetermined.
    void validateI1() const;

private:
    void validateAtLogLevel() const;
    int count(bool (Candidate::*test)() const) const;

    Candidates candidates_;
    bool dependsOnEos_;
    std::string text_;
};

}  // namespace zanthmerlow::reconstructor
