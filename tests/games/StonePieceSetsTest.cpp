/*
 * Checks the Go and reversi piece sets: lookups by sensor code, display character and id, the
 * colour mapping of getStone with its exception text, and mask validity. The expected colours use
 * 4 for White and 2 for Black, the same values as WHITE and BLACK in TestGames.
 */
#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "games/GoPieceSet.h"
#include "games/ReversiPieceSet.h"

namespace zanthmerlow::games {
namespace {

TEST(GoPieceSetTest, StonesAndLookups) {
    const GoPieceSet set;
    EXPECT_EQ(set.getPieceBySensorCode(0).getName(), "Empty");
    EXPECT_EQ(set.getPieceBySensorCode(1).getName(), "X (White)");
    EXPECT_EQ(set.getPieceBySensorCode(4).getName(), "O (Black)");
    // Code 7 is not a Go sensor code, so the lookup throws.
    EXPECT_THROW(set.getPieceBySensorCode(7), base::ArgumentException);
    EXPECT_EQ(set.getPieceByDisplayChar('X').getColor(), 4);
    EXPECT_EQ(set.getPieceByDisplayChar('O').getColor(), 2);
    EXPECT_TRUE(set.getPiece(GoPieceSet::WHITE_STONE).isPawn());
    EXPECT_EQ(set.getPiece(6).getName(), "Unknown");
    EXPECT_EQ(set.getStone(4), GoPieceSet::WHITE_STONE);
    EXPECT_EQ(set.getStone(2), GoPieceSet::BLACK_STONE);
    // A try block is used instead of EXPECT_THROW so that the message text can be compared too;
    // FAIL only runs when no exception is thrown.
    try {
        set.getStone(1);
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "GoPieceSet::getStone(color): invalid color!");
    }
    EXPECT_TRUE(set.isValidMask(7));
    EXPECT_FALSE(set.isValidMask(8));
    EXPECT_EQ(set.countPieces(7), 3);
    EXPECT_FALSE(set.isMagicPiece(GoPieceSet::WHITE_STONE));
}

TEST(ReversiPieceSetTest, ScannedDiscsAreOfOpenColour) {
    const ReversiPieceSet set;
    // Sensor codes 1 and 7 both map to the one disc of open colour, WHITE_OR_BLACK.
    for (int code : {1, 7}) {
        const PieceInfo<unsigned char> disc = set.getPieceBySensorCode(code);
        EXPECT_EQ(disc.getName(), "White or Black") << code;
        EXPECT_EQ(disc.getId(), ReversiPieceSet::WHITE_OR_BLACK);
    }
    EXPECT_EQ(set.getPieceBySensorCode(0).getName(), "Empty");
    EXPECT_THROW(set.getPieceBySensorCode(4), base::ArgumentException);
    // The coloured discs are no physical pieces: texts cannot name them.
    EXPECT_THROW(set.getPieceByDisplayChar('W'), base::ArgumentException);
    EXPECT_EQ(set.getPiece(ReversiPieceSet::WHITE).getColor(), 4);
    EXPECT_EQ(set.getPiece(ReversiPieceSet::BLACK).getColor(), 2);
    EXPECT_EQ(set.getPiece(10).getName(), "White or Black");
    // getStone maps 1 to 6, 2 to 4 and 4 to 2, and refuses 7.
    EXPECT_EQ(set.getStone(1), 6);
    EXPECT_EQ(set.getStone(2), 4);
    EXPECT_EQ(set.getStone(4), 2);
    try {
        set.getStone(7);
        FAIL();
    } catch (const base::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "ReversiPieceSet::getStone(color): Invalid color!");
    }
    EXPECT_FALSE(set.isValidMask(10));
    EXPECT_TRUE(set.isValidMask(6));
}

}  // namespace
}  // namespace zanthmerlow::games
