/*
 * Builds the shared part of every key event, refusing a null position, and writes the text prefix
 * that each kind of key event puts before its own fields.
 */
#include "base/KeyEvent.h"

#include <utility>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

namespace {

PositionValHandle checkedPosition(PositionValHandle position) {
    if (position.isNull()) {
        throw ApplicationException("KeyEvent constructor : position is null!");
    }
    return position;
}

}  // namespace

KeyEvent::KeyEvent(PositionValHandle position, PositionValHandle ghost, int keyNr, bool marked,
                   bool stable)
    : GameEvent(stable),
      position_(checkedPosition(std::move(position))),
      keyNr_(keyNr),
      marked_(marked),
      ghost_(std::move(ghost)) {}

std::string KeyEvent::textHead(const std::string& kind) const {
    // Example: kind "Init_", number 3, marked and stable gives "Init_3* Stable "; unmarked and
    // unstable gives "Init_3 ".
    return kind + std::to_string(keyNr_) + (marked_ ? "* " : " ") + (isStable() ? "Stable " : "");
}

}  // namespace zanthmerlow::base
