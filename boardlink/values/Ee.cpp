/*
 * Default bodies of Ee's optional accessors. Each throws NotSupportedException, so only record
 * types that override them answer. Callers must test isFieldUpdate or isClockUpdate first.
 */
#include "boardlink/values/Ee.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

std::string Ee::toAlgebraicString(const base::MxnLayout&) const {
    throw base::NotSupportedException("Ee::toAlgebraicString : operation not supported!");
}

FieldUpdate Ee::getFieldUpdate() const {
    throw base::NotSupportedException("Ee::getFieldUpdate : is not a FieldUpdateEe object!");
}

base::ClockData Ee::getClockData() const {
    throw base::NotSupportedException("Ee::getClockData : is not a ClockUpdateEe object!");
}

}  // namespace zanthmerlow::tolven
