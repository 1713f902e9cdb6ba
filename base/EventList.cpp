/*
 * Edits, queries and checks the event list by index over the underlying vector. Events are found
 * with the linear findFirst and findLast scans, read through event() and written through change().
 * Each appended scan or clock event is numbered one past the last one. A key insertion numbers the
 * key one past the last key and then runs resolveMarkedPosAmbiguities. That method keeps taking
 * the first marked key, unmarks it, and compares its position with its neighbouring keys and its
 * takeback partner, marking every one the comparison narrows. Most public edits end in
 * validateConsistency, whose checks throw ApplicationException on the first broken invariant.
 */
#include "base/EventList.h"

#include <stdexcept>
#include <utility>

#include <boost/format.hpp>
#include <boost/regex.hpp>

#include "base/ApplicationException.h"
#include "base/ClockEvent.h"
#include "base/Debug.h"
#include "base/InitKeyEvent.h"
#include "base/LogMessage.h"
#include "base/MoveKeyEvent.h"
#include "base/MoveTextFormat.h"
#include "base/ScanEvent.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {

constexpr int LOG_SENDER_ID = 81;
constexpr const char* RESOLVE_SENDER = "EventList::resolveMarkedPosAmbiguities";

// The propagation logs whole positions; their texts are built only when they are written.
bool logsPropagation() {
    return Debug::getLevel() >= 5;
}

// Calls with fixed texts are made without a logsPropagation guard; only texts that format
// positions or moves are built behind one.
void logPropagation(int typeId, const char* typeName, const std::string& text,
                    const char* sender = RESOLVE_SENDER) {
    SimpleLog::writeLevel5(LogMessage(text, LOG_SENDER_ID, sender, typeId, typeName));
}

bool isKey(const GameEvent& e) {
    return e.isKeyEvent();
}
bool isMoveKey(const GameEvent& e) {
    return e.isMoveKeyEvent();
}
bool isScanOrClock(const GameEvent& e) {
    return e.isScanOrClockEvent();
}
// True at either end of a takeback pair: the takeback itself or the earlier move it takes back.
// resolveMarkedPosAmbiguities sends only these events to resolveTakeback.
bool isTakebackPair(const GameEvent& e) {
    return e.isMoveKeyEvent() && (e.isTakebackMoveKeyEvent() || e.isLaterTakenBack());
}
bool isDubious(const GameEvent& e) {
    return e.getClassification() == Classification::Dubious;
}

}  // namespace

// Linear scan upward. A from at or beyond size() returns nullopt at once, which lets callers pass
// *found + 1 without a bounds check.
template <class Pred>
EventList::Found EventList::findFirst(Index from, Pred pred) const {
    for (Index i = from; i < size(); ++i) {
        if (pred(event(i))) {
            return i;
        }
    }
    return std::nullopt;
}

template <class Pred>
EventList::Found EventList::findLast(Index before, Pred pred) const {
    // Tests i - 1 while i > 0 so the unsigned index never wraps. before is exclusive: before = 3
    // tests 2, 1, 0, and before = 0 tests nothing.
    for (Index i = before; i > 0; --i) {
        if (pred(event(i - 1))) {
            return i - 1;
        }
    }
    return std::nullopt;
}

EventList::Found EventList::findLastKey() const {
    return findLast(size(), isKey);
}

EventList::Found EventList::findLastMoveKey() const {
    return findLast(size(), isMoveKey);
}

// Linear search from the front; the first event with that number is returned, or nullopt if none
// has it.
EventList::Found EventList::findKeyNr(int keyNr) const {
    return findFirst(0, [keyNr](const GameEvent& e) { return e.getKeyNr() == keyNr; });
}

int EventList::countScanOrClockEvents() const {
    int count = 0;
    for (Index i = 0; i < size(); ++i) {
        count += isScanOrClock(event(i)) ? 1 : 0;
    }
    return count;
}

// One past the last scan or clock number, or 0 on a list without any. With I2b holding this equals
// the count, e.g. numbers 0 to 4 give 5.
int EventList::nextScanOrClockNr() const {
    const Found last = findLast(size(), isScanOrClock);
    return last ? event(*last).getScanOrClockNr() + 1 : 0;
}

