/*
 * Checks the fixed ChessPieceSet table entry by entry: name, colour, display character, sensor
 * code, flags and glyphs. It then covers mask queries, the three result pieces, the per-colour id
 * helpers and the border characters with their error cases. Each real piece id is a single bit, so
 * a mask can stand for several possible pieces, and 65535 has all 16 bits set.
 */
#include "games/ChessPieceSet.h"

#include <gtest/gtest.h>

#include "base/ApplicationException.h"

namespace zanthmerlow::games {
namespace {

// One expected row per table entry; the glyph columns are ints so they can hold values beyond
// plain characters.
struct ChessRow {
    unsigned short id;
    int color;
    char displayChar;
    const char* name;
    int sensorCode;  // NO_SENSOR_CODE: none
    bool pawn;
    bool uppercase;
    int lightGlyph;
    int darkGlyph;
};

// White pieces have colour 4, black pieces 2, the three result pieces 1, and the Unknown and
// Nonempty masks 7.
const ChessRow CHESS_TABLE[] = {
    {0, 1, '!', "Impossible", NO_SENSOR_CODE, false, false, 'X', 'x'},
    {1, 1, '.', "Empty", 0, false, false, '*', '+'},
    {2, 4, 'P', "White Pawn", 1, true, false, 'p', 'P'},
    {16, 4, 'R', "White Rook", 2, false, false, 'r', 'R'},
    {4, 4, 'N', "White Knight", 3, false, false, 'n', 'N'},
    {8, 4, 'B', "White Bishop", 4, false, false, 'b', 'B'},
    {32, 4, 'Q', "White Queen", 6, false, false, 'q', 'Q'},
    {64, 4, 'K', "White King", 5, false, false, 'k', 'K'},
    {128, 2, 'p', "Black Pawn", 7, true, false, 'o', 'O'},
    {1024, 2, 'r', "Black Rook", 8, false, false, 't', 'T'},
    {256, 2, 'n', "Black Knight", 9, false, false, 'm', 'M'},
    {512, 2, 'b', "Black Bishop", 10, false, false, 'v', 'V'},
    {4096, 2, 'k', "Black King", 11, false, false, 'l', 'L'},
    {2048, 2, 'q', "Black Queen", 12, false, false, 'w', 'W'},
    {32768, 1, 'x', "Draw", 13, false, true, 194, 226},
    {8192, 1, 'y', "White Win", 14, false, true, 192, 224},
    {16384, 1, 'z', "Black Win", 15, false, true, 193, 225},
    {65535, 7, '?', "Unknown", NO_SENSOR_CODE, false, false, 'x', 'X'},
    {65534, 7, '*', "Nonempty", -3, false, false, '.', ':'},
};

TEST(ChessPieceSetTest, EveryEntryOfTheTable) {
    const ChessPieceSet set;
    for (const ChessRow& row : CHESS_TABLE) {
        const PieceInfo<unsigned short>& piece = set.getPiece(row.id);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(piece.getId(), row.id);
        EXPECT_EQ(piece.getName(), row.name);
        EXPECT_EQ(piece.getColor(), row.color);
        EXPECT_EQ(piece.getDisplayChar(), row.displayChar);
        EXPECT_EQ(piece.hasSensorCode(), row.sensorCode != NO_SENSOR_CODE);
        EXPECT_EQ(piece.isPawn(), row.pawn);
        EXPECT_EQ(piece.isUppercase(), row.uppercase);
        EXPECT_EQ(piece.getLightGlyph(), row.lightGlyph);
        EXPECT_EQ(piece.getDarkGlyph(), row.darkGlyph);
        EXPECT_FALSE(piece.hasAlias());
        EXPECT_FALSE(piece.isCrown());
        // Lookups by sensor code and display character are checked only for rows with a code,
        // which leaves out Impossible and Unknown.
        if (row.sensorCode != NO_SENSOR_CODE) {
            EXPECT_EQ(set.getPieceBySensorCode(row.sensorCode).getId(), row.id);
            EXPECT_EQ(set.getPieceByDisplayChar(row.displayChar).getId(), row.id);
        }
    }
}

TEST(ChessPieceSetTest, MaskQueries) {
    const ChessPieceSet set;
    EXPECT_EQ(set.getEmptyPiece(), 1);
    EXPECT_EQ(set.getUnknownPiece(), 65535);
    // Any white piece but a pawn.
    EXPECT_EQ(set.countPieces(124), 5);
    // 124 is 4 + 8 + 16 + 32 + 64, five bits, so countPieces gives 5 and getPiece returns an entry
    // shown as ? rather than a single piece.
    EXPECT_EQ(set.getPiece(124).getDisplayChar(), '?');
    EXPECT_EQ(set.countPieces(65535), 16);
    // A mask of 0, with no possible piece, still counts as valid.
    EXPECT_TRUE(set.isValidMask(0));
    EXPECT_TRUE(set.isValidMask(65535));
}

TEST(ChessPieceSetTest, MagicPieces) {
    const ChessPieceSet set;
    EXPECT_EQ(set.getMagicPieceColor(ChessPieceSet::WHITE_WIN), 4);
    EXPECT_EQ(set.getMagicPieceColor(ChessPieceSet::BLACK_WIN), 2);
    EXPECT_EQ(set.getMagicPieceColor(ChessPieceSet::DRAW), 1);
    for (const ChessRow& row : CHESS_TABLE) {
        // Only the three result entries, Draw, White Win and Black Win, are magic.
        const bool magic = row.id == 8192 || row.id == 16384 || row.id == 32768;
        EXPECT_EQ(set.isMagicPiece(row.id), magic) << row.name;
    }
    // try with FAIL checks the exception's message directly instead of going through
    // throwsWithText.
    try {
        set.getMagicPieceColor(ChessPieceSet::WHITE_KING);
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "ChessPieceSet::getMagicPieceColor : is not a magic piece!");
    }
}

TEST(ChessPieceSetTest, IdsByColour) {
    EXPECT_EQ(ChessPieceSet::pawn(4), 2);
    EXPECT_EQ(ChessPieceSet::pawn(2), 128);
    EXPECT_EQ(ChessPieceSet::knight(4), 4);
    EXPECT_EQ(ChessPieceSet::knight(1), 256);
    EXPECT_EQ(ChessPieceSet::bishop(2), 512);
    EXPECT_EQ(ChessPieceSet::rook(4), 16);
    EXPECT_EQ(ChessPieceSet::queen(2), 2048);
    EXPECT_EQ(ChessPieceSet::king(4), 64);
    EXPECT_EQ(ChessPieceSet::king(2), 4096);
    // 126 is the sum of the white ids 2 through 64, and 8064 the sum of the black ids 128 through
    // 4096.
    EXPECT_EQ(ChessPieceSet::allPieces(4), 126);
    EXPECT_EQ(ChessPieceSet::allPieces(2), 8064);
}

TEST(ChessPieceSetTest, BorderGlyphs) {
    const ChessPieceSet set;
    // Each case gives a border width, a direction dx, dy within -1 to 1, and the expected
    // character; direction 0, 0 gives a space at both widths.
    const struct {
        int width;
        int dx;
        int dy;
        char16_t glyph;
    } cases[] = {
        {1, -1, -1, u'1'}, {1, 0, -1, u'2'}, {1, 1, -1, u'3'}, {1, -1, 0, u'4'}, {1, 0, 0, u' '},
        {1, 1, 0, u'5'},   {1, -1, 1, u'7'}, {1, 0, 1, u'8'},  {1, 1, 1, u'9'},  {2, -1, -1, u'!'},
        {2, 0, -1, u'"'},  {2, 1, -1, u'#'}, {2, -1, 0, u'$'}, {2, 0, 0, u' '},  {2, 1, 0, u'%'},
        {2, -1, 1, u'/'},  {2, 0, 1, u'('},  {2, 1, 1, u')'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set.getFontBorderChar(base::Point(c.dx, c.dy),
                                        base::FontDiagramSettings(c.width, true)),
                  c.glyph)
            << c.width << " " << c.dx << "," << c.dy;
    }
}

// Width 0, a step of 2 on either axis, and width 3 are each refused with their own message; only
// widths 1 and 2 with unit directions pass.
TEST(ChessPieceSetTest, BorderGlyphRefusals) {
    const ChessPieceSet set;
    const struct {
        int width;
        base::Point direction;
        const char* error;
    } cases[] = {
        {0, base::Point(0, 1), "ChessPieceSet::getFontBorderChar : no border requested!"},
        {1, base::Point(2, 0), "ChessPieceSet::getFontBorderChar : invalid direction!"},
        {1, base::Point(0, -2), "ChessPieceSet::getFontBorderChar : invalid direction!"},
        {3, base::Point(0, 1), "ChessPieceSet::getFontBorderChar : invalid border width!"},
    };
    for (const auto& c : cases) {
        try {
            set.getFontBorderChar(c.direction, base::FontDiagramSettings(c.width, false));
            // ADD_FAILURE instead of FAIL, so a missing exception is reported and the loop still
            // tries the next case.
            ADD_FAILURE() << c.error;
        } catch (const base::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::games
