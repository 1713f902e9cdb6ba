/*
 * Wraps one ClockData reading as a FieldOrClockUpdate. It answers the clock queries with true and
 * with itself, so callers can tell it from a field update without a cast.
 */
#pragma once

#include <string>

#include "base/ClockData.h"
#include "boardlink/values/FieldOrClockUpdate.h"

namespace zanthmerlow::tolven {

// A reading of the chess clock as the board reported it.
class ClockUpdate : public FieldOrClockUpdate {
public:
    ClockUpdate() = default;
    explicit ClockUpdate(const base::ClockData& clockData) : clockData_(clockData) {}

    base::ClockData getClockData() const { return clockData_; }

    // Returns a new heap copy, which the caller owns.
    FieldOrClockUpdate* clone() const override { return new ClockUpdate(*this); }
    std::string toString() const override { return clockData_.toString(); }
    bool isClockUpdate() const override { return true; }
    const ClockUpdate& toClockUpdate() const override { return *this; }

private:
    base::ClockData clockData_;
};

}  // namespace zanthmerlow::tolven
