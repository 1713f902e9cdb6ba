/*
 * Implements the Point checks and conversions that need more than one expression. toDirection
 * throws on a zero step or on a step off the eight king lines.
 */
#include "base/Point.h"

#include <algorithm>
#include <cstdlib>

#include <boost/format.hpp>

#include "base/ApplicationException.h"

namespace zanthmerlow::base {

bool Point::isInvalid() const {
    return *this == INVALID_POINT;
}

Point Point::toDirection() const {
    if (x == 0 && y == 0) {
        throw ApplicationException("Point::toDirection() : x==0 and y==0!");
    }
    if (x != 0 && y != 0 && std::abs(x) != std::abs(y)) {
        throw ApplicationException(
            "Point::toDirection() : x and y not in one of 8 basic directions!");
    }
    // Both non-zero parts share one absolute value, so either one serves as the length: (-3, 3)
    // gives (-1, 1), and (0, -2) gives (0, -1).
    const int length = x != 0 ? std::abs(x) : std::abs(y);
    return Point(x / length, y / length);
}

std::string Point::toString() const {
    return (boost::format("(%1%, %2%)") % x % y).str();
}

}  // namespace zanthmerlow::base
