/*
 * Checks EnPassantFile values bound to an International Chess core: how two values combine by
 * intersection and union, when they match, how they print as a FEN en passant field for each turn,
 * and when out-of-range values are refused. The table test and the single checks all build their
 * values through the fixture's file helper, so every value refers to the same core. The last test
 * shows that the logging level in force decides whether a setter validates its value.
 */
#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/LevelGuard.h"
#include "base/ThrowsWithText.h"
#include "games/EnPassantFile.h"
#include "games/InternationalChessCore.h"

namespace zanthmerlow::games {
namespace {

constexpr int IMPOSSIBLE = EnPassantFile::IMPOSSIBLE;
// Named ANY_FILE so it does not clash with the colour UNKNOWN, which is passed as a turn in the
// FEN test.
constexpr int ANY_FILE = EnPassantFile::UNKNOWN;
constexpr int NONE = EnPassantFile::NONE;

class EnPassantFileTest : public ::testing::Test {
protected:
    // Hands over the fixture's core by address, so a value made here is used only while the
    // fixture exists.
    EnPassantFile file(int value) const { return EnPassantFile(&core_, value); }

    InternationalChessCore core_;
};

struct CombineCase {
    int own;
    int other;
    int intersection;
    int united;
};

// Differing files intersect to IMPOSSIBLE and unite to ANY_FILE, as in the row {4, 5}. IMPOSSIBLE
// leaves the other value unchanged in a union and wins in an intersection. ANY_FILE leaves the
// other value unchanged in an intersection and wins in a union.
TEST_F(EnPassantFileTest, IntersectionAndUnionFollowThePossibilities) {
    const CombineCase cases[] = {
        {4, 4, 4, 4},
        {4, 5, IMPOSSIBLE, ANY_FILE},
        {NONE, 4, IMPOSSIBLE, ANY_FILE},
        {ANY_FILE, 4, 4, ANY_FILE},
        {4, ANY_FILE, 4, ANY_FILE},
        {IMPOSSIBLE, 4, IMPOSSIBLE, 4},
        {4, IMPOSSIBLE, IMPOSSIBLE, 4},
        {ANY_FILE, ANY_FILE, ANY_FILE, ANY_FILE},
    };
    for (const CombineCase& c : cases) {
        EXPECT_EQ((file(c.own) & file(c.other)).getValue(), c.intersection)
            << c.own << " & " << c.other;
        // The union goes through |= on a copy, while the intersection above goes through the
        // binary &.
        EnPassantFile united = file(c.own);
        united |= file(c.other);
        EXPECT_EQ(united.getValue(), c.united) << c.own << " | " << c.other;
    }
}

TEST_F(EnPassantFileTest, MatchingNeedsAPossibleValueOnBothSides) {
    EXPECT_TRUE(file(4).matches(file(4)));
    // ANY_FILE matches even NONE, but IMPOSSIBLE matches nothing, not even ANY_FILE.
    EXPECT_TRUE(file(ANY_FILE).matches(file(NONE)));
    EXPECT_FALSE(file(4).matches(file(NONE)));
    EXPECT_FALSE(file(IMPOSSIBLE).matches(file(ANY_FILE)));
}

TEST_F(EnPassantFileTest, FenCodeDependsOnTheTurn) {
    // File 4 is the e-file. With White to move the capture square is on rank 6, and with Black to
    // move it is on rank 3.
    EXPECT_EQ(file(4).toFenCode(WHITE), "e6");
    EXPECT_EQ(file(4).toFenCode(BLACK), "e3");
    EXPECT_EQ(file(4).toFenCode(NEUTRAL), "-");
    EXPECT_EQ(file(4).toFenCode(UNKNOWN), "?");
    EXPECT_EQ(file(NONE).toFenCode(WHITE), "-");
    EXPECT_EQ(file(ANY_FILE).toFenCode(WHITE), "?");
    EXPECT_EQ(file(IMPOSSIBLE).toFenCode(WHITE), "!");
}

// The constructor validates its value, and the whole message text, value included, must match.
TEST_F(EnPassantFileTest, ValuesOutsideTheBoardAreRefused) {
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { file(-4); }, "EnPassantFile::validateConsistency() : value_ too low! Value is -4"));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { file(8); }, "EnPassantFile::validateConsistency() : value_ too large! Value is 8"));
}

TEST_F(EnPassantFileTest, SettersCheckOnlyWhenLogging) {
    EnPassantFile value = file(NONE);
    {
        // At level 0 the out-of-range 9 is stored unchecked. Under level 1 the same call throws.
        base::LevelGuard level(0);
        value.setFile(9);
        EXPECT_EQ(value.getValue(), 9);
    }
    base::LevelGuard level(1);
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { value.setFile(9); },
        "EnPassantFile::validateConsistency() : value_ too large! Value is 9"));
}

}  // namespace
}  // namespace zanthmerlow::games
