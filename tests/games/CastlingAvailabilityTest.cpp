/*
 * Tests of castling availability for an 8-column board. It is kept per side and per rook column as
 * one of unknown, allowed, not allowed or impossible. A fixture supplies a standard chess core and
 * a Chess960 core, and the core passed in decides how the FEN castling field is written. The tests
 * cover that field, resolving unknown entries, entry-by-entry union and intersection, and the
 * argument checks.
 */
#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/ThrowsWithText.h"
#include "games/CastlingAvailability.h"
#include "games/Chess960Core.h"
#include "games/InternationalChessCore.h"

namespace zanthmerlow::games {
namespace {

using base::ArgumentException;
using base::Point;
using Castling = FixCastlingAvailability<8>;

// An invalid point passed where a king position is asked for, to show which outputs ignore the
// kings.
const Point NO_KING = base::INVALID_POINT;

class CastlingAvailabilityTest : public ::testing::Test {
protected:
    InternationalChessCore chess_;
    Chess960Core chess960_;
};

// A new value leaves every entry unknown, which counts as ambiguous, and the FEN field still lists
// all four rights.
TEST_F(CastlingAvailabilityTest, NewAvailabilityIsUnknownEverywhereAndWritesAllLetters) {
    const Castling castling(&chess_);
    EXPECT_EQ(castling.mayCastle(WHITE, 3), CastlingAvailability::UNKNOWN);
    EXPECT_TRUE(castling.isAmbiguous());
    EXPECT_FALSE(castling.isDetermined());
    EXPECT_EQ(castling.toFenCode(Point(4, 7), Point(4, 0)), "KQkq");
}

// Disallowing all of one side removes its letters; with both sides disallowed, the field is a
// single dash.
TEST_F(CastlingAvailabilityTest, FenFieldIsADashWhenNothingIsAllowed) {
    Castling castling(&chess_);
    castling.disallowAllCastlings(WHITE);
    EXPECT_EQ(castling.toFenCode(Point(4, 7), Point(4, 0)), "kq");
    castling.disallowAllCastlings(BLACK);
    EXPECT_TRUE(castling.isNoneAllowed());
    EXPECT_EQ(castling.toFenCode(Point(4, 7), Point(4, 0)), "-");
}

// Hosts that merge blanks would read an empty field as a missing one.
TEST_F(CastlingAvailabilityTest, FenFieldIsADashWhenOnlyMiddleColumnsAreOpen) {
    Castling castling(&chess_);
    castling.disallowAllCastlings(WHITE);
    castling.disallowAllCastlings(BLACK);
    // Allowing column 3 makes isNoneAllowed false, yet the standard field reads only the corner
    // columns, so it still prints a dash.
    castling.allowCastle(WHITE, 3);
    EXPECT_FALSE(castling.isNoneAllowed());
    EXPECT_EQ(castling.toFenCode(Point(4, 7), Point(4, 0)), "-");
}

// Standard chess writes Q for white column 0 and k for black column 7, even with no king
// positions, and ignores black's open column 2.
TEST_F(CastlingAvailabilityTest, StandardFieldLooksAtTheCornerColumnsOnly) {
    Castling castling(&chess_);
    castling.disallowAllCastlings(WHITE);
    castling.disallowAllCastlings(BLACK);
    castling.allowCastle(WHITE, 0);
    castling.allowCastle(BLACK, 7);
    castling.allowCastle(BLACK, 2);
    EXPECT_EQ(castling.toFenCode(NO_KING, NO_KING), "Qk");
}

// Chess960 writes each allowed column as a file letter, upper case for white and lower case for
// black. White 0 and 7 give A and H, and black 2 and 6 give c and g.
TEST_F(CastlingAvailabilityTest, Chess960FieldNamesTheFirstColumnOnEachWing) {
    Castling castling(&chess960_);
    castling.disallowAllCastlings(WHITE);
    castling.disallowAllCastlings(BLACK);
    castling.allowCastle(WHITE, 0);
    castling.allowCastle(WHITE, 7);
    castling.allowCastle(BLACK, 2);
    castling.allowCastle(BLACK, 6);
    EXPECT_EQ(castling.toFenCode(Point(1, 7), Point(5, 0)), "AHcg");
    // A king off its home row contributes nothing.
    EXPECT_EQ(castling.toFenCode(Point(1, 6), Point(5, 0)), "cg");
    // With no king positions, no letter is written at all.
    EXPECT_EQ(castling.toFenCode(NO_KING, NO_KING), "-");
}

// Only UNKNOWN entries become ALLOWED. The explicit NOT_ALLOWED on black column 7 stays, and the
// value becomes determined.
TEST_F(CastlingAvailabilityTest, EliminatingAmbiguitiesAllowsUnknownEntriesOnly) {
    Castling castling(&chess_);
    castling.disallowCastle(BLACK, 7);
    castling.eliminateAmbiguities();
    EXPECT_EQ(castling.mayCastle(WHITE, 7), CastlingAvailability::ALLOWED);
    EXPECT_EQ(castling.mayCastle(BLACK, 7), CastlingAvailability::NOT_ALLOWED);
    EXPECT_TRUE(castling.isDetermined());
}

// The union of ALLOWED and NOT_ALLOWED is UNKNOWN, which still matches the allowed value. Their
// intersection is IMPOSSIBLE, which makes the whole value impossible and not ambiguous.
TEST_F(CastlingAvailabilityTest, IntersectionAndUnionWorkEntryByEntry) {
    Castling allowed(&chess_);
    allowed.allowCastle(WHITE, 0);
    Castling disallowed(&chess_);
    disallowed.disallowCastle(WHITE, 0);

    Castling united = allowed;
    united |= disallowed;
    EXPECT_EQ(united.mayCastle(WHITE, 0), CastlingAvailability::UNKNOWN);
    EXPECT_TRUE(united.matches(allowed));

    EXPECT_FALSE(allowed.matches(disallowed));
    allowed &= disallowed;
    EXPECT_EQ(allowed.mayCastle(WHITE, 0), CastlingAvailability::IMPOSSIBLE);
    EXPECT_FALSE(allowed.isPossible());
    EXPECT_FALSE(allowed.isAmbiguous());
    EXPECT_NE(allowed, disallowed);
}

// Only entries that are NOT_ALLOWED in the other value are copied. The other value's UNKNOWN
// entries leave white column 0 ALLOWED and black column 7 UNKNOWN.
TEST_F(CastlingAvailabilityTest, DisallowWhereDisallowedKeepsTheOtherEntries) {
    Castling castling(&chess_);
    castling.allowCastle(WHITE, 0);
    castling.allowCastle(WHITE, 7);
    Castling other(&chess_);
    other.disallowCastle(WHITE, 7);
    castling.disallowWhereDisallowed(other);
    EXPECT_EQ(castling.mayCastle(WHITE, 0), CastlingAvailability::ALLOWED);
    EXPECT_EQ(castling.mayCastle(WHITE, 7), CastlingAvailability::NOT_ALLOWED);
    EXPECT_EQ(castling.mayCastle(BLACK, 7), CastlingAvailability::UNKNOWN);
}

// Sides such as 6, 7 or NEUTRAL, and columns outside 0 to 7 such as 8 or -1, are refused. Each
// message starts with the name of the operation.
TEST_F(CastlingAvailabilityTest, NamedOperationsRefuseBadSidesAndColumns) {
    Castling castling(&chess_);
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { castling.mayCastle(6, 0); },
                                                  "mayCastle: Invalid side!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { castling.mayCastle(WHITE, 8); },
                                                  "mayCastle: Invalid column!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { castling.allowCastle(NEUTRAL, 0); },
                                                  "allowCastle: Invalid side!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { castling.disallowCastle(BLACK, -1); },
                                                  "disallowCastle: Invalid column!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { castling.disallowAllCastlings(7); },
                                                  "disallowAllCastlings: Invalid side!"));
}

// The template width 10 must equal the core's 8 columns, so construction throws.
TEST_F(CastlingAvailabilityTest, RefusesACoreOfAnotherWidth) {
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { FixCastlingAvailability<10> castling(&chess_); },
        "FixCastlingAvailability constructor : layout mismatch!"));
}

}  // namespace
}  // namespace zanthmerlow::games
