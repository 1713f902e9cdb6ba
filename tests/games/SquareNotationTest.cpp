/*
 * Tests the square notation of the TestGames cores. Texts written by squareToString must read back
 * through stringToSquare in every coordinate format, a few fixed texts are checked, and reading is
 * shown to ignore extra characters. Unreadable texts must raise exceptions with given messages.
 * Each test casts its core handle with mxnCore<unsigned short>. The `in` helper wraps one
 * coordinate format in an otherwise default MoveTextFormat.
 */
#include <gtest/gtest.h>

#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/ThrowsWithText.h"

namespace zanthmerlow::games::test {
namespace {

using base::CoordinateFormat;
using base::MoveTextFormat;
using base::Point;

MoveTextFormat in(const CoordinateFormat& coordinates) {
    MoveTextFormat format;
    format.coordinateFormat = coordinates;
    return format;
}

// Which squares a format can name: all, or those of one colour counted from the top-left.
struct FormatCase {
    CoordinateFormat format;
    int parity;  // -1: every square; else (x + row from top) % 2 of the named squares
};

// Round trip on 8x8 and 10x10 boards with a chess core (top-left origin) and a draughts core
// (bottom-left origin). Squares a format cannot name are skipped by parity, and the number of
// squares that read back is checked at the end.
TEST(SquareNotationTest, TextsReadBackToTheirSquares) {
    const FormatCase formats[] = {{CoordinateFormat::AlgebraicBottomUp, -1},
                                  {CoordinateFormat::AlgebraicTopDown, -1},
                                  {CoordinateFormat::NumericAll, -1},
                                  {CoordinateFormat::NumericWhite, 0},
                                  {CoordinateFormat::NumericBlack, 1},
                                  {CoordinateFormat::NumericBlackBottomRightUp, 1}};
    const base::MoveTextFormat anyFormat;
    for (int size : {8, 10}) {
        base::MxnLayout layout(size, size);
        for (const base::GameCoreRefHandle& handle :
             {chessCore(layout), draughtsCore(layout, anyFormat)}) {
            const auto* core = mxnCore<unsigned short>(handle);
            for (const FormatCase& f : formats) {
                int named = 0;
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        // Parity is counted from the top row, so on a bottom-left-origin board y
                        // is flipped first: on 8x8, y=0 becomes row 7 from the top.
                        const int fromTop = core->hasTopLeftOrigin() ? y : size - 1 - y;
                        if (f.parity >= 0 && (x + fromTop) % 2 != f.parity) {
                            continue;
                        }
                        const std::string text =
                            core->squareToString(Point(x, y), true, true, in(f.format));
                        // On 10x10 under NumericAll the last square is written "100", but reading
                        // takes only two digits, so it reads like "10". That square is checked
                        // this way and is not counted.
                        if (text == "100") {
                            EXPECT_EQ(core->stringToSquare("10", in(f.format)),
                                      core->stringToSquare(text, in(f.format)))
                                << "100 reads as square 10";
                            continue;
                        }
                        EXPECT_EQ(Point(x, y), core->stringToSquare(text, in(f.format)))
                            << f.format.toString() << " " << text << " on " << layout.toString();
                        ++named;
                    }
                }
                // Expected count: on 8x8, 64 for all-square formats and 32 for one-colour formats;
                // on 10x10, 100 or 50, less the square lost to "100" under NumericAll, which gives
                // 99.
                const bool losesSquare100 = size == 10 && f.format == CoordinateFormat::NumericAll;
                EXPECT_EQ((f.parity < 0 ? size * size : size * size / 2) - (losesSquare100 ? 1 : 0),
                          named);
            }
        }
    }
}

