/*
 * Builds the clock's set-and-run values, swaps the two sides and renders each side's time with its
 * run flags.
 */
#include "boardlink/values/SetNRun.h"

#include <utility>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace zanthmerlow::tolven {

namespace {

// Gives the time in boost's simple form, then " Up" and/or " Down"; e.g. five minutes with up set
// gives "00:05:00 Up".
std::string sideText(const SetNRun::Duration& time, bool up, bool down) {
    std::string text = boost::posix_time::to_simple_string(time);
    if (up) {
        text += " Up";
    }
    if (down) {
        text += " Down";
    }
    return text;
}

}  // namespace

SetNRun::SetNRun(Duration whiteTime, Duration blackTime, bool whiteDown, bool blackDown,
                 bool whiteUp, bool blackUp)
    : whiteTime_(whiteTime),
      blackTime_(blackTime),
      whiteDown_(whiteDown),
      blackDown_(blackDown),
      whiteUp_(whiteUp),
      blackUp_(blackUp) {}

// Swaps all three pairs together so no flag stays with the other side's time.
void SetNRun::swapSides() {
    std::swap(whiteTime_, blackTime_);
    std::swap(whiteDown_, blackDown_);
    std::swap(whiteUp_, blackUp_);
}

std::string SetNRun::toString() const {
    return "White:" + sideText(whiteTime_, whiteUp_, whiteDown_) +
           " Black:" + sideText(blackTime_, blackUp_, blackDown_);
}

}  // namespace zanthmerlow::tolven