// Closes the gaps an erase leaves, e.g. numbers 0, 1, 3, 4 become 0, 1, 2, 3. Only events whose
// number is off go through change(), so the others stay shared.
void EventList::renumberScanOrClockEvents() {
    int nr = 0;
    for (Index i = 0; i < size(); ++i) {
        if (!isScanOrClock(event(i))) {
            continue;
        }
        if (event(i).getScanOrClockNr() != nr) {
            change(i).setScanOrClockNr(nr);
        }
        ++nr;
    }
}

std::string EventList::moveText(Index i) const {
    return event(i).getMove()->toMoveText(MoveTextFormat());
}

// Appending and inserting

void EventList::appendScanEvent(PositionValHandle position, bool stable) {
    push_back(GameEventValHandle(new ScanEvent(std::move(position), nextScanOrClockNr(), stable)));
    validateConsistency();
}

void EventList::appendClockEvent(const ClockData& clock) {
    push_back(GameEventValHandle(new ClockEvent(clock, nextScanOrClockNr())));
    validateConsistency();
}

void EventList::insertInitKeyEvent(const_iterator location, PositionValHandle position) {
    // Any key event anywhere refuses the insertion, so the init key is always key number 0, as I2a
    // needs.
    if (findLastKey()) {
        throw ApplicationException("EventList::insertInitKeyEvent : found KeyEvent!");
    }
    insert(location, GameEventValHandle(new InitKeyEvent(std::move(position), 0, true)));
    // Propagation runs before validation because I6 fails on any event still marked.
    resolveMarkedPosAmbiguities();
    validateConsistency();
}

// Runs only from log level 1. No key may sit at or after the location, so the new key comes after
// every other key, and only Accepted or Dubious classifications pass.
void EventList::checkInsertLocation(Index location, Classification classification) const {
    if (findFirst(location, isKey)) {
        throw ApplicationException(
            "EventList::insertMoveKeyEvent : found KeyEvent at or after insertLocation!");
    }
    if (classification != Classification::Accepted && classification != Classification::Dubious) {
        throw ApplicationException("EventList::insertMoveKeyEvent : invalid classification!");
    }
}

// The partner is the last definitive move key event. Its move must be the one the takeback takes
// back, or the insertion is refused before anything changes.
EventList::Index EventList::findTakebackPartner(const MoveValHandle& takeback) const {
    const Found partner =
        findLast(size(), [](const GameEvent& e) { return e.isDefinitiveMoveKeyEvent(); });
    if (!partner) {
        throw ApplicationException(
            "EventList::insertMoveKeyEvent : no main line key event found to take back!");
    }
    if (takeback->getTakenBackMove() != event(*partner).getMove()) {
        throw ApplicationException(
            "EventList::insertMoveKeyEvent : incorrect TakebackMove: move->getTakenBackMove() != "
            "(*partnerKeyIt)->getMove() !");
    }
    return *partner;
}

