/*
 * Keeps the growing record of one game. Scan and clock events are appended while scans are open,
 * and move key events are inserted as moves are reconstructed. Queries locate the last key event,
 * the last scan and the point where reconstruction resumes. Until the first move is inserted, the
 * start position lives in startPosition_; inserting a move first turns it into an initial key
 * event at the front and clears the field. Closing scans freezes the scan and clock part of the
 * list. The validate methods check the record's invariants, and expandWith runs them at debug
 * level 4 and above.
 */
#include "base/GameData.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/GameIdCounter.h"
#include "base/InitialPositionTypes.h"
#include "base/LogMessage.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MoveTextFormat.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {

constexpr int NEW_GAME_ID = -3;
constexpr int LOG_SENDER_ID = 25;
constexpr const char* LOG_SENDER = "GameData";

// Named predicates, so find_if can use them on forward and reverse ranges alike.
bool isKey(const GameEventValHandle& e) {
    return e.isKeyEvent();
}

bool isScan(const GameEventValHandle& e) {
    return e.isScanEvent();
}

}  // namespace

// Heap copy made by the copy constructor; the caller owns the result and must delete it.
GameData* cloneGameData(const GameData& gameData) {
    return new GameData(gameData);
}

// gameCore_ is declared before startPosition_, so it is already initialised when it is asked for
// the start position. With the Setup type the core is not consulted and the given position is
// taken as is.
GameData::GameData(GameCoreRefHandle core, GameDataSettings settings, int startType,
                   PositionValHandle setupPosition, int id)
    : gameId_(id == NEW_GAME_ID ? nextGameId() : id),
      gameCore_(std::move(core)),
      startPosition_(startType == InitialPositionTypes::INIT_SETUP
                         ? std::move(setupPosition)
                         : gameCore_.createInitialPosition(startType)),
      settings_(std::move(settings)) {
    // The message is only formatted when level 6 logging is on.
    if (Debug::getLevel() >= 6) {
        SimpleLog::writeLevel6(
            LogMessage((boost::format("GameData created, initial position type is %1%") %
                        InitialPositionTypes::typeToString(startType))
                           .str(),
                       LOG_SENDER_ID, LOG_SENDER, 10, "Constructor"));
    }
}

GameData::~GameData() {
    SimpleLog::writeLevel6(
        LogMessage("GameData freed", LOG_SENDER_ID, LOG_SENDER, 11, "Destructor"));
}

// Takes a plain function pointer, so callers pass captureless lambdas; each handle is dereferenced
// to its event.
int GameData::countEvents(bool (*pred)(const GameEvent&)) const {
    return static_cast<int>(
        std::count_if(eventList_.begin(), eventList_.end(),
                      [pred](const GameEventValHandle& e) { return pred(*e); }));
}

int GameData::countDefinitiveMoves() const {
    return countEvents([](const GameEvent& e) { return e.isDefinitiveMoveKeyEvent(); });
}

int GameData::countOutputtedEvents() const {
    return countEvents([](const GameEvent& e) { return e.isOutputted(); });
}

int GameData::countNonOutputtedEvents() const {
    return countEvents([](const GameEvent& e) { return !e.isOutputted(); });
}

// Editing

void GameData::appendScanEvent(PositionValHandle position, bool stable) {
    // Once scans are closed, the scan and clock part of the list is fixed, but move key events can
    // still be inserted.
    if (scansClosed_) {
        throw ApplicationException("GameData::appendScanEvent : scans are already closed!");
    }
    eventList_.appendScanEvent(std::move(position), stable);
}

void GameData::appendClockEvent(const ClockData& clock) {
    if (scansClosed_) {
        throw ApplicationException("GameData::appendClockEvent : scans are already closed!");
    }
    eventList_.appendClockEvent(clock);
}

void GameData::removeGameEvents(Iterator first, Iterator last) {
    if (scansClosed_) {
        throw ApplicationException(
            "GameData::removeGameEvents : scans are closed, cannot remove game events!");
    }
    eventList_.removeScanOrClockEvents(first, last);
}

