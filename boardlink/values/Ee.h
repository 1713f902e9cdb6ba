/*
 * Declares the base of all decoded stored-event records. Every is* query answers false here, and
 * each record type overrides the one that names it, so code such as EeData dispatches by asking in
 * turn. toAlgebraicString, getFieldUpdate and getClockData throw unless overridden. FieldUpdateEe
 * and ClockUpdateEe override them for their own data.
 */
#pragma once

#include <string>

#include "base/ClockData.h"
#include "base/MxnLayout.h"
#include "base/ValHandle.h"
#include "boardlink/values/FieldUpdate.h"

namespace zanthmerlow::tolven {

// One record of the board's stored-event memory. Records never change after decoding.
class Ee {
public:
    virtual ~Ee() = default;

    // Returns a new heap copy of the same dynamic type. The caller owns it.
    virtual Ee* clone() const = 0;
    virtual std::string toString() const = 0;
    virtual std::string toAlgebraicString(const base::MxnLayout& layout) const;

    virtual bool isPowerUp() const { return false; }
    virtual bool isEof() const { return false; }
    virtual bool isFourRows() const { return false; }
    virtual bool isEmptyBoard() const { return false; }
    virtual bool isDownloaded() const { return false; }
    virtual bool isBeginPos() const { return false; }
    virtual bool isBeginPosRot() const { return false; }
    virtual bool isStartTag() const { return false; }
    virtual bool isWatchdogAction() const { return false; }
    virtual bool isFuture1() const { return false; }
    virtual bool isFuture2() const { return false; }
    virtual bool isNop() const { return false; }
    virtual bool isInvalid() const { return false; }
    virtual bool isFieldUpdate() const { return false; }
    virtual bool isClockUpdate() const { return false; }

    virtual FieldUpdate getFieldUpdate() const;
    virtual base::ClockData getClockData() const;
};

using EeValHandle = base::ValHandle<Ee>;

}  // namespace zanthmerlow::tolven
