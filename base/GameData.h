#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/Classification.h"
#include "base/ClockData.h"
#include "base/EventList.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameDataSettings.h"
#include "base/GameDataValHandle.h"
#include "base/MoveValHandle.h"
#include "base/Note.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::base {

// The record of one game while it is played and reconstructed: the rules, the settings, the
// start position, the events and the bookkeeping of the move reconstruction. The start position
// is set exactly as long as the events hold no initial key event.
// No lock: one thread uses a record at a time, and records cross threads only as
// GameDataValHandle copies.
class GameData {
public:
    using Iterator = EventList::const_iterator;

    // An id of -3 takes a new id from the process-wide counter. The setup position is used only
    // for the start type Setup; every other type asks the core for its start position.
    GameData(GameCoreRefHandle core, GameDataSettings settings, int startType,
             PositionValHandle setupPosition, int id);
    GameData(const GameData&) = default;
    virtual ~GameData();

    int getGameId() const { return gameId_; }
    GameCoreRefHandle getGameCore() const { return gameCore_; }
    const EventList& getEventList() const { return eventList_; }
    std::vector<Note> getNotes() const { return notes_; }
    void addNote(const Note& note) { notes_.push_back(note); }
    void clearNotes() { notes_.clear(); }
    GameDataSettings getSettings() const { return settings_; }
    void setSettings(const GameDataSettings& settings) { settings_ = settings; }
    GameDataValHandle getCache() const { return cache_; }
    void setCache(const GameDataValHandle& cache) { cache_ = cache; }
    bool isEndOfScansReached() const { return endOfScansReached_; }
    bool isEndOfScansNotReached() const { return !endOfScansReached_; }
    void setEndOfScansReached(bool reached) { endOfScansReached_ = reached; }
    bool scansClosed() const { return scansClosed_; }
    bool isLongEnough() const { return longEnough_; }
    void setLongEnough(bool longEnough) { longEnough_ = longEnough; }
    int getMinReconstructScanNr() const { return minReconstructScanNr_; }
    int countDefinitiveMoves() const;
    int countOutputtedEvents() const;
    int countNonOutputtedEvents() const;

    void rotateEvent(Iterator it) { eventList_.rotateEvent(it); }
    void eliminateAmbiguities() { eventList_.eliminateAmbiguities(); }
    void removeTrailingDubiousMoves() { eventList_.removeTrailingDubiousMoves(); }
    void removeLastMoveKeyEvent() { eventList_.removeLastMoveKeyEvent(); }
    void setAllOutputted(bool value) { eventList_.setAllOutputted(value); }
    void addNoteToEvent(Iterator it, const Note& note) { eventList_.addNoteToEvent(it, note); }
    // The last certain move and the trailing dubious moves in brackets.
    std::string toStructureString() const { return eventList_.toLastMovesString(); }

    void appendScanEvent(PositionValHandle position, bool stable);
    void appendClockEvent(const ClockData& clock);
    void removeGameEvents(Iterator first, Iterator last);
    // Closing repeats an unstable last scan as a stable one; reopening only clears the flag.
    void setScansClosed(bool closed);
    // The number only rises.
    void setMinReconstructScanNr(int scanNr);
    // The position is narrowed to the start position, which the initial key event replaces.
    void prependInitKeyEvent(PositionValHandle position);
    // Puts the initial key event in front first when there is none yet; that one stays when the
    // insertion of the move fails.
    void insertMoveKeyEvent(MoveValHandle move, PositionValHandle ghost,
                            Classification classification, bool stable, bool dependsOnEos,
                            Iterator location);
    void appendMoveKeyEvent(MoveValHandle move, PositionValHandle ghost,
                            Classification classification, bool stable, bool dependsOnEos);
    // Takes over the scan and clock events of the longer record that this one lacks.
    void expandWith(GameDataValHandle longer);

    PositionValHandle getStartPosition() const;
    PositionValHandle getLastKeyPosition() const;
    // The end when there is no key event.
    Iterator getLastKeyEventIt() const;
    // The end when there is no scan event.
    Iterator getLastScanIt() const;
    // The first scan after the last key event, not before the minimum scan number.
    Iterator getReconstructStartIt() const;
    // The last definitive moves that can be undone, newest first; at least one when any exists.
    std::deque<MoveValHandle> getLastMoves(int n) const;
    // Whether the last key position is also an intermediate stage of another move from the
    // previous key position, so that later scans may still turn the last move into that one.
    bool isLastMoveExtendable() const;
    // Same game and settings, and this record's scans extend those of other.
    bool isCompatibleWith(GameDataValHandle other) const;

    void validateI4() const;
    void validateI6() const;
    void validateT3() const;
    void validateT4() const;
    void validateT7() const;

private:
    bool hasInitKeyEvent() const;
    int countEvents(bool (*pred)(const GameEvent&)) const;
    std::ptrdiff_t indexOf(Iterator it) const { return it - eventList_.cbegin(); }

    std::int32_t gameId_;
    GameCoreRefHandle gameCore_;
    PositionValHandle startPosition_;
    EventList eventList_;
    std::vector<Note> notes_;
    bool endOfScansReached_ = false;
    bool scansClosed_ = false;
    bool longEnough_ = true;
    std::int32_t minReconstructScanNr_ = -1;
    GameDataValHandle cache_;
    GameDataSettings settings_;
};

}  // namespace zanthmerlow::base
