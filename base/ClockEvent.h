/*
 * Wraps one clock reading and its scan or clock number as a game event; its accessors override the
 * GameEvent ones.
 */
#pragma once

#include <string>

#include "base/GameEvent.h"

namespace zanthmerlow::base {

// One reading of the chess clock; always stable.
class ClockEvent : public GameEvent {
public:
    ClockEvent(const ClockData& clockData, int scanOrClockNr);

    bool isClockEvent() const override { return true; }
    ClockData getClockData() const override { return clockData_; }
    void setClockData(const ClockData& clockData) override { clockData_ = clockData; }
    int getScanOrClockNr() const override { return scanOrClockNr_; }
    void setScanOrClockNr(int scanOrClockNr) override { scanOrClockNr_ = scanOrClockNr; }
    // The caller owns the returned copy.
    ClockEvent* clone() const override { return new ClockEvent(*this); }
    char getStructureChar() const override { return caseByStability('C'); }
    std::string toString() const override;

protected:
    // Protected so that copies are made only through clone, which keeps the dynamic type.
    ClockEvent(const ClockEvent&) = default;

private:
    ClockData clockData_;
    int scanOrClockNr_;
};

}  // namespace zanthmerlow::base