void EventList::insertMoveKeyEvent(const_iterator location, MoveValHandle move,
                                   PositionValHandle ghost, Classification classification,
                                   bool stable, bool dependsOnEos) {
    const Index at = indexOf(location);
    if (Debug::getLevel() >= 1) {
        checkInsertLocation(at, classification);
    }
    // Without any key there is no position to perform the move on, so a move key needs an init key
    // first.
    const Found last = findLastKey();
    if (!last) {
        throw ApplicationException("EventList::insertMoveKeyEvent : no other KeyEvent found!");
    }
    // The new key is numbered one past the last key, e.g. a last key nr 4 gives 5. Its position is
    // the last key's position with the move performed, whatever the insert location.
    const int keyNr = event(*last).getKeyNr() + 1;
    PositionValHandle nextPosition = event(*last).getPosition().copyAndPerformMove(move);
    // A ghost must lie within the performed position, meaning intersecting with it leaves the
    // ghost unchanged; a null ghost skips the test.
    if (ghost.isNotNull() && (nextPosition & ghost) != ghost) {
        throw ApplicationException(
            (boost::format("EventList::insertMoveKeyEvent : (nextPosition&ghost) != ghost "
                           "nextPosition=%1%  ghost=%2% nextPosition&ghost=%3%") %
             nextPosition.toString() % ghost.toString() % (nextPosition & ghost).toString())
                .str());
    }
    // Every check comes before the partner is flagged, so a refused takeback changes nothing.
    Found partner;
    if (move->isTakebackMove()) {
        partner = findTakebackPartner(move);
    }
    // -1 stands for no partner. Otherwise the new event records its partner, and the partner
    // records the new keyNr: the two-way link that T1 checks.
    const int partnerKeyNr = partner ? event(*partner).getKeyNr() : -1;
    GameEventValHandle inserted(new MoveKeyEvent(nextPosition, ghost, move, keyNr, true, stable,
                                                 classification, dependsOnEos, partnerKeyNr));
    if (partner) {
        change(*partner).setLaterTakenBack(true, keyNr);
    }
    insert(begin() + static_cast<difference_type>(at), inserted);
    resolveMarkedPosAmbiguities();
    validateConsistency();
}

// Removing

void EventList::removeScanOrClockEvents(const_iterator first, const_iterator last) {
    const Index from = indexOf(first);
    const Index to = indexOf(last);
    // The range is half-open, so a key found at index to or later lies outside it and is allowed.
    const Found key = findFirst(from, isKey);
    if (key && *key < to) {
        throw ApplicationException("EventList::removeScanOrClockEvents : cannot remove KeyEvent!");
    }
    erase(first, last);
    // Renumbering restores consecutive scan and clock numbers (I2b) after the gap the erase
    // leaves.
    renumberScanOrClockEvents();
    validateConsistency();
}

// Only the last move key can go. Setup moves and takebacks are refused with NotAllowedException,
// so no partner flag needs undoing here.
void EventList::removeLastMoveKeyEvent() {
    const Found last = findLastMoveKey();
    if (!last) {
        throw NotAllowedException("EventList::removeLastMoveKeyEvent : move not found!");
    }
    const MoveValHandle move = event(*last).getMove();
    if (move->isSetupMove()) {
        throw NotAllowedException("EventList::removeLastMoveKeyEvent : move is a SetupMove!");
    }
    if (move->isTakebackMove()) {
        throw NotAllowedException("EventList::removeLastMoveKeyEvent : move is a TakebackMove!");
    }
    erase(cbegin() + static_cast<difference_type>(*last));
    validateConsistency();
}

bool EventList::removeTrailingDubiousMove() {
    const Found last = findLastMoveKey();
    if (!last) {
        return false;
    }
    const GameEvent& m = event(*last);
    // A taken-back last move would mean its takeback, which must come later, is not in the list.
    if (m.isLaterTakenBack()) {
        throw ApplicationException(
            "EventList::removeTrailingDubiousMove : move is later taken back, this is "
            "impossible!");
    }
    // false is the stop signal for removeTrailingDubiousMoves: no move at all, a setup move, or a
    // move that is not Dubious.
    if (m.getMove()->isSetupMove() || !isDubious(m)) {
        return false;
    }
    // Removing a takeback unflags its partner, so the partner is a plain move again and T1 no
    // longer looks for the removed takeback.
    if (m.isTakebackMoveKeyEvent()) {
        const Found partner = findKeyNr(m.getPartnerKeyNr());
        if (partner) {
            change(*partner).setLaterTakenBack(false, -1);
        }
    }
    erase(cbegin() + static_cast<difference_type>(*last));
    validateConsistency();
    return true;
}

void EventList::removeTrailingDubiousMoves() {
    // Each call removes one move from the end until one cannot be removed. The extra validation
    // after the loop also covers the case where nothing was removed.
    while (removeTrailingDubiousMove()) {
    }
    validateConsistency();
}

// Narrowing

void EventList::markWithPosition(Index i, PositionValHandle position) {
    // The mark is what resolveMarkedPosAmbiguities picks up. The position is replaced, not
    // intersected, so callers pass one already narrowed.
    GameEvent& e = change(i);
    e.setMarked(true);
    e.setPosition(std::move(position));
}

