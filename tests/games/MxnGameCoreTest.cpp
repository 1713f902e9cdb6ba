/*
 * Checks MxnGameCore mostly through a StandInCore of unsigned short with a chess piece set. It
 * covers the description and layout, construction and destruction log records that appear only at
 * log level 6, piece character translation, and the text of a square. chessLikeCore builds the
 * core, and formatWith builds a MoveTextFormat that differs only by coordinate format. The
 * parameterized suite feeds squareToString a table of cases, and the last test covers the
 * refusals: numeric formats on odd-sized boards, and ranks without a top-left or bottom-left
 * origin.
 */
#include "games/MxnGameCore.h"

#include <gtest/gtest.h>

#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "games/ChessPieceSet.h"
#include "games/ReversiPieceSet.h"
#include "support/LogCapture.h"
#include "support/StandInCore.h"
#include "support/TestNames.h"

namespace zanthmerlow::games {
namespace {

using base::CoordinateFormat;
using base::MxnLayout;
using base::Point;
using Core = testsupport::StandInCore<unsigned short>;
using Origin = Core::Origin;

// The origin defaults to TOP_LEFT, so only cases that need BOTTOM_LEFT or NONE pass one; the name
// is fixed as "Board" since no test here reads it.
Core chessLikeCore(MxnLayout layout, Origin origin = Origin::TOP_LEFT) {
    return Core("Board", layout, base::RefHandle<PieceSet<unsigned short>>(new ChessPieceSet),
                origin);
}

// Every other field keeps its default, so for example the piece translation table stays empty and
// only the coordinate format varies between cases.
base::MoveTextFormat formatWith(const CoordinateFormat& coordinates) {
    base::MoveTextFormat format;
    format.coordinateFormat = coordinates;
    return format;
}

TEST(MxnGameCoreTest, DescriptionAndLayout) {
    const testsupport::StandInCore<unsigned char> reversi(
        "Reversi (8x8)", MxnLayout(8, 8),
        base::RefHandle<PieceSet<unsigned char>>(new ReversiPieceSet));
    // The description joins the name, " Layout: " and width x height, so "Reversi (8x8)" on an 8
    // by 8 layout gives the text below.
    EXPECT_EQ(reversi.getDescription(), "Reversi (8x8) Layout: 8 x 8");
    // Reading the layout through a base::GameCore reference checks that the size is reachable from
    // the base interface.
    const base::GameCore& core = reversi;
    EXPECT_EQ(core.getLayout().toMxnLayout(), MxnLayout(8, 8));
}

TEST(MxnGameCoreTest, LogsConstructionAndDestructionOnlyAtLevelSix) {
    for (int level : {5, 6}) {
        const base::LevelGuard guard(level);
        const testsupport::LogCapture capture;
        { chessLikeCore(MxnLayout(8, 8)); }
        const auto created = capture.recordsWithText("MxnGameCore created");
        const auto freed = capture.recordsWithText("MxnGameCore freed");
        const std::size_t expected = level == 6 ? 1 : 0;
        // ASSERT rather than EXPECT stops the test before created[0] or freed[0] is read from an
        // empty result; streaming the level names the failing pass.
        ASSERT_EQ(created.size(), expected) << level;
        ASSERT_EQ(freed.size(), expected) << level;
        if (level == 6) {
            EXPECT_EQ(created[0].senderId, "9");
            EXPECT_EQ(created[0].senderName, "MxnGameCore");
            EXPECT_EQ(created[0].msgTypeId, "10");
            EXPECT_EQ(created[0].msgTypeName, "Constructor");
            EXPECT_EQ(freed[0].msgTypeId, "11");
            EXPECT_EQ(freed[0].msgTypeName, "Destructor");
        }
    }
}

// Without a table a character comes back as a one-character string; with one, mapped characters
// become their string, which may be longer as with 'x', and unmapped ones such as 'B' stay
// unchanged.
TEST(MxnGameCoreTest, TranslatesPieceCharactersByTheFormatsTable) {
    base::MoveTextFormat format;
    EXPECT_EQ(Core::translatePieceChar('N', format), "N");
    format.pieceTranslationTable = {{'N', "S"}, {'x', "takes"}};
    EXPECT_EQ(Core::translatePieceChar('N', format), "S");
    EXPECT_EQ(Core::translatePieceChar('x', format), "takes");
    EXPECT_EQ(Core::translatePieceChar('B', format), "B");
}

struct SquareCase {
    int width;
    int height;
    Origin origin;
    Point square;
    CoordinateFormat coordinates;
    bool withFile;
    bool withRank;
    const char* text;
};

class SquareToStringTest : public ::testing::TestWithParam<SquareCase> {};

// Worked cases: on 8 by 8 with a top-left origin, Point(4, 6) in AlgebraicBottomUp is file e and
// rank 8 - 6 = 2, giving "e2". NumericAll counts y * width + x + 1, so (4, 6) gives 53 whatever
// the file and rank flags. NumericBlackBottomRightUp with a bottom-left origin counts four dark
// squares per row from the bottom right, so (0, 0) is 4 and (7, 7) is 28 + 1 = 29.
TEST_P(SquareToStringTest, WritesTheSquare) {
    const SquareCase& c = GetParam();
    const Core core = chessLikeCore(MxnLayout(c.width, c.height), c.origin);
    EXPECT_EQ(core.squareToString(c.square, c.withFile, c.withRank, formatWith(c.coordinates)),
              c.text);
}

const Origin TOP = Origin::TOP_LEFT;
const Origin BOTTOM = Origin::BOTTOM_LEFT;

// On the 52-wide board files run a to z and then A to Z, so x = 26 is A and x = 51 is Z, while x =
// 52 is written as ?; Default and NumericAuto give empty text.
INSTANTIATE_TEST_SUITE_P(
    Formats, SquareToStringTest,
    ::testing::Values(
        SquareCase{8, 8, TOP, Point(0, 0), CoordinateFormat::AlgebraicBottomUp, true, true, "a8"},
        SquareCase{8, 8, TOP, Point(0, 0), CoordinateFormat::AlgebraicTopDown, true, true, "a1"},
        SquareCase{8, 8, TOP, Point(0, 0), CoordinateFormat::NumericAll, false, false, "1"},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::AlgebraicBottomUp, true, true, "e2"},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::AlgebraicBottomUp, true, false, "e"},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::AlgebraicBottomUp, false, true, "2"},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::AlgebraicBottomUp, false, false, ""},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::NumericAll, false, false, "53"},
        SquareCase{8, 8, TOP, Point(4, 4), CoordinateFormat::NumericAll, true, true, "37"},
        SquareCase{8, 8, BOTTOM, Point(0, 0), CoordinateFormat::AlgebraicBottomUp, true, true,
                   "a1"},
        SquareCase{8, 8, BOTTOM, Point(0, 0), CoordinateFormat::NumericBlackBottomRightUp, true,
                   true, "4"},
        SquareCase{8, 8, BOTTOM, Point(7, 7), CoordinateFormat::NumericBlackBottomRightUp, true,
                   true, "29"},
        SquareCase{10, 10, BOTTOM, Point(1, 9), CoordinateFormat::NumericBlack, true, true, "1"},
        SquareCase{10, 10, BOTTOM, Point(8, 0), CoordinateFormat::NumericBlack, true, true, "50"},
        SquareCase{10, 10, BOTTOM, Point(0, 0), CoordinateFormat::AlgebraicBottomUp, true, true,
                   "a1"},
        SquareCase{10, 10, TOP, Point(0, 0), CoordinateFormat::AlgebraicBottomUp, true, true,
                   "a10"},
        SquareCase{8, 8, TOP, Point(6, 0), CoordinateFormat::NumericWhite, true, true, "4"},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::Default, true, true, ""},
        SquareCase{8, 8, TOP, Point(4, 6), CoordinateFormat::NumericAuto, true, true, ""},
        SquareCase{52, 8, TOP, Point(26, 7), CoordinateFormat::AlgebraicBottomUp, true, true, "A1"},
        SquareCase{52, 8, TOP, Point(51, 7), CoordinateFormat::AlgebraicBottomUp, true, false, "Z"},
        SquareCase{52, 8, TOP, Point(52, 7), CoordinateFormat::AlgebraicBottomUp, true, false,
                   "?"}),
    [](const ::testing::TestParamInfo<SquareCase>& info) {
        // gtest needs a distinct name per case, so the four flag combinations on Point(4, 6) in
        // the same format differ only by their _File and _Rank suffixes.
        const SquareCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) +
               (c.origin == TOP ? "Top" : "Bottom") + "_X" + std::to_string(c.square.x) + "Y" +
               std::to_string(c.square.y) + "_" +
               testsupport::identifierOf(c.coordinates.toString()) + (c.withFile ? "_File" : "") +
               (c.withRank ? "_Rank" : "");
    });

