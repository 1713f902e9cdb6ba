#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/MxnSensorBoard.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace zanthmerlow::testsupport {

// The steps of a board simulator script of an 8 x 8 board; its "ready" lines, which wait for the
// port's user, are left out. Throws std::runtime_error for a file that does not open and for a
// line that is neither a step nor "ready", std::invalid_argument for a step whose argument is
// missing or no number, and std::out_of_range for a number too large.
std::vector<tolven::sim::SimStep> readBoardScript(const std::string& path);

// What the board object tells its listener: a changed scan, or that the last one has stayed
// unchanged for the stable time.
struct BoardNotice {
    std::chrono::milliseconds at;
    base::MxnSensorBoard scan;
    bool stable = false;
};

// Plays the steps on the board object through which the plug-in reads a board, on a stepped
// clock: the board is read at time 0 showing `start` (codes row by row, row 0 first), each step
// reaches it as field updates at the time the pauses before it add up to, and its stable-time
// check runs whenever it falls due, as the board link's worker runs it. Returns the notices in
// order, up to the last scan's stable one. No real time passes.
std::vector<BoardNotice> replayOnBoard(const tolven::sim::Bytes& start,
                                       const std::vector<tolven::sim::SimStep>& steps,
                                       std::chrono::milliseconds stableTime);

}  // namespace zanthmerlow::testsupport
