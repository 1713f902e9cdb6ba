#pragma once

#include <string>

namespace zanthmerlow::base {

// How squares are named: file letters and rank numbers, or square numbers. Default and
// NumericAuto leave the choice to the game core, which resolves them before use.
class CoordinateFormat {
    static constexpr int DEFAULT = 0;
    static constexpr int ALGEBRAIC_BOTTOM_UP = 1;
    static constexpr int ALGEBRAIC_TOP_DOWN = 2;
    static constexpr int NUMERIC_AUTO = 3;
    static constexpr int NUMERIC_ALL = 4;
    static constexpr int NUMERIC_WHITE = 5;
    static constexpr int NUMERIC_BLACK = 6;
    static constexpr int NUMERIC_BLACK_BOTTOM_RIGHT_UP = 7;

public:
    static const CoordinateFormat Default;
    static const CoordinateFormat AlgebraicBottomUp;
    static const CoordinateFormat AlgebraicTopDown;
    static const CoordinateFormat NumericAuto;
    static const CoordinateFormat NumericAll;
    static const CoordinateFormat NumericWhite;
    static const CoordinateFormat NumericBlack;
    static const CoordinateFormat NumericBlackBottomRightUp;

    constexpr CoordinateFormat() : coordinateFormat_(DEFAULT) {}
    // One of the eight names, case-sensitive; any other text reads as Default.
    explicit CoordinateFormat(const std::string& text);
    virtual ~CoordinateFormat() = default;

    // From the position in the settings window's choice list: 1 AlgebraicBottomUp,
    // 2 NumericAuto, anything else Default.
    static CoordinateFormat fromIndex(int index);
    // The numbering for the colour mask of the squares in play (white 4, black 2, both 6).
    static CoordinateFormat getNumericFormat(int accessibleSquares);

    // Values without a choice of their own map to the Default choice, 0.
    unsigned toIndex() const;
    bool isDetermined() const;
    bool isAlgebraic() const;
    bool isNumeric() const { return !isAlgebraic(); }
    std::string toString() const;

    bool operator==(const CoordinateFormat& other) const {
        return coordinateFormat_ == other.coordinateFormat_;
    }
    bool operator!=(const CoordinateFormat& other) const { return !(*this == other); }

private:
    constexpr explicit CoordinateFormat(int value) : coordinateFormat_(value) {}

    int coordinateFormat_;
};

}  // namespace zanthmerlow::base