// A 9 by 9 board refuses every numeric format with the same message yet still writes algebraic
// squares, here a9 for Point(0, 0) under a top-left origin.
TEST(MxnGameCoreTest, SquareTextRefusals) {
    const Core odd = chessLikeCore(MxnLayout(9, 9));
    for (const CoordinateFormat& numeric :
         {CoordinateFormat::NumericAll, CoordinateFormat::NumericWhite,
          CoordinateFormat::NumericBlack, CoordinateFormat::NumericBlackBottomRightUp}) {
        try {
            odd.squareToString(Point(0, 0), true, true, formatWith(numeric));
            // ADD_FAILURE instead of FAIL keeps the loop going so the remaining formats are still
            // checked.
            ADD_FAILURE() << numeric.toString();
        } catch (const base::ApplicationException& e) {
            EXPECT_STREQ(e.what(), "Cannot calculate numeric coordinates for odd board sizes!");
        }
    }
    EXPECT_EQ(odd.squareToString(Point(0, 0), true, true,
                                 formatWith(CoordinateFormat::AlgebraicBottomUp)),
              "a9");
    // With Origin::NONE asking for the rank throws, while the file alone, d for x = 3, needs no
    // origin and is still written.
    const Core noOrigin = chessLikeCore(MxnLayout(8, 8), Origin::NONE);
    try {
        noOrigin.squareToString(Point(0, 0), true, true,
                                formatWith(CoordinateFormat::AlgebraicBottomUp));
        FAIL();
    } catch (const base::ApplicationException& e) {
        EXPECT_STREQ(e.what(),
                     "MxnGameCore<T>::squareToString : neither top-left or bottom-left origin!");
    }
    EXPECT_EQ(noOrigin.squareToString(Point(3, 0), true, false,
                                      formatWith(CoordinateFormat::AlgebraicBottomUp)),
              "d");
}

}  // namespace
}  // namespace zanthmerlow::games