void EventList::resolveMarkedPosAmbiguities() {
    logPropagation(53, "Entry", "Start resolve marked pos ambiguities");
    auto marked = [](const GameEvent& e) { return e.isMarked(); };
    // The search restarts at 0 each round because a test may mark a key before the current one;
    // the loop ends once no event is marked.
    for (Found found = findFirst(0, marked); found; found = findFirst(0, marked)) {
        const Index e = *found;
        if (logsPropagation()) {
            logPropagation(15, "Found",
                           (boost::format("Found marked key nr. %1%") % event(e).getKeyNr()).str());
        }
        // Unmarked before the tests, so if a test marks this same event again, as
        // resolveInitialPositionAmbiguities can, it is found in the next round.
        change(e).setMarked(false);
        forwardTest(e);
        backwardTest(e);
        // The init key also gets its initial-position ambiguities resolved; either end of a
        // takeback pair has its paired positions made equal.
        if (event(e).isInitKeyEvent()) {
            resolveInitialPositionAmbiguities(e);
        } else if (isTakebackPair(event(e))) {
            resolveTakeback(cbegin() + static_cast<difference_type>(e));
        }
    }
    logPropagation(54, "Exit", "Exit resolve marked pos ambiguities",
                   "resolveMarkedPosAmbiguities");
}

// Marks the next key whenever the performed position differs, even when the next key already
// lies inside it; its own tests then run once more and find nothing to change.
void EventList::forwardTest(Index marked) {
    // Example: marked position P, next key's move m and position N. If P with m performed differs
    // from N, the next key is marked with N intersected with that result.
    const Found next = findFirst(marked + 1, isKey);
    if (!next) {
        return;
    }
    const MoveValHandle move = event(*next).getMove();
    const PositionValHandle tested = event(marked).getPosition().copyAndPerformMove(move);
    if (logsPropagation()) {
        logPropagation(19, "Forward test",
                       (boost::format("Doing mv=%1% at pTestPos=%2% markedPos keyNr=%3% nextPos "
                                      "keyNr=%4%") %
                        move->toString() % tested.toString() % event(marked).getKeyNr() %
                        event(*next).getKeyNr())
                           .str());
    }
    const PositionValHandle nextPosition = event(*next).getPosition();
    if (tested != nextPosition) {
        logPropagation(16, "Forward change", "Forward change detected, next keyPosEv marked");
        markWithPosition(*next, nextPosition & tested);
    }
}

void EventList::backwardTest(Index marked) {
    // findLast stops before marked, so the first key has no previous and ends the backward spread,
    // as does a move that cannot be undone.
    const Found previous = findLast(marked, isKey);
    if (!previous) {
        return;
    }
    const MoveValHandle move = event(marked).getMove();
    if (!move->isUndoable()) {
        return;
    }
    PositionValHandle tested = event(marked).getPosition();
    if (logsPropagation()) {
        logPropagation(18, "Backward test",
                       (boost::format("Undoing move %1% at testPos %2%") % move->toString() %
                        tested.toString())
                           .str());
    }
    tested.undoMove(move);
    const PositionValHandle previousPosition = event(*previous).getPosition();
    // Example: previous {A, B} and undone {B, C} intersect to {B}, which differs from {A, B}, so
    // the previous key is marked with {B}. An undone set covering {A, B} changes nothing.
    const PositionValHandle narrowed = previousPosition & tested;
    if (narrowed != previousPosition) {
        logPropagation(17, "Backward change", "Backward change detected, previous KeyEvent marked");
        markWithPosition(*previous, narrowed);
    }
}

// Marks only on a change, so an initial position that is already resolved does not come back into
// the loop.
void EventList::resolveInitialPositionAmbiguities(Index init) {
    const PositionValHandle position = event(init).getPosition();
    PositionValHandle resolved = position;
    resolved.resolveAmbiguitiesInInitialPosition();
    if (resolved != position) {
        markWithPosition(init, resolved);
    }
}

