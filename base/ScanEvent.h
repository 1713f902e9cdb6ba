#pragma once

#include <string>

#include "base/GameEvent.h"

namespace zanthmerlow::base {

// One scan of the sensor board, already read as a position of the current game.
class ScanEvent : public GameEvent {
public:
    ScanEvent(PositionValHandle position, int scanOrClockNr, bool stable);

    bool isScanEvent() const override { return true; }
    PositionValHandle getPosition() const override { return position_; }
    void setPosition(PositionValHandle position) override { position_ = position; }
    int getScanOrClockNr() const override { return scanOrClockNr_; }
    void setScanOrClockNr(int scanOrClockNr) override { scanOrClockNr_ = scanOrClockNr; }
    ScanEvent* clone() const override { return new ScanEvent(*this); }
    char getStructureChar() const override { return caseByStability('S'); }
    std::string toString() const override;
    // Short change texts stand in for the position; from 20 characters on the position is
    // clearer, so the full text is given.
    std::string toChangesString(GameEventValHandle previous) const override;

protected:
    ScanEvent(const ScanEvent&) = default;

private:
    // The text of toString with positionText in place of the position.
    std::string format(const std::string& positionText) const;

    PositionValHandle position_;
    int scanOrClockNr_;
};

}  // namespace zanthmerlow::base