void GameData::setScansClosed(bool closed) {
    if (closed) {
        // This runs before the flag is set, because appendScanEvent throws once scansClosed_ is
        // true. It leaves the list ending in a stable scan, as validateT3 requires.
        const Iterator lastScan = getLastScanIt();
        if (lastScan != eventList_.end() && !(*lastScan)->isStable()) {
            appendScanEvent((*lastScan)->getPosition(), true);
        }
    }
    scansClosed_ = closed;
}

void GameData::setMinReconstructScanNr(int scanNr) {
    // Lowering is rejected; an equal value is accepted and changes nothing.
    if (scanNr < minReconstructScanNr_) {
        throw ArgumentException(
            "GameData::setMinReconstructScanNr : scanNr<minReconstructScanNr_ !");
    }
    minReconstructScanNr_ = scanNr;
}

void GameData::prependInitKeyEvent(PositionValHandle position) {
    const PositionValHandle start = getStartPosition();
    // The given position must match the start position before it can take its place.
    if (!start.matches(position)) {
        throw ApplicationException(
            (boost::format("GameData::prependInitKeyEvent : positions do not match!  "
                           "getStartPosition()=%1% position=%2%") %
             start.toString() % position.toString())
                .str());
    }
    if (hasInitKeyEvent()) {
        throw ApplicationException("appendInitKeyEvent: eventList_ contains an InitKey!");
    }
    position &= startPosition_;
    eventList_.insertInitKeyEvent(eventList_.begin(), std::move(position));
    // The field is cleared only after the insert succeeded, so the start position lives in exactly
    // one place, as validateI4 checks.
    startPosition_ = PositionValHandle();
}

void GameData::insertMoveKeyEvent(MoveValHandle move, PositionValHandle ghost,
                                  Classification classification, bool stable, bool dependsOnEos,
                                  Iterator location) {
    // The location is turned into an index before the list changes, so it can be shifted and
    // applied again.
    std::ptrdiff_t index = indexOf(location);
    SimpleLog::writeLevel5(LogMessage((boost::format("Structure: %1% Insert at location: %2%") %
                                       eventList_.toStructureString() % index)
                                          .str(),
                                      45, "GameData::insertMoveKeyEvent()", 89,
                                      "Initial structure"));
    if (!hasInitKeyEvent()) {
        prependInitKeyEvent(startPosition_);
        // The initial key event went in at the front, which moves every later event one place
        // back. Example: index 2 becomes 3.
        ++index;
    }
    eventList_.insertMoveKeyEvent(eventList_.cbegin() + index, move, std::move(ghost),
                                  classification, stable, dependsOnEos);
    // A move that depends on the end of scans sets the flag, which keeps validateT4 satisfied.
    if (dependsOnEos) {
        endOfScansReached_ = true;
    }
    if (Debug::getLevel() >= 5) {
        SimpleLog::writeLevel5(
            LogMessage((boost::format("Inserted move: %1%, newest position: %2%") %
                        move->toString() % getLastKeyPosition().toString())
                           .str(),
                       LOG_SENDER_ID, LOG_SENDER, 40, "insertMoveKeyEvent"));
    }
}

void GameData::appendMoveKeyEvent(MoveValHandle move, PositionValHandle ghost,
                                  Classification classification, bool stable, bool dependsOnEos) {
    // Appending is insertion at the end, so the missing initial key event is added here too.
    insertMoveKeyEvent(std::move(move), std::move(ghost), classification, stable, dependsOnEos,
                       eventList_.cend());
}

void GameData::expandWith(GameDataValHandle longer) {
    // Only a record with open scans may take over events from a longer one.
    if (scansClosed_) {
        throw ApplicationException("GameData::expandWith : scansClosed!");
    }
    eventList_.expandWith(std::as_const(longer)->eventList_);
    // Below debug level 4 the merged list is not checked.
    if (Debug::getLevel() < 4) {
        return;
    }
    try {
        eventList_.validateConsistency();
        validateI4();
        validateI6();
        validateT3();
        validateT4();
        validateT7();
    } catch (const ApplicationException& e) {
        // The error is rethrown with a prefix, so the message names expandWith as the caller of
        // the failed check.
        throw ApplicationException(std::string("GameData::expandWith : error: ") + e.what());
    }
}

