#include "base/InitKeyEvent.h"

namespace zanthmerlow::base {

namespace {

// The ghost needs the position, which the key event itself refuses when it is null.
PositionValHandle ghostOf(const PositionValHandle& position) {
    return position.isNull() ? PositionValHandle() : position.makeGhost();
}

}  // namespace

InitKeyEvent::InitKeyEvent(PositionValHandle position, int keyNr, bool marked)
    : KeyEvent(position, ghostOf(position), keyNr, marked, true) {}

std::string InitKeyEvent::toString() const {
    const ClockData clock = getClockData();
    return textHead("Init_") + getPosition().toString() + " " +
           (clock.hasValidClock() ? clock.toString() : "No clock") + " " + getNote().toString();
}

}  // namespace zanthmerlow::base
