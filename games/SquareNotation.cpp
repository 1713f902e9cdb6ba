/*
 * Turns square text into a board point. Algebraic text is a file letter and a rank of one or two
 * digits, numeric text a square number of one or two digits; anything after these digits is not
 * read. Each reader gives the column and the row counted from the top, and stringToSquare then
 * turns that row round when data row 0 is the bottom.
 */
#include "games/SquareNotation.h"

#include <cctype>

#include "base/ApplicationException.h"

namespace zanthmerlow::games {

using base::ArgumentException;
using base::CoordinateFormat;

namespace {

const std::string PREFIX = "MxnGameCore<T>::stringToSquare : ";

bool isDigitAt(const std::string& text, std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// The number of one or two digits that starts at i.
int readNumber(const std::string& text, std::size_t i) {
    // The caller has checked that text[i] is a digit.
    int number = text[i] - '0';
    if (isDigitAt(text, i + 1)) {
        number = number * 10 + (text[i + 1] - '0');
    }
    return number;
}

// The square as (column, row counted from the top).
base::Point readAlgebraic(const std::string& text, const CoordinateFormat& coordinates,
                          int height) {
    if (text.empty()) {
        throw ArgumentException(PREFIX + "string empty!");
    }
    const char file = text[0];
    if (!std::islower(static_cast<unsigned char>(file))) {
        throw ArgumentException(PREFIX +
                                "must be algebraic, but first character is not alpha/lower!");
    }
    if (file < 'a' || file > 'z') {
        throw ArgumentException(PREFIX + "invalid x coordinate!");
    }
    if (text.size() < 2) {
        throw ArgumentException(PREFIX + "too few characters!");
    }
    if (!isDigitAt(text, 1)) {
        throw ArgumentException(PREFIX + "algebraic x coordinate not followed by digit!");
    }
    const int rank = readNumber(text, 1);
    // On a board of height 8, "e4" gives (4, 4) counted bottom-up and (4, 3) counted top-down.
    if (coordinates == CoordinateFormat::AlgebraicBottomUp) {
        return base::Point(file - 'a', height - rank);
    }
    if (coordinates == CoordinateFormat::AlgebraicTopDown) {
        return base::Point(file - 'a', rank - 1);
    }
    throw base::ApplicationException(PREFIX + "inconsistent coordinate format!");
}

base::Point readNumeric(const std::string& text, const CoordinateFormat& coordinates, int width,
                        int height) {
    if (text.empty()) {
        throw ArgumentException(PREFIX + "string empty!");
    }
    if (!isDigitAt(text, 0)) {
        throw ArgumentException(PREFIX + "must be numeric, but first character is not!");
    }
    const int number = readNumber(text, 0);
    const int m = number - 1;
    const int half = width / 2;
    // Every square numbered row by row: with width 10, "23" gives m 22 and (2, 2).
    if (coordinates == CoordinateFormat::NumericAll) {
        return base::Point(m % width, m / width);
    }
    if (coordinates == CoordinateFormat::NumericWhite ||
        coordinates == CoordinateFormat::NumericBlack) {
        // Only every other square is numbered, half a row per row of numbers; t is the row and
        // shifted puts the row's squares on odd columns. On width 8, NumericWhite "5" gives t 1,
        // shifted, (1, 1), and NumericBlack "1" gives (1, 0).
        const int t = 2 * m / width;
        const bool shifted = (t % 2 != 0) == (coordinates == CoordinateFormat::NumericWhite);
        return base::Point(2 * (m - t * half) + (shifted ? 1 : 0), t);
    }
    if (coordinates == CoordinateFormat::NumericBlackBottomRightUp) {
        // Counted from the other end: on 8 by 8, "1" gives o 31, t 7 and (6, 7); "32" gives (1,
        // 0).
        const int o = width * height / 2 - number;
        const int t = 2 * o / width;
        return base::Point(2 * (o - t * half) + (t % 2 == 0 ? 1 : 0), t);
    }
    throw ArgumentException(PREFIX + "inconsistent numeric format!");
}

}  // namespace

base::Point stringToSquare(const std::string& text, const base::MoveTextFormat& format,
                           const base::MxnLayout& layout, bool topLeftOrigin) {
    const CoordinateFormat& coordinates = format.coordinateFormat;
    const base::Point fromTop =
        coordinates.isAlgebraic()
            ? readAlgebraic(text, coordinates, layout.getHeight())
            : readNumeric(text, coordinates, layout.getWidth(), layout.getHeight());
    // With height 8, row 4 from the top becomes row 3 when row 0 is the bottom.
    const int y = topLeftOrigin ? fromTop.y : layout.getHeight() - 1 - fromTop.y;
    return base::Point(fromTop.x, y);
}

}  // namespace zanthmerlow::games
