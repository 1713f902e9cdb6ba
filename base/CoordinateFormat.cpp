/*
 * Names and converts the coordinate formats. The text constructor and toString map to and from the
 * NAMES table, toIndex and fromIndex map three formats to small indices, and getNumericFormat
 * picks the numeric format for a set of accessible square colours.
 */
#include "base/CoordinateFormat.h"

#include <array>

#include "base/ApplicationException.h"
#include "base/Colors.h"

namespace zanthmerlow::base {

const CoordinateFormat CoordinateFormat::Default{CoordinateFormat::DEFAULT};
const CoordinateFormat CoordinateFormat::AlgebraicBottomUp{CoordinateFormat::ALGEBRAIC_BOTTOM_UP};
const CoordinateFormat CoordinateFormat::AlgebraicTopDown{CoordinateFormat::ALGEBRAIC_TOP_DOWN};
const CoordinateFormat CoordinateFormat::NumericAuto{CoordinateFormat::NUMERIC_AUTO};
const CoordinateFormat CoordinateFormat::NumericAll{CoordinateFormat::NUMERIC_ALL};
const CoordinateFormat CoordinateFormat::NumericWhite{CoordinateFormat::NUMERIC_WHITE};
const CoordinateFormat CoordinateFormat::NumericBlack{CoordinateFormat::NUMERIC_BLACK};
const CoordinateFormat CoordinateFormat::NumericBlackBottomRightUp{
    CoordinateFormat::NUMERIC_BLACK_BOTTOM_RIGHT_UP};

namespace {

// Indexed by the value.
const std::array<const char*, 8> NAMES = {
    "Default",    "AlgebraicBottomUp", "AlgebraicTopDown", "NumericAuto",
    "NumericAll", "NumericWhite",      "NumericBlack",     "NumericBlackBottomRightUp"};

}  // namespace

// Unknown text leaves DEFAULT. The loop sets the value to the matching position in NAMES, so NAMES
// must follow the order of the format values.
CoordinateFormat::CoordinateFormat(const std::string& text) : coordinateFormat_(DEFAULT) {
    for (int value = 0; value < int(NAMES.size()); ++value) {
        if (text == NAMES[value]) {
            coordinateFormat_ = value;
        }
    }
}

CoordinateFormat CoordinateFormat::fromIndex(int index) {
    // Only 1 and 2 have formats of their own; every other index gives Default.
    switch (index) {
        case 1:
            return AlgebraicBottomUp;
        case 2:
            return NumericAuto;
        default:
            return Default;
    }
}

CoordinateFormat CoordinateFormat::getNumericFormat(int accessibleSquares) {
    switch (accessibleSquares) {
        // The argument is a colour bit set: WHITE gives NumericWhite, BLACK gives NumericBlack,
        // and both together (6) give NumericAll; NEUTRAL or 0 throws.
        case games::WHITE:
            return NumericWhite;
        case games::BLACK:
            return NumericBlack;
        case games::WHITE | games::BLACK:
            return NumericAll;
        default:
            throw ArgumentException(
                "CoordinateFormat::getNumericFormat : accessibleSquares is not a combination of "
                "WHITE and BLACK!");
    }
}

unsigned CoordinateFormat::toIndex() const {
    // Indices 1 and 2 round-trip through fromIndex. Every other format gives 0 and comes back as
    // Default; NumericWhite is one example.
    switch (coordinateFormat_) {
        case ALGEBRAIC_BOTTOM_UP:
            return 1;
        case NUMERIC_AUTO:
            return 2;
        default:
            return 0;
    }
}

bool CoordinateFormat::isDetermined() const {
    return coordinateFormat_ != DEFAULT && coordinateFormat_ != NUMERIC_AUTO;
}

bool CoordinateFormat::isAlgebraic() const {
    // NumericAuto passes this check and answers false, even though isDetermined also calls it
    // undetermined.
    if (coordinateFormat_ == DEFAULT) {
        throw ApplicationException("CoordinateFormat::isAlgebraic : cannot be determined!");
    }
    return coordinateFormat_ == ALGEBRAIC_BOTTOM_UP || coordinateFormat_ == ALGEBRAIC_TOP_DOWN;
}

std::string CoordinateFormat::toString() const {
    // Indexes NAMES by the value, so the value must lie in 0 to 7.
    return NAMES[coordinateFormat_];
}

}  // namespace zanthmerlow::base
