#pragma once

#include <string>

#include "reconstructor/Candidate.h"

namespace zanthmerlow::reconstructor {

// A candidate whose verdict is known without comparing scans: it is made determined and never
// consumes a scan. Used only on the reconstruction worker thread.
class StaticCandidate : public Candidate {
public:
    // The classification must not be Undetermined.
    StaticCandidate(base::MoveValHandle move, base::PositionValHandle endGhost,
                    int insertScanOrClockNr, bool dependsOnEos, bool stable,
                    base::Classification classification);
    StaticCandidate(const StaticCandidate&) = default;
    ~StaticCandidate() override = default;

    StaticCandidate* clone() const override { return new StaticCandidate(*this); }
    bool isStatic() const override { return true; }
    const StaticCandidate& asStatic() const override { return *this; }
    std::string toString() const override;
};

}  // namespace zanthmerlow::reconstructor
