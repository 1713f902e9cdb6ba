/*
 * Tests DraughtsPieceSet, which is built from two flags and answers lookups by sensor code,
 * display character and id. makeSet maps each Table to one flag pair. A parameterised test then
 * feeds every table a list of sensor codes, and expects either a piece name and id or a refusal.
 * The plain tests check display characters and per-piece attributes on all three sets. They also
 * check the refused flag pair, mask and magic-piece queries, and the border glyphs for font
 * diagrams. The ids seen here are single bits that combine: Empty 1, Inaccessible 2, white man 4,
 * white king 8, black man 16, black king 32, White Win 256, Black Win 512 and Draw 1024.
 */
#include "games/DraughtsPieceSet.h"

#include <string>

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "support/TestNames.h"

namespace zanthmerlow::games {
namespace {

// Selects which flag pair makeSet passes to the constructor; the names also prefix the generated
// test names.
enum class Table { TEN_BY_TEN, EIGHT_BY_EIGHT, TURKISH };

// The default branch covers TURKISH, so a new enumerator would silently be named "Turkish" here.
std::string tableName(Table table) {
    switch (table) {
        case Table::TEN_BY_TEN:
            return "TenByTen";
        case Table::EIGHT_BY_EIGHT:
            return "EightByEight";
        default:
            return "Turkish";
    }
}

// Three of the four flag pairs are built here; the fourth, (true, false), is the one the
// constructor refuses in TenByTenWithoutInaccessibleSquaresIsRefused.
DraughtsPieceSet makeSet(Table table) {
    switch (table) {
        case Table::TEN_BY_TEN:
            return DraughtsPieceSet(true, true);
        case Table::EIGHT_BY_EIGHT:
            return DraughtsPieceSet(false, true);
        default:
            return DraughtsPieceSet(false, false);
    }
}

// One row of the sensor-code table: the code a board reports on one table, and the piece it must
// map to.
struct SensorCase {
    Table table;
    int code;
    const char* name;  // nullptr: refused
    // Expected getId() of the piece; ignored, and set to 0, when name is nullptr.
    unsigned short id;
};

class DraughtsSensorCodeTest : public ::testing::TestWithParam<SensorCase> {};

// Each table maps its own sensor codes to the shared ids, even where the names differ ("White
// Stone" against "White Man").
TEST_P(DraughtsSensorCodeTest, ReadsTheBoardsChessCodes) {
    const SensorCase& c = GetParam();
    const DraughtsPieceSet set = makeSet(c.table);
    // Refused codes must throw ArgumentException with exactly this text.
    if (c.name == nullptr) {
        try {
            set.getPieceBySensorCode(c.code);
            // FAIL() returns from the test body rather than throwing, so the catch below never
            // sees it; it only reports a code that was wrongly accepted.
            FAIL() << c.code;
        } catch (const base::ArgumentException& e) {
            EXPECT_STREQ(e.what(),
                         "PieceSet<T>::getPieceBySensorCode: No physical piece found with the "
                         "requested sensorCode!");
        }
        // Without this return the lookup below would run again for a refused code and throw out of
        // the test.
        return;
    }
    const PieceInfo<unsigned short> piece = set.getPieceBySensorCode(c.code);
    EXPECT_EQ(piece.getName(), c.name);
    EXPECT_EQ(piece.getId(), c.id);
}

// Short aliases keep the case list below one line per pair.
constexpr Table TEN = Table::TEN_BY_TEN;
constexpr Table EIGHT = Table::EIGHT_BY_EIGHT;
constexpr Table TURKISH = Table::TURKISH;

// Nonempty 1852 is the OR of every piece and result bit (4+8+16+32+256+512+1024), and Unknown 1853
// adds Empty's 1. Unmapped codes are refused on the 10x10 table (3, 13, -2), while the 8x8 and
// Turkish tables return Unknown for some (1, 5, 12 / 3, 10). Turkish has no inaccessible squares,
// so -1 is refused there. Several Turkish codes share one king id.
INSTANTIATE_TEST_SUITE_P(
    Tables, DraughtsSensorCodeTest,
    ::testing::Values(
        SensorCase{TEN, -1, "Inaccessible", 2}, SensorCase{TEN, 0, "Empty", 1},
        SensorCase{TEN, 1, "White Stone", 4}, SensorCase{TEN, 7, "White Crown", 8},
        SensorCase{TEN, 4, "Black Stone", 16}, SensorCase{TEN, 10, "Black Crown", 32},
        SensorCase{TEN, -3, "Nonempty", 1852}, SensorCase{TEN, 3, nullptr, 0},
        SensorCase{TEN, 13, nullptr, 0}, SensorCase{TEN, -2, nullptr, 0},
        SensorCase{EIGHT, -1, "Inaccessible", 2}, SensorCase{EIGHT, 3, "White Stone", 4},
        SensorCase{EIGHT, 9, "White Crown", 8}, SensorCase{EIGHT, 2, "Black Stone", 16},
        SensorCase{EIGHT, 8, "Black Crown", 32}, SensorCase{EIGHT, 1, "Unknown", 1853},
        SensorCase{EIGHT, 5, "Unknown", 1853}, SensorCase{EIGHT, 12, "Unknown", 1853},
        SensorCase{EIGHT, 13, "Draw", 1024}, SensorCase{EIGHT, 14, "White Win", 256},
        SensorCase{EIGHT, 15, "Black Win", 512}, SensorCase{EIGHT, -3, "Nonempty", 1852},
        SensorCase{TURKISH, 0, "Empty", 1}, SensorCase{TURKISH, 1, "White Man", 4},
        SensorCase{TURKISH, 5, "White King", 8}, SensorCase{TURKISH, 6, "White King", 8},
        SensorCase{TURKISH, 2, "White King", 8}, SensorCase{TURKISH, 7, "Black Man", 16},
        SensorCase{TURKISH, 11, "Black King", 32}, SensorCase{TURKISH, 12, "Black King", 32},
        SensorCase{TURKISH, 8, "Black King", 32}, SensorCase{TURKISH, 3, "Unknown", 1853},
        SensorCase{TURKISH, 10, "Unknown", 1853}, SensorCase{TURKISH, 13, "Draw", 1024},
        SensorCase{TURKISH, -1, nullptr, 0}, SensorCase{TURKISH, -3, "Nonempty", 1852}),
    [](const ::testing::TestParamInfo<SensorCase>& info) {
        // Each table lists each code only once, so table plus code tells the cases apart in the
        // generated names.
        return tableName(info.param.table) + "_Code" + testsupport::numberName(info.param.code);
    });

// Display characters, the generic ids and the Empty/Unknown answers must be the same on all three
// sets.
TEST(DraughtsPieceSetTest, PiecesOfEveryTable) {
    for (Table table : {TEN, EIGHT, TURKISH}) {
        const DraughtsPieceSet set = makeSet(table);
        // The position texts read these characters.
        EXPECT_EQ(set.getPieceByDisplayChar('M').getId(), DraughtsPieceSet::WHITE_MAN);
        EXPECT_EQ(set.getPieceByDisplayChar('K').getId(), DraughtsPieceSet::WHITE_KING);
        EXPECT_EQ(set.getPieceByDisplayChar('m').getId(), DraughtsPieceSet::BLACK_MAN);
        EXPECT_EQ(set.getPieceByDisplayChar('k').getId(), DraughtsPieceSet::BLACK_KING);
        EXPECT_EQ(set.getPieceByDisplayChar('.').getId(), DraughtsPieceSet::EMPTY);
        // A king reports both isCrown and isPawn; color 2 matches the color getMagicPieceColor
        // gives Black Win below.
        const PieceInfo<unsigned short>& king = set.getPiece(DraughtsPieceSet::BLACK_KING);
        EXPECT_TRUE(king.isCrown());
        EXPECT_TRUE(king.isPawn());
        EXPECT_EQ(king.getColor(), 2);
        EXPECT_EQ(king.getLightGlyph(), u'b');
        EXPECT_EQ(king.getDarkGlyph(), u'a');
        // PRISONER is a known piece with no sensor code, unlike the pieces read from a board.
        const PieceInfo<unsigned short>& prisoner = set.getPiece(DraughtsPieceSet::PRISONER);
        EXPECT_EQ(prisoner.getName(), "Prisoner");
        EXPECT_FALSE(prisoner.hasSensorCode());
        EXPECT_EQ(set.getPiece(DraughtsPieceSet::UNKNOWN).getDisplayChar(), '?');
        // These match the Empty id 1 and the Unknown id 1853 from the sensor table.
        EXPECT_EQ(set.getEmptyPiece(), 1);
        EXPECT_EQ(set.getUnknownPiece(), 1853);
    }
    const DraughtsPieceSet ten = makeSet(TEN);
    const DraughtsPieceSet eight = makeSet(EIGHT);
    // Only the 10x10 set is checked for the space character as Inaccessible.
    EXPECT_EQ(ten.getPieceByDisplayChar(' ').getName(), "Inaccessible");
    // Results cannot be put on the 10x10 board.
    EXPECT_EQ(ten.getPiece(DraughtsPieceSet::WHITE_WIN).getName(), "Unknown");
    // Result pieces exist on the 8x8 set; the glyph values are compared as plain numbers.
    const PieceInfo<unsigned short>& draw = eight.getPiece(DraughtsPieceSet::DRAW);
    EXPECT_EQ(draw.getDisplayChar(), 'x');
    EXPECT_TRUE(draw.isUppercase());
    EXPECT_EQ(draw.getLightGlyph(), 194);
    EXPECT_EQ(draw.getDarkGlyph(), 226);
    // The Turkish set has no inaccessible squares, so asking for INACCESSIBLE yields the Unknown
    // entry rather than an error.
    EXPECT_EQ(makeSet(TURKISH).getPiece(DraughtsPieceSet::INACCESSIBLE).getName(), "Unknown");
}

// The flag pair that makeSet never uses must be refused at construction.
TEST(DraughtsPieceSetTest, TenByTenWithoutInaccessibleSquaresIsRefused) {
    try {
        // The temporary is built only for its constructor's throw.
        DraughtsPieceSet(true, false);
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "DraughtsPieceSet constructor: invalid parameter combination!");
    }
}

// Uses the 8x8 set. Combined ids and 0 count as valid masks, while PRISONER and INACCESSIBLE alone
// do not, even though this set reads -1 as Inaccessible.
TEST(DraughtsPieceSetTest, MaskQueries) {
    const DraughtsPieceSet set(false, true);
    EXPECT_TRUE(set.isValidMask(DraughtsPieceSet::NONEMPTY));
    EXPECT_TRUE(set.isValidMask(DraughtsPieceSet::UNKNOWN));
    EXPECT_TRUE(set.isValidMask(0));
    EXPECT_FALSE(set.isValidMask(DraughtsPieceSet::PRISONER));
    EXPECT_FALSE(set.isValidMask(DraughtsPieceSet::INACCESSIBLE));
    EXPECT_FALSE(set.isValidMask(0x80));
    EXPECT_FALSE(set.isValidMask(0x800F));
    // The full UNKNOWN mask counts 5, and WHITE_WIN counts 0 although this set reads code 14 as
    // White Win.
    EXPECT_EQ(set.countPieces(DraughtsPieceSet::UNKNOWN), 5);
    EXPECT_EQ(set.countPieces(DraughtsPieceSet::WHITE_WIN), 0);
}

// Each result piece has a color: white win 4, black win 2, draw 1. Only a single result id is
// magic; an OR of two results is not.
TEST(DraughtsPieceSetTest, MagicPieces) {
    const DraughtsPieceSet set(false, true);
    EXPECT_EQ(set.getMagicPieceColor(DraughtsPieceSet::WHITE_WIN), 4);
    EXPECT_EQ(set.getMagicPieceColor(DraughtsPieceSet::BLACK_WIN), 2);
    EXPECT_EQ(set.getMagicPieceColor(DraughtsPieceSet::DRAW), 1);
    EXPECT_TRUE(set.isMagicPiece(1024));
    EXPECT_FALSE(set.isMagicPiece(1024 | 256));
    EXPECT_FALSE(set.isMagicPiece(DraughtsPieceSet::WHITE_KING));
    try {
        // Asking for the color of a non-magic piece throws instead of returning a default.
        set.getMagicPieceColor(DraughtsPieceSet::WHITE_MAN);
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "DraughtsPieceSet::getMagicPieceColor : is not a magic piece!");
    }
}

