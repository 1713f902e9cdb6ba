/*
 * Supplies the base behaviour of a game event. Each type predicate answers false, the number
 * getters answer -1 and isMarked answers false, while every accessor for data a plain event lacks
 * throws NotSupportedException through refuse. The combined predicates are computed from the
 * simple predicates and getters rather than stored.
 */
#include "base/GameEvent.h"

#include <cctype>

#include "base/ApplicationException.h"
#include "base/Classification.h"
#include "base/GameEventValHandle.h"

namespace zanthmerlow::base {

namespace {

// [[noreturn]] lets the value-returning members below end in a call to it without a return
// statement.
[[noreturn]] void refuse(const char* text) {
    throw NotSupportedException(text);
}

}  // namespace

GameEvent::GameEvent(bool stable) : stable_(stable) {}

// A stable event keeps the upper-case letter, an unstable one gets lower case: 'K' stays 'K' when
// stable and becomes 'k' otherwise. The cast to unsigned char keeps tolower defined for negative
// char values.
char GameEvent::caseByStability(char upper) const {
    return stable_ ? upper : static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
}

bool GameEvent::isClockEvent() const {
    return false;
}
bool GameEvent::isScanEvent() const {
    return false;
}
bool GameEvent::isKeyEvent() const {
    return false;
}
bool GameEvent::isInitKeyEvent() const {
    return false;
}
bool GameEvent::isMoveKeyEvent() const {
    return false;
}
bool GameEvent::isDefinitiveMoveKeyEvent() const {
    return false;
}

bool GameEvent::isScanOrClockEvent() const {
    return isScanEvent() || isClockEvent();
}

bool GameEvent::isDeterminedKeyEvent() const {
    // && stops before getPosition when isKeyEvent is false, so the throwing getPosition is reached
    // only for key events; the next two predicates rely on the same order.
    return isKeyEvent() && getPosition().isDetermined();
}

bool GameEvent::isAmbiguousKeyEvent() const {
    return isKeyEvent() && getPosition().isAmbiguous();
}

bool GameEvent::isImpossibleKeyEvent() const {
    return isKeyEvent() && !getPosition().isPossible();
}

bool GameEvent::isTakebackMoveKeyEvent() const {
    // getMove is asked only once isMoveKeyEvent holds.
    return isMoveKeyEvent() && getMove()->isTakebackMove();
}

PositionValHandle GameEvent::getPosition() const {
    refuse("GameEvent::getPosition : This GameEvent object does not have a position_!");
}

void GameEvent::setPosition(PositionValHandle) {
    refuse("GameEvent::setPosition : This GameEvent object does not have a position_!");
}

ClockData GameEvent::getClockData() const {
    refuse("GameEvent::getClockData : This GameEvent object does not have clock data!");
}

void GameEvent::setClockData(const ClockData&) {
    refuse("GameEvent::setClockData : This GameEvent object does not have clock data!");
}

MoveValHandle GameEvent::getMove() const {
    refuse("This GameEvent object does not have a move_!");
}

// Unlike its setter, this getter answers -1 instead of throwing, so any event can be asked for a
// key number; the scan-or-clock number works the same way.
int GameEvent::getKeyNr() const {
    return -1;
}

void GameEvent::setKeyNr(int) {
    refuse("This GameEvent object does not have a keyNr_!");
}

int GameEvent::getScanOrClockNr() const {
    return -1;
}

void GameEvent::setScanOrClockNr(int) {
    refuse("This GameEvent object does not have a scanOrClock nr!");
}

bool GameEvent::isMarked() const {
    return false;
}

void GameEvent::setMarked(bool) {
    refuse("This GameEvent object does not have a 'marked_' attribute!");
}

PositionValHandle GameEvent::getGhost() const {
    refuse("GameEvent::getGhost : operation not supported!");
}

bool GameEvent::isLaterTakenBack() const {
    refuse("GameEvent::isLaterTakenBack : operation not supported!");
}

void GameEvent::setLaterTakenBack(bool, int) {
    refuse("GameEvent::setLaterTakenBack : operation not supported!");
}

int GameEvent::getPartnerKeyNr() const {
    refuse("GameEvent::getPartnerKeyNr : operation not supported!");
}

std::string GameEvent::toChangesString(GameEventValHandle) const {
    refuse("GameEvent::toChangesString : operation not supported!");
}

Classification GameEvent::getClassification() const {
    refuse("GameEvent::getClassification : operation not supported!");
}

bool GameEvent::dependsOnEos() const {
    refuse("GameEvent::dependsOnEos : operation not supported!");
}

}  // namespace zanthmerlow::base
