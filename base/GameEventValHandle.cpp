/*
 * Forwards the kind and state questions of a handle to the event it holds. Each one goes through
 * read(), so asking a question never gives the handle its own copy of the event. The two number
 * tests compare the event's number with the given one and do not return the number.
 */
#include "base/GameEventValHandle.h"

namespace zanthmerlow::base {

GameEventValHandle::GameEventValHandle(GameEvent* event) : ValHandle<GameEvent>(event) {}

bool GameEventValHandle::isScanEvent() const {
    return read().isScanEvent();
}
bool GameEventValHandle::isKeyEvent() const {
    return read().isKeyEvent();
}
bool GameEventValHandle::isInitKeyEvent() const {
    return read().isInitKeyEvent();
}
bool GameEventValHandle::isMoveKeyEvent() const {
    return read().isMoveKeyEvent();
}
bool GameEventValHandle::isDefinitiveMoveKeyEvent() const {
    return read().isDefinitiveMoveKeyEvent();
}
bool GameEventValHandle::isScanOrClockEvent() const {
    return read().isScanOrClockEvent();
}
bool GameEventValHandle::isDeterminedKeyEvent() const {
    return read().isDeterminedKeyEvent();
}
bool GameEventValHandle::isAmbiguousKeyEvent() const {
    return read().isAmbiguousKeyEvent();
}
bool GameEventValHandle::isImpossibleKeyEvent() const {
    return read().isImpossibleKeyEvent();
}
bool GameEventValHandle::isMarked() const {
    return read().isMarked();
}
bool GameEventValHandle::isOutputted() const {
    return read().isOutputted();
}
// The comparison happens inside the handle, so a caller can match an event by its number without
// reading the event out of the handle.
bool GameEventValHandle::hasScanOrClockNr(int n) const {
    return read().getScanOrClockNr() == n;
}
bool GameEventValHandle::hasKeyNr(int n) const {
    return read().getKeyNr() == n;
}

}  // namespace zanthmerlow::base
