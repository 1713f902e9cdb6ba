#pragma once

#include <string>

#include "base/ClockData.h"
#include "base/MoveValHandle.h"
#include "base/Note.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::base {

class GameEventValHandle;
class Classification;

// One entry of a game record: a scan, a clock reading or a key position of the reconstructed
// game. The base answers every kind test with false and refuses what its kind does not hold.
// Events carry no lock: a record and its events are used by one thread at a time, and other
// threads work on copies made through GameEventValHandle.
class GameEvent {
public:
    explicit GameEvent(bool stable);

    bool isStable() const { return stable_; }
    bool isOutputted() const { return outputted_; }
    void setOutputted(bool outputted) { outputted_ = outputted; }
    Note getNote() const { return note_; }
    void setNote(const Note& note) { note_ = note; }

    virtual bool isClockEvent() const;
    virtual bool isScanEvent() const;
    virtual bool isKeyEvent() const;
    virtual bool isInitKeyEvent() const;
    virtual bool isMoveKeyEvent() const;
    virtual bool isDefinitiveMoveKeyEvent() const;
    virtual bool isScanOrClockEvent() const;
    virtual bool isDeterminedKeyEvent() const;
    virtual bool isAmbiguousKeyEvent() const;
    virtual bool isImpossibleKeyEvent() const;
    virtual bool isTakebackMoveKeyEvent() const;
    virtual PositionValHandle getPosition() const;
    virtual void setPosition(PositionValHandle position);
    virtual ClockData getClockData() const;
    virtual void setClockData(const ClockData& clockData);
    virtual MoveValHandle getMove() const;
    virtual int getKeyNr() const;
    virtual void setKeyNr(int keyNr);
    virtual int getScanOrClockNr() const;
    virtual void setScanOrClockNr(int scanOrClockNr);
    virtual bool isMarked() const;
    virtual void setMarked(bool marked);
    virtual PositionValHandle getGhost() const;
    virtual bool isLaterTakenBack() const;
    virtual void setLaterTakenBack(bool laterTakenBack, int partnerKeyNr);
    virtual int getPartnerKeyNr() const;
    virtual GameEvent* clone() const = 0;
    // S scan, C clock, I initial key, M move key, T takeback; upper case when stable.
    virtual char getStructureChar() const = 0;
    virtual std::string toString() const = 0;
    virtual std::string toChangesString(GameEventValHandle previous) const;
    virtual Classification getClassification() const;
    virtual bool dependsOnEos() const;
    virtual ~GameEvent() = default;

protected:
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = delete;

    // The structure character in upper case when the event is stable, else in lower case.
    char caseByStability(char upper) const;

private:
    Note note_{0, ""};
    bool outputted_ = false;
    bool stable_;
};

}  // namespace zanthmerlow::base