void EventList::resolveTakeback(const_iterator it) {
    const Index i = indexOf(it);
    Found own;
    Found partner;
    // Both branches pair the same two keys: the one before the taken-back move, and the takeback.
    // E.g. move nr 7 taken back by nr 9 pairs keys 6 and 9, whether started from 7 or from 9.
    if (event(i).isTakebackMoveKeyEvent()) {
        own = i;
        partner = findKeyNr(event(i).getPartnerKeyNr() - 1);
    } else if (event(i).isMoveKeyEvent() && event(i).isLaterTakenBack()) {
        own = findKeyNr(event(i).getKeyNr() - 1);
        partner = findKeyNr(event(i).getPartnerKeyNr());
    } else {
        throw ApplicationException(
            "EventList::resolveTakeback : *this is neiter a Takeback nor LaterTakenBack!");
    }
    if (!own || !partner) {
        throw ApplicationException("EventList::resolveTakeback : ownIt or partnerIt not found");
    }
    if (!event(*partner).isKeyEvent()) {
        throw ApplicationException("EventList::resolveTakeback : partnerIt is not a key event!");
    }
    const PositionValHandle ownPosition = event(*own).getPosition();
    const PositionValHandle partnerPosition = event(*partner).getPosition();
    // Both sides get the intersection and are marked, so the narrowing spreads from each through
    // its own neighbouring moves; T1 later requires the two positions to be equal.
    if (partnerPosition != ownPosition) {
        const PositionValHandle narrowed = ownPosition & partnerPosition;
        markWithPosition(*own, narrowed);
        markWithPosition(*partner, narrowed);
    }
}

void EventList::eliminateAmbiguities() {
    // Each round picks one possibility for the first ambiguous key and propagates it, which can
    // settle later ambiguous keys too. If that key is still ambiguous afterwards, an exception is
    // thrown.
    auto ambiguous = [](const GameEvent& e) { return e.isAmbiguousKeyEvent(); };
    for (Found found = findFirst(0, ambiguous); found; found = findFirst(0, ambiguous)) {
        PositionValHandle chosen = event(*found).getPosition();
        chosen.eliminateAmbiguities();
        markWithPosition(*found, chosen);
        resolveMarkedPosAmbiguities();
        if (event(*found).isAmbiguousKeyEvent()) {
            throw ApplicationException("EventList::eliminateAmbiguities : key still ambiguous!");
        }
    }
    validateConsistency();
}

// Other edits

void EventList::rotateEvent(const_iterator it) {
    const Index i = indexOf(it);
    // Only scan and clock events can be rotated; a key event throws, and no validation follows.
    if (event(i).isScanEvent()) {
        PositionValHandle position = event(i).getPosition();
        position.rotate();
        change(i).setPosition(position);
    } else if (event(i).isClockEvent()) {
        ClockData clock = event(i).getClockData();
        clock.swapSides();
        change(i).setClockData(clock);
    } else {
        throw ApplicationException("EventList::rotateEvent(it): it is not a Scan or Clock event!");
    }
}

// Writes only where the flag differs, so unchanged events stay shared.
void EventList::setAllOutputted(bool value) {
    for (Index i = 0; i < size(); ++i) {
        if (event(i).isOutputted() != value) {
            change(i).setOutputted(value);
        }
    }
    validateConsistency();
}

void EventList::addNoteToEvent(const_iterator it, const Note& note) {
    change(indexOf(it)).setNote(note);
    validateConsistency();
}

void EventList::expandWith(const EventList& other) {
    // Example: this list holds 3 scan or clock events and other holds 5. Other's first 3 are
    // skipped, and its 4th and 5th are appended with fresh numbers. seen counts only scan and
    // clock events, because the || skips the increment for the others.
    const int own = countScanOrClockEvents();
    if (other.countScanOrClockEvents() < own) {
        throw ArgumentException("EventList::expandWith : scansToAdd<0!");
    }
    int seen = 0;
    for (Index i = 0; i < other.size(); ++i) {
        const GameEvent& e = other.event(i);
        if (!e.isScanOrClockEvent() || seen++ < own) {
            continue;
        }
        if (e.isScanEvent()) {
            appendScanEvent(e.getPosition(), e.isStable());
        } else {
            appendClockEvent(e.getClockData());
        }
    }
}

