#pragma once

#include <string>

namespace zanthmerlow::tolven {

class FieldUpdate;
class ClockUpdate;

// A change reported by the board: one square or the clock.
class FieldOrClockUpdate {
public:
    virtual ~FieldOrClockUpdate() = default;

    virtual FieldOrClockUpdate* clone() const = 0;
    virtual std::string toString() const = 0;
    virtual bool isFieldUpdate() const { return false; }
    virtual const FieldUpdate& toFieldUpdate() const;
    virtual bool isClockUpdate() const { return false; }
    virtual const ClockUpdate& toClockUpdate() const;
};

}  // namespace zanthmerlow::tolven
