#pragma once

#include <string>

#include "base/GameEvent.h"

namespace zanthmerlow::base {

// A key position of the reconstructed game, with its ghost (what the sensors report where the
// rules allow nothing) and the clock at that moment.
class KeyEvent : public GameEvent {
public:
    // A null position is refused.
    KeyEvent(PositionValHandle position, PositionValHandle ghost, int keyNr, bool marked,
             bool stable);

    bool isKeyEvent() const override { return true; }
    PositionValHandle getPosition() const override { return position_; }
    void setPosition(PositionValHandle position) override { position_ = position; }
    ClockData getClockData() const override { return clockData_; }
    void setClockData(const ClockData& clockData) override { clockData_ = clockData; }
    int getKeyNr() const override { return keyNr_; }
    void setKeyNr(int keyNr) override { keyNr_ = keyNr; }
    bool isMarked() const override { return marked_; }
    void setMarked(bool marked) override { marked_ = marked; }
    PositionValHandle getGhost() const override { return ghost_; }

protected:
    KeyEvent(const KeyEvent&) = default;

    // The start that both key texts share: the kind, the number, the mark and the stability.
    std::string textHead(const std::string& kind) const;

private:
    PositionValHandle position_;
    int keyNr_;
    bool marked_;
    PositionValHandle ghost_;
    ClockData clockData_;
};

}  // namespace zanthmerlow::base