// Queries

bool EventList::isCompatibleWith(const EventList& other) const {
    // Walks both lists in step, skipping key events on each side. Running out of own scan or clock
    // events first gives false, while extra ones in this list are allowed.
    Index mine = 0;
    for (Index i = 0; i < other.size(); ++i) {
        const GameEvent& theirs = other.event(i);
        if (!theirs.isScanOrClockEvent()) {
            continue;
        }
        const Found own = findFirst(mine, isScanOrClock);
        if (!own) {
            return false;
        }
        mine = *own + 1;
        const GameEvent& e = event(*own);
        if (e.isScanEvent() != theirs.isScanEvent()) {
            return false;
        }
        const bool equal = e.isScanEvent() ? e.getPosition() == theirs.getPosition() &&
                                                 e.isStable() == theirs.isStable()
                                           : e.getClockData() == theirs.getClockData();
        if (!equal) {
            return false;
        }
    }
    return true;
}

int EventList::countMovesWithoutScans() const {
    auto isScan = [](const GameEvent& e) { return e.isScanEvent(); };
    int count = 0;
    for (Found key = findLastKey(); key;) {
        const Found previous = findLast(*key, isKey);
        if (!previous) {
            break;
        }
        const Found scan = findFirst(*previous + 1, isScan);
        if (scan && *scan < *key) {
            break;
        }
        ++count;
        key = previous;
    }
    return count;
}

// Counts move keys from the end while they are Dubious; the first one that is not, or the start of
// the list, stops the count.
int EventList::countTrailingDubiousMoves() const {
    int count = 0;
    for (Found m = findLastMoveKey(); m && isDubious(event(*m)); m = findLast(*m, isMoveKey)) {
        ++count;
    }
    return count;
}

PositionValHandle EventList::getLastKeyGhost() const {
    const Found last = findLastKey();
    // A default handle when there is no key event.
    return last ? event(*last).getGhost() : PositionValHandle();
}

// Depth rises at a taken-back move before the comparison and falls at a takeback after it, so both
// ends and the keys between count one deeper: keys I, M (taken back), N, T, U give depths 0, 1, 1,
// 1, 0.
int EventList::calcScopeDepth(const_iterator keyIt) const {
    const Index wanted = indexOf(keyIt);
    int depth = 0;
    for (Found key = findFirst(0, isKey); key; key = findFirst(*key + 1, isKey)) {
        const GameEvent& e = event(*key);
        if (e.isMoveKeyEvent() && e.isLaterTakenBack()) {
            ++depth;
        }
        if (*key == wanted) {
            return depth;
        }
        if (e.isTakebackMoveKeyEvent()) {
            --depth;
        }
    }
    // Reached when keyIt is not a key event, since only key indices are compared.
    throw ApplicationException(
        "EventList::calcScopeDepth : did not find the given keyIt in the event list!");
}

// Texts

std::string EventList::toStructureString() const {
    // Each run of outputted events is bracketed, e.g. flags off, on, on, off over events with
    // chars a, b, c, d give a[bc]d. A run that reaches the end is closed after the loop.
    std::string text;
    bool inOutputtedRun = false;
    for (Index i = 0; i < size(); ++i) {
        if (event(i).isOutputted() != inOutputtedRun) {
            text += inOutputtedRun ? ']' : '[';
            inOutputtedRun = !inOutputtedRun;
        }
        text += event(i).getStructureChar();
    }
    return inOutputtedRun ? text + ']' : text;
}