// Queries

bool GameData::hasInitKeyEvent() const {
    return std::any_of(eventList_.begin(), eventList_.end(),
                       [](const GameEventValHandle& e) { return e.isInitKeyEvent(); });
}

GameData::Iterator GameData::getLastScanIt() const {
    const auto last = std::find_if(eventList_.rbegin(), eventList_.rend(), isScan);
    // prev of base() turns the reverse iterator into a forward iterator at the same element.
    return last == eventList_.rend() ? eventList_.end() : std::prev(last.base());
}

GameData::Iterator GameData::getLastKeyEventIt() const {
    const auto last = std::find_if(eventList_.rbegin(), eventList_.rend(), isKey);
    return last == eventList_.rend() ? eventList_.end() : std::prev(last.base());
}

PositionValHandle GameData::getStartPosition() const {
    // Before the first move, the field holds the start position; afterwards, the initial key event
    // holds it.
    if (startPosition_.isNotNull()) {
        return startPosition_;
    }
    const auto init = std::find_if(eventList_.begin(), eventList_.end(),
                                   [](const GameEventValHandle& e) { return e.isInitKeyEvent(); });
    if (init == eventList_.end()) {
        throw ApplicationException(
            "GameData::getStartPosition : startPosition_ is null and no InitKey in eventList_ ?! "
            "(violates invariant I4)");
    }
    return (*init)->getPosition();
}

PositionValHandle GameData::getLastKeyPosition() const {
    const Iterator last = getLastKeyEventIt();
    if (last != eventList_.end()) {
        return (*last)->getPosition();
    }
    // Without any key event, the start position is the latest known position.
    if (startPosition_.isNull()) {
        throw ApplicationException(
            "GameData::getLastKeyPosition : no KeyEvent found and startPosition_ is null!");
    }
    return startPosition_;
}

GameData::Iterator GameData::getReconstructStartIt() const {
    const Iterator key = getLastKeyEventIt();
    // The search starts at the last key event; with none, key is end and the result is end.
    const Iterator scan = std::find_if(key, eventList_.end(), isScan);
    if (scan == eventList_.end()) {
        return scan;
    }
    // Example: the minimum is 7 and the first scan after the key has number 5. The search restarts
    // at the key for the event numbered 7, scan or clock, and gives end when no event has that
    // number.
    if ((*scan)->getScanOrClockNr() < minReconstructScanNr_) {
        const int wanted = minReconstructScanNr_;
        return std::find_if(key, eventList_.end(), [wanted](const GameEventValHandle& e) {
            return e.hasScanOrClockNr(wanted);
        });
    }
    return scan;
}

std::deque<MoveValHandle> GameData::getLastMoves(int n) const {
    std::deque<MoveValHandle> moves;
    // Walks from newest to oldest, skipping events that are not definitive moves.
    for (auto it = eventList_.rbegin(); it != eventList_.rend(); ++it) {
        if (!it->isDefinitiveMoveKeyEvent()) {
            continue;
        }
        const MoveValHandle move = (*it)->getMove();
        // A move that cannot be undone ends the run, even before n moves are collected.
        if (!move->isUndoable()) {
            break;
        }
        moves.push_back(move);
        // Example: with n = 2 and undoable definitive moves A, B, C in that order, the result is C
        // then B.
        if (static_cast<int>(moves.size()) >= n) {
            break;
        }
    }
    return moves;
}

