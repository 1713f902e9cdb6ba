#pragma once

#include <vector>

#include "base/ValHandle.h"
#include "reconstructor/Candidate.h"

namespace zanthmerlow::reconstructor {

// Copy-on-write handle over a candidate: copies share it, and changing it through a shared
// handle first gives that handle its own clone, so changing a candidate of a copied list never
// changes the other list. One thread uses a handle at a time.
class CandidateValHandle : public base::ValHandle<Candidate> {
public:
    CandidateValHandle() = default;
    // Takes ownership.
    explicit CandidateValHandle(Candidate* candidate) : base::ValHandle<Candidate>(candidate) {}
    CandidateValHandle(const CandidateValHandle&) = default;
    CandidateValHandle& operator=(const CandidateValHandle&) = default;
    ~CandidateValHandle() override = default;

    // The order of the two candidates (Candidate::operator<), read without copying.
    bool operator<(const CandidateValHandle& other) const { return **this < *other; }
};

using Candidates = std::vector<CandidateValHandle>;

}  // namespace zanthmerlow::reconstructor
