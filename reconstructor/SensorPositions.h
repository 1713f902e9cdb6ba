#pragma once

#include <vector>

#include "base/PositionValHandle.h"
#include "reconstructor/Candidate.h"

namespace zanthmerlow::reconstructor {

// The scans of one search widened by its start ghost, each built once on first use and shared by
// all candidates of the search, which compare the same scans against the same ghost. Valid only
// while the event list of the run is unchanged. Used only on the reconstruction worker thread.
class SensorPositions {
public:
    SensorPositions(base::PositionValHandle startGhost, EventIterator first);

    // The scan event at `it`, which lies in the run, united with the start ghost; the reference
    // holds until the next call.
    const base::PositionValHandle& at(EventIterator it);

private:
    base::PositionValHandle startGhost_;
    EventIterator first_;
    std::vector<base::PositionValHandle> built_;
};

}  // namespace zanthmerlow::reconstructor
