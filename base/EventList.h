#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/Classification.h"
#include "base/ClockData.h"
#include "base/GameEventValHandle.h"
#include "base/MoveValHandle.h"
#include "base/Note.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::base {

// The time-ordered events of one game: scans and clock readings as they arrive, and the key
// positions that the reconstruction inserts after the last key event. Key positions are sets of
// possibilities; a narrowing of one is carried forward and backward through the moves and across
// takeback pairs until nothing changes. Every editing operation checks the list's invariants
// from log level 1 on. Readers walk the list as the vector it is.
// Used by one thread at a time; copies share their events copy-on-write, so copies may be used
// on different threads.
class EventList : public std::vector<GameEventValHandle> {
public:
    EventList() = default;
    EventList(const EventList&) = default;
    EventList& operator=(const EventList&) = default;
    virtual ~EventList() = default;

    void appendScanEvent(PositionValHandle position, bool stable);
    void appendClockEvent(const ClockData& clock);
    // Only into a list without key events.
    void insertInitKeyEvent(const_iterator location, PositionValHandle position);
    // Inserts the position of the last key event with the move performed. A takeback is paired
    // with the last move that is neither a takeback nor taken back; a refused insertion leaves
    // the list as it was.
    void insertMoveKeyEvent(const_iterator location, MoveValHandle move, PositionValHandle ghost,
                            Classification classification, bool stable, bool dependsOnEos);
    void removeScanOrClockEvents(const_iterator first, const_iterator last);
    void removeLastMoveKeyEvent();
    bool removeTrailingDubiousMove();
    void removeTrailingDubiousMoves();
    // Chooses one possibility for every ambiguous key position, first to last.
    void eliminateAmbiguities();
    // Propagates the narrowing of every marked key position until no event is marked.
    void resolveMarkedPosAmbiguities();
    // Makes the position before a taken-back move and the one after its takeback equal.
    void resolveTakeback(const_iterator it);
    void rotateEvent(const_iterator it);
    void setAllOutputted(bool value);
    void addNoteToEvent(const_iterator it, const Note& note);
    // Appends the scan and clock events of other beyond the number this list holds.
    void expandWith(const EventList& other);

    void validateConsistency() const;
    void validateI7() const;
    void validateI8() const;
    void validateT1() const;

    // Whether the scan and clock events of other begin this list's scan and clock events.
    bool isCompatibleWith(const EventList& other) const;
    int countMovesWithoutScans() const;
    int countTrailingDubiousMoves() const;
    PositionValHandle getLastKeyGhost() const;
    // The takeback nesting depth of a key event.
    int calcScopeDepth(const_iterator keyIt) const;
    std::string toStructureString() const;
    // The last certain move, then the trailing dubious moves in brackets.
    std::string toLastMovesString() const;
    std::string toCommentedString() const;

private:
    using Index = std::size_t;
    using Found = std::optional<Index>;

    const GameEvent& event(Index i) const {
        return *static_cast<const GameEventValHandle&>((*this)[i]);
    }
    // Changing access: the event becomes this list's own first.
    GameEvent& change(Index i) { return *(*this)[i]; }
    Index indexOf(const_iterator it) const { return static_cast<Index>(it - cbegin()); }

    // The first event at or after from, or the last one before `before`, that satisfies pred.
    template <class Pred>
    Found findFirst(Index from, Pred pred) const;
    template <class Pred>
    Found findLast(Index before, Pred pred) const;
    Found findLastKey() const;
    Found findLastMoveKey() const;
    // The first event whose key number is keyNr.
    Found findKeyNr(int keyNr) const;
    int countScanOrClockEvents() const;
    int nextScanOrClockNr() const;
    void renumberScanOrClockEvents();
    Index findTakebackPartner(const MoveValHandle& takeback) const;
    void checkInsertLocation(Index location, Classification classification) const;
    void markWithPosition(Index i, PositionValHandle position);
    void forwardTest(Index marked);
    void backwardTest(Index marked);
    void resolveInitialPositionAmbiguities(Index init);
    std::string moveText(Index i) const;

    void validateI1() const;
    void validateI2a() const;
    void validateI2b() const;
    void validateI3() const;
    void validateI6() const;
};

}  // namespace zanthmerlow::base