// The chess core has a top-left origin, so Point(0,0) is "a8" when ranks count bottom up, "a1"
// when they count top down, and "1" when squares are numbered.
TEST(SquareNotationTest, KnownSquareTexts) {
    const base::GameCoreRefHandle handle = chessCore();
    const auto* chess = mxnCore<unsigned short>(handle);
    EXPECT_EQ("a8", chess->squareToString(Point(0, 0), true, true,
                                          in(CoordinateFormat::AlgebraicBottomUp)));
    EXPECT_EQ("a1", chess->squareToString(Point(0, 0), true, true,
                                          in(CoordinateFormat::AlgebraicTopDown)));
    EXPECT_EQ("1",
              chess->squareToString(Point(0, 0), true, true, in(CoordinateFormat::NumericAll)));
    const base::GameCoreRefHandle draughts = internationalDraughtsCore();
    const auto* international = mxnCore<unsigned short>(draughts);
    const MoveTextFormat numbered = draughts->getDefaultMoveTextFormat();
    // The international core's default format is NumericBlack on a bottom-left-origin board, so
    // square 1 lies in y=9 (the top row) and square 50 lies in y=0.
    EXPECT_EQ(Point(1, 9), international->stringToSquare("1", numbered))
        << "top row, second column";
    EXPECT_EQ(Point(8, 0), international->stringToSquare("50", numbered));
    // With a default MoveTextFormat, the top-left square (0,9) of the 10x10 board is written
    // algebraically as "a10".
    EXPECT_EQ("a10", international->squareToString(Point(0, 9), true, true, MoveTextFormat()));
}

TEST(SquareNotationTest, ReadingIgnoresTrailingCharactersAndTakesTwoDigits) {
    const base::GameCoreRefHandle handle = chessCore();
    const auto* chess = mxnCore<unsigned short>(handle);
    // Algebraic reading stops after the digits it needs, so the trailing 'x' is ignored.
    EXPECT_EQ(Point(4, 4), chess->stringToSquare("e4x", MoveTextFormat()));
    // Numeric reading takes at most two digits: "123" reads as 12, which on an 8-wide board is
    // index 11, i.e. x=3, y=1.
    EXPECT_EQ(Point(3, 1), chess->stringToSquare("123", in(CoordinateFormat::NumericAll)))
        << "square 12";
    EXPECT_EQ(Point(-1, 0), chess->stringToSquare("0", in(CoordinateFormat::NumericAll)))
        << "a square outside the board, left to the caller to reject";
}

TEST(SquareNotationTest, UnreadableTextsAreRefused) {
    const base::GameCoreRefHandle handle = chessCore();
    const auto* chess = mxnCore<unsigned short>(handle);
    // Every ArgumentException message below begins with this prefix.
    const std::string prefix = "MxnGameCore<T>::stringToSquare : ";
    struct Case {
        std::string text;
        CoordinateFormat format;
        std::string message;
    };
    const Case cases[] = {
        {"", CoordinateFormat::AlgebraicBottomUp, "string empty!"},
        {"5e", CoordinateFormat::AlgebraicBottomUp,
         "must be algebraic, but first character is not alpha/lower!"},
        {"E4", CoordinateFormat::AlgebraicBottomUp,
         "must be algebraic, but first character is not alpha/lower!"},
        {"e", CoordinateFormat::AlgebraicTopDown, "too few characters!"},
        {"ex", CoordinateFormat::AlgebraicBottomUp,
         "algebraic x coordinate not followed by digit!"},
        {"", CoordinateFormat::NumericBlack, "string empty!"},
        {"e4", CoordinateFormat::NumericAll, "must be numeric, but first character is not!"},
        {"12", CoordinateFormat::NumericAuto, "inconsistent numeric format!"},
    };
    // Each case must throw an ArgumentException whose text is the prefix followed by the case's
    // message; the text is streamed on failure to name the case.
    for (const Case& c : cases) {
        EXPECT_TRUE(throwsWithText<base::ArgumentException>(
            [&] { chess->stringToSquare(c.text, in(c.format)); }, prefix + c.message))
            << c.text;
    }
    // Default is not resolved to a concrete format here, so asking whether it is algebraic throws
    // an ApplicationException with a different prefix.
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { chess->stringToSquare("e4", in(CoordinateFormat::Default)); },
        "CoordinateFormat::isAlgebraic : cannot be determined!"));
}

}  // namespace
}  // namespace zanthmerlow::games::test