bool GameData::isLastMoveExtendable() const {
    const auto last = std::find_if(eventList_.rbegin(), eventList_.rend(),
                                   [](const GameEventValHandle& e) { return e.isMoveKeyEvent(); });
    // With no move, or a takeback as the last move, there is nothing to extend.
    if (last == eventList_.rend() || (*last)->isTakebackMoveKeyEvent()) {
        return false;
    }
    // The key event before the last move gives the position that move started from; without one
    // the list lacks its initial key event.
    const auto previous = std::find_if(std::next(last), eventList_.rend(), isKey);
    if (previous == eventList_.rend()) {
        throw ApplicationException(
            "GameData::isLastMoveExtendable : previousKeyIt==null; InitKey missing?!");
    }
    const PositionValHandle from = (*previous)->getPosition();
    const PositionValHandle reached = (*last)->getPosition();
    const MoveValHandle lastMove = (*last)->getMove();
    const MoveTextFormat format = gameCore_->getDefaultMoveTextFormat();
    const MovePlusTextListValHandle list = from.generateMovePlusTextList(3, false, MoveValHandle());
    std::string found;
    for (const MoveValHandle& move : list->getMoves()) {
        // Every other move generated from that position whose intermediate stages reach the last
        // key position counts; the message keeps the last one found.
        if (move != lastMove && from.copyAndIncludeIntermediates(move, 3).matches(reached)) {
            found = (boost::format("Move %1% can be extended to %2%") %
                     lastMove->toMoveText(format) % move->toMoveText(format))
                        .str();
        }
    }
    if (found.empty()) {
        return false;
    }
    SimpleLog::writeLevel5(
        LogMessage(found, 48, "GameData::isLastMoveExtendable", 84, "Extendable"));
    return true;
}

bool GameData::isCompatibleWith(GameDataValHandle other) const {
    const GameData& theirs = *std::as_const(other);
    // The game id, the settings and the event-list compatibility must all agree.
    return theirs.gameId_ == gameId_ && theirs.settings_ == settings_ &&
           eventList_.isCompatibleWith(theirs.eventList_);
}

// Invariants

void GameData::validateI4() const {
    const bool noInitKey = !hasInitKeyEvent();
    // Passes exactly when one of the two holds, an initial key event or a start position, but not
    // both and not neither.
    if (noInitKey != startPosition_.isNull()) {
        return;
    }
    throw ApplicationException(
        std::string("GameData::validateI4 : InitKey presence inconsistent with "
                    "startPosition_.isNull! ") +
        (noInitKey ? "No InitKey" : "Has InitKey") + " " +
        (startPosition_.isNull() ? "startPosition_ is null" : "startPosition_ not null"));
}

void GameData::validateI6() const {
    const PositionValHandle ghost = eventList_.getLastKeyGhost();
    if (ghost.isNull()) {
        return;
    }
    const PositionValHandle lastKey = getLastKeyPosition();
    const PositionValHandle both = ghost & lastKey;
    // Passes when combining the ghost with the last key position leaves the ghost unchanged.
    if (both != ghost) {
        throw ApplicationException(
            (boost::format(
                 "GameData::validateI6 : failed ghost=%1% lastKey=%2% ghost&lastKey=%3%") %
             ghost.toString() % lastKey.toString() % both.toString())
                .str());
    }
}

void GameData::validateT3() const {
    const Iterator lastScan = getLastScanIt();
    // An open record may end in an unstable scan; a closed one may not.
    if (scansClosed_ && lastScan != eventList_.end() && !(*lastScan)->isStable()) {
        throw ApplicationException(
            "GameData::validateT3 : failed: scansClosed(), but last scan not stable!");
    }
}

void GameData::validateT4() const {
    const bool dependent = std::any_of(
        eventList_.begin(), eventList_.end(),
        [](const GameEventValHandle& e) { return e.isMoveKeyEvent() && e->dependsOnEos(); });
    // Any move that depends on the end of scans requires the end-of-scans flag to be set.
    if (!endOfScansReached_ && dependent) {
        throw ApplicationException(
            "GameData::validateT4 : failed: !isEndOfScansReached(), but a move depends on EoS!");
    }
}

void GameData::validateT7() const {
    const std::ptrdiff_t start = indexOf(getReconstructStartIt());
    const std::ptrdiff_t lastKey = indexOf(getLastKeyEventIt());
    // Reconstruction must not restart before the last key event. With no key event both indices
    // equal the list size, so the check passes.
    if (start < lastKey) {
        throw ApplicationException(
            (boost::format("GameData::validateT7 : failed: startIt<getLastKeyEventIt() ! "
                           "minReconstructScanNr_=%1% startIt=%2% getLastKeyEventIt()=%3% "
                           "eventList_: %4%") %
             minReconstructScanNr_ % start % lastKey % eventList_.toStructureString())
                .str());
    }
}

}  // namespace zanthmerlow::base
