/*
 * Default conversions that throw ApplicationException. FieldUpdate and ClockUpdate each override
 * one of them to return itself, so callers test isFieldUpdate or isClockUpdate first.
 */
#include "boardlink/values/FieldOrClockUpdate.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

const FieldUpdate& FieldOrClockUpdate::toFieldUpdate() const {
    throw base::ApplicationException("FieldOrClockUpdate::toFieldUpdate() : is not a FieldUpdate!");
}

const ClockUpdate& FieldOrClockUpdate::toClockUpdate() const {
    throw base::ApplicationException("FieldOrClockUpdate::toClockUpdate() : is not a ClockUpdate!");
}

}  // namespace zanthmerlow::tolven