std::string EventList::toLastMovesString() const {
    // Steps back over Dubious move keys to the last certain one, and every move key after it goes
    // in the brackets. E.g. certain x followed by dubious y and z gives "x [y z]"; with no certain
    // move the text starts at the bracket.
    Found certain = findLastMoveKey();
    while (certain && isDubious(event(*certain))) {
        certain = findLast(*certain, isMoveKey);
    }
    std::string text = certain ? moveText(*certain) + " " : "";
    std::string dubious;
    const Index from = certain ? *certain + 1 : 0;
    for (Found m = findFirst(from, isMoveKey); m; m = findFirst(*m + 1, isMoveKey)) {
        dubious += (dubious.empty() ? "" : " ") + moveText(*m);
    }
    return text + "[" + dubious + "]";
}

std::string EventList::toCommentedString() const {
    std::string text;
    Found previousScan;
    for (Index i = 0; i < size(); ++i) {
        const GameEvent& e = event(i);
        // Every line starts with "% ". Each scan after the first is written as its changes against
        // the previous scan; other events are written in full.
        const bool changes = e.isScanEvent() && previousScan;
        text += "% " + (changes ? e.toChangesString((*this)[*previousScan]) : e.toString()) + "\n";
        if (e.isScanEvent()) {
            previousScan = i;
        }
    }
    return text;
}

// Invariants

void EventList::validateConsistency() const {
    // Below log level 1 every check is skipped.
    if (Debug::getLevel() < 1) {
        return;
    }
    validateI1();
    validateI2a();
    validateI2b();
    validateI3();
    validateI6();
    validateI7();
    validateI8();
    validateT1();
}

void EventList::validateI1() const {
    const std::string structure = toStructureString();
    bool matched = false;
    try {
        // The structure string either holds only C, S and brackets, or starts with I, after at
        // most an opening bracket, followed by C, S, M, T and brackets; case is ignored.
        static const boost::regex pattern(R"(([\[\]CS]*)|(\[?I[\[\]CSMT]*))", boost::regex::icase);
        matched = boost::regex_match(structure, pattern);
    } catch (const std::runtime_error&) {
        throw ApplicationException(
            "EventList::validateConsistency : Regex error in testing invariant I1!");
    }
    if (!matched) {
        throw ApplicationException(
            (boost::format(
                 "EventList::validateConsistency : does not satisfy invariant I1!\nstr:[%1%]\n") %
             structure)
                .str());
    }
}

void EventList::validateI2a() const {
    // Key numbers must run 0, 1, 2 and on in list order; expected advances with each key found.
    int expected = 0;
    for (Found key = findFirst(0, isKey); key; key = findFirst(*key + 1, isKey), ++expected) {
        if (event(*key).getKeyNr() != expected) {
            throw ApplicationException(
                (boost::format("EventList::validateConsistency : invalid keyNr; invariant I2a "
                               "failed! keyNr=%1% nextKeyNr=%2%") %
                 event(*key).getKeyNr() % expected)
                    .str());
        }
    }
}

void EventList::validateI2b() const {
    // Scan and clock numbers must likewise run from 0 without gaps.
    int expected = 0;
    for (Found e = findFirst(0, isScanOrClock); e; e = findFirst(*e + 1, isScanOrClock)) {
        if (event(*e).getScanOrClockNr() != expected++) {
            throw ApplicationException(
                "EventList::validateConsistency : invalid scanOrClockNr; invariant I2b failed!");
        }
    }
}

void EventList::validateI3() const {
    const char* performFailed =
        "EventList::validateConsistency : I3 performMove failed: (testNextPos&nextPos) != "
        "nextPos: keyNr=%1%  pos=%2% nextPos=%3% testBackPos=%4%  pos&testBackPos=%5%  move=%6%";
    const char* undoFailed =
        "EventList::validateConsistency : I3 undoMove failed: (testBackPos&pos) != pos: "
        "keyNr=%1%  pos=%2% nextPos=%3% testBackPos=%4%  pos&testBackPos=%5%  move=%6%";
    // Each key is checked against the next move key. Performing that move on the earlier position
    // must contain the later position. When the move can be undone, undoing it on the later
    // position must contain the earlier one.
    for (Found key = findFirst(0, isKey); key;) {
        const Found next = findFirst(*key + 1, isMoveKey);
        if (!next) {
            return;
        }
        const PositionValHandle position = event(*key).getPosition();
        const PositionValHandle nextPosition = event(*next).getPosition();
        const MoveValHandle move = event(*next).getMove();
        auto fail = [&](const char* pattern, const PositionValHandle& tested,
                        const PositionValHandle& intersection) {
            throw ApplicationException((boost::format(pattern) % event(*key).getKeyNr() %
                                        position.toString() % nextPosition.toString() %
                                        tested.toString() % intersection.toString() %
                                        move->toString())
                                           .str());
        };
        const PositionValHandle performed = position.copyAndPerformMove(move);
        if ((performed & nextPosition) != nextPosition) {
            fail(performFailed, performed, nextPosition & performed);
        }
        if (move->isUndoable()) {
            PositionValHandle undone = nextPosition;
            undone.undoMove(move);
            if ((undone & position) != position) {
                fail(undoFailed, undone, position & undone);
            }
        }
        key = next;
    }
}