// Each of the nine unit directions maps to one glyph, and the centre (0, 0) maps to a space.
TEST(DraughtsPieceSetTest, BorderGlyphsAreTheSameForBothWidths) {
    const DraughtsPieceSet set(true, true);
    const struct {
        int dx;
        int dy;
        char16_t glyph;
    } cases[] = {
        {-1, 1, u'5'}, {0, 1, u'1'},   {1, 1, u'6'},  {-1, 0, u'4'}, {0, 0, u' '},
        {1, 0, u'3'},  {-1, -1, u'7'}, {0, -1, u'2'}, {1, -1, u'8'},
    };
    // Widths 1 and 2 must give the same glyph table.
    for (int width : {1, 2}) {
        for (const auto& c : cases) {
            EXPECT_EQ(set.getFontBorderChar(base::Point(c.dx, c.dy),
                                            base::FontDiagramSettings(width, false)),
                      c.glyph)
                << c.dx << "," << c.dy;
        }
    }
}

// Width 0, a direction outside the unit square, and width 3 are each refused with their own
// message.
TEST(DraughtsPieceSetTest, BorderGlyphRefusals) {
    const DraughtsPieceSet set(true, true);
    const struct {
        int width;
        base::Point direction;
        const char* error;
    } cases[] = {
        {0, base::Point(0, 1), "DraughtsPieceSet::getFontBorderChar : no border requested!"},
        {1, base::Point(2, 0), "DraughtsPieceSet::getFontBorderChar : invalid direction!"},
        {3, base::Point(0, 1), "DraughtsPieceSet::getFontBorderChar : invalid border width!"},
    };
    for (const auto& c : cases) {
        try {
            set.getFontBorderChar(c.direction, base::FontDiagramSettings(c.width, true));
            // ADD_FAILURE is non-fatal, so the loop goes on to the next case after a missing
            // throw.
            ADD_FAILURE() << c.error;
        } catch (const base::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::games
