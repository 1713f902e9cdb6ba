#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "ScriptedPlayer.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::testsupport {

// How long the simulated board rests after a scan: past the plug-in's stable time after a
// stable one, briefly after an unstable one.
struct ScanPauses {
    std::chrono::milliseconds unstable{40};
    std::chrono::milliseconds stable{700};
};

// The simulated board's squares as a scan shows them (rows from the top); squares the scan
// does not know are empty.
tolven::sim::Bytes simSquaresOf(const base::MxnSensorBoard& scan);

// A scripted person's scans played on the simulated board: from `before`, every scan's changed
// squares are lifted and set down, then the board rests as the scan's stable flag asks.
std::vector<tolven::sim::SimStep> simStepsFor(const base::MxnSensorBoard& before,
                                              const std::vector<PlayedScan>& scans,
                                              const ScanPauses& pauses = ScanPauses());

// The scans of the player from `first` on (for example the ones of its newest move).
std::vector<PlayedScan> scansFrom(const ScriptedPlayer& player, std::size_t first);

}  // namespace zanthmerlow::testsupport