void EventList::validateI6() const {
    if (findFirst(0, [](const GameEvent& e) { return e.isMarked(); })) {
        throw ApplicationException(
            "EventList::validateConsistency : found marked; invariant I6 failed!");
    }
}

void EventList::validateI7() const {
    const Found impossible =
        findFirst(0, [](const GameEvent& e) { return e.isImpossibleKeyEvent(); });
    if (impossible) {
        throw ApplicationException("EventList::validateI7 : found impossible key event! " +
                                   event(*impossible).getPosition().toString());
    }
}

// An ambiguous key after a determined one can only come from a setup move or a takeback, which
// may widen what is known.
void EventList::validateI8() const {
    auto determined = [](const GameEvent& e) { return e.isDeterminedKeyEvent(); };
    auto ambiguous = [](const GameEvent& e) { return e.isAmbiguousKeyEvent(); };
    Index from = 0;
    while (true) {
        // The ambiguous search starts at the determined key itself. An ambiguous key that passes
        // the test becomes the start of the next round.
        const Found d = findFirst(from, determined);
        const Found a = d ? findFirst(*d, ambiguous) : std::nullopt;
        if (!a) {
            return;
        }
        const GameEvent& e = event(*a);
        if (e.isMoveKeyEvent() && !e.getMove()->isSetupMove() && !e.isTakebackMoveKeyEvent()) {
            throw ApplicationException(
                "EventList::validateI8 : found ambiguous (non-Setup/Takeback move) key event "
                "after a determined key event! The event is: " +
                e.toString());
        }
        from = *a;
    }
}

void EventList::validateT1() const {
    auto takeback = [](const GameEvent& e) { return e.isTakebackMoveKeyEvent(); };
    // For each takeback, its partner must come earlier and be a taken-back move whose move the
    // takeback undoes and whose partner number points back. The key before the partner must also
    // have the takeback's position, the equality resolveTakeback works towards.
    for (Found t = findFirst(0, takeback); t; t = findFirst(*t + 1, takeback)) {
        const GameEvent& e = event(*t);
        const int partnerKeyNr = e.getPartnerKeyNr();
        const int keyNr = e.getKeyNr();
        if (partnerKeyNr >= keyNr) {
            throw ApplicationException(
                "EventList::validateT1 : partnerKeyNr not lower than takebackKeyNr!");
        }
        const Found partner = findKeyNr(partnerKeyNr);
        if (!partner || !event(*partner).isMoveKeyEvent() || !event(*partner).isLaterTakenBack()) {
            throw ApplicationException("EventList::validateT1 : partner move not taken back!");
        }
        if (e.getMove()->getTakenBackMove() != event(*partner).getMove()) {
            throw ApplicationException("EventList::validateT1 : moves do not match!");
        }
        if (event(*partner).getPartnerKeyNr() != keyNr) {
            throw ApplicationException(
                "EventList::validateT1 : partner's partnerKeyNr not equal to takebackKeyNr!");
        }
        const Found before = findKeyNr(partnerKeyNr - 1);
        if (!before || e.getPosition() != event(*before).getPosition()) {
            throw ApplicationException("EventList::validateT1 : positions do not match!");
        }
    }
}

}  // namespace zanthmerlow::base
