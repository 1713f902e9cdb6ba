/*
 * Tests how boards are read from and written to three kinds of text: a normal placement field with
 * slash-separated rows, a compact plugin text with no row separators, and draughts piece lists.
 * Boards are built with a core and a text-type selector, either as CustomMxnBoardData or as the
 * fixed 8x8 FixMxnBoardData, or are filled square by square. Each test then compares the text
 * written back, the value of single squares, the exact exception text through throwsWithText, or
 * the warning records gathered by LogCapture. Squares named by no text hold 1, which isEmpty
 * relies on.
 */
#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/LevelGuard.h"
#include "base/ThrowsWithText.h"
#include "games/FixMxnBoardData.h"
#include "games/PositionTexts.h"
#include "support/LogCapture.h"

namespace zanthmerlow::games::test {
namespace {

using base::ArgumentException;
using base::GameCoreRefHandle;
using base::Point;
using Board = CustomMxnBoardData<unsigned short>;
using FixBoard = FixMxnBoardData<unsigned short, 8, 8>;

// The placement field alone, without side to move or castling fields; it serves both as input and
// as the expected output of a round trip.
const std::string START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Dereferences the typed core behind a handle, because the board constructors take the core by
// reference.
const MxnGameCore<unsigned short>& coreOf(const GameCoreRefHandle& handle) {
    return *mxnCore<unsigned short>(handle);
}

// A square counts as empty when it holds 1, the value the tests expect on every square no text
// names; the check walks every row and column of the board.
bool isEmpty(const MxnBoardData<unsigned short>& board) {
    for (int y = 0; y < board.getHeight(); ++y) {
        for (int x = 0; x < board.getWidth(); ++x) {
            if (board.at(x, y) != 1) {
                return false;
            }
        }
    }
    return true;
}

class ChessTextsTest : public ::testing::Test {
protected:
    // Each call builds a fresh board from the fixture's chess core; the text type defaults to the
    // normal placement field.
    Board read(const std::string& text, int fenType = FenType::NORMAL_FEN) {
        return Board(coreOf(core), text, fenType);
    }

    // Each test gets its own chess core.
    GameCoreRefHandle core = chessCore();
};

TEST_F(ChessTextsTest, PlacementReadsAndWritesBack) {
    EXPECT_EQ(START, read(START).toFenString());
    EXPECT_EQ(START, read(START + " w KQkq - 0 1").toFenString())
        << "fields after a blank are ignored";
    // The fixed 8x8 board type parses the same text to the same result.
    EXPECT_EQ(START, FixBoard(coreOf(core), START, FenType::NORMAL_FEN).toFenString());
    const Board board = read(START);
    EXPECT_EQ(chess::r, board.at(0, 0)) << "the first row is the top row";
    // The white king on the first rank lands in data row 7, the last one.
    EXPECT_EQ(chess::K, board.at(4, 7));
    // Each digit is its own run of empties, so "44" is read as 4 + 4 = 8 and "17" as 1 + 7 = 8;
    // all three texts give a full empty row.
    for (const char* empty : {"8/8/8/8/8/8/8/8", "44/8/8/8/8/8/8/8", "17/8/8/8/8/8/8/8"}) {
        EXPECT_TRUE(isEmpty(read(empty))) << empty;
    }
}

// The message names the offending counts and repeats the whole text, after the reader's prefix.
TEST_F(ChessTextsTest, PlacementsOfTheWrongShapeAreRefused) {
    const std::string prefix = "MxnBoardData<T>::readNormalFenString : ";
    struct Case {
        std::string fen;
        std::string message;
    };
    // Seven rows against height 8; a trailing slash gives a ninth, empty row; "9" runs one square
    // past width 8; "7" leaves the last row one short.
    const Case cases[] = {
        {"8/8/8/8/8/8/8",
         "row count differs from height_! rows.size()=7 height_=8 fen=8/8/8/8/8/8/8"},
        {"8/8/8/8/8/8/8/8/",
         "row count differs from height_! rows.size()=9 height_=8 fen=8/8/8/8/8/8/8/8/"},
        {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR",
         "row length inconsistency! i=9 width_=8 fen=rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR"},
        {"8/8/8/8/8/8/8/7", "row length inconsistency! i=7 width_=8 fen=8/8/8/8/8/8/8/7"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(throwsWithText<ArgumentException>([&] { read(c.fen); }, prefix + c.message));
    }
    // An unknown piece letter fails in the piece lookup, so the expected text is that lookup's
    // message rather than a shape message.
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { read("8/8/8/8/8/8/8/7?"); },
        "No physical piece found with the requested displayChar!"));
}

// A queen placed on data row 3 before the read shows how far a refused read wrote into the board.
TEST_F(ChessTextsTest, ARowThatRunsOverWritesNothingPastIt) {
    Board board(coreOf(core));
    board.at(0, 3) = chess::Q;
    // Row 2 holds "7pp", which is 7 + 2 = 9 squares on a board 8 wide.
    EXPECT_THROW(PositionTexts::readNormalFenString(board, "8/8/7pp/8/8/8/8/8"), ArgumentException);
    EXPECT_EQ(chess::Q, board.at(0, 3));
    EXPECT_EQ(1, board.at(0, 2)) << "the overlong row is refused as a whole";
}

// Values other than the known text types are refused, and each board type names its own
// constructor in the message.
TEST_F(ChessTextsTest, UnknownTextTypesAreRefused) {
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { read(START, 3); }, "CustomMxnBoardData constructor : unknown fenType!"));
    EXPECT_TRUE(
        throwsWithText<ArgumentException>([&] { FixBoard(coreOf(core), START, -1); },
                                          "FixMxnBoardData constructor : unknown fenType!"));
}

// The plugin text drops the slashes and writes each run of empties as one decimal count that may
// cross row ends: the four empty middle rows give 4 x 8 = 32, an empty board gives 64, and a king
// on the last square of the top row gives 7, K, then 56.
TEST_F(ChessTextsTest, PluginTextReadsAndWritesBack) {
    const std::string plugin = "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR";
    EXPECT_EQ(plugin, read(START).toPluginFenString());
    EXPECT_EQ(START, read(plugin, FenType::PLUGIN_FEN).toFenString());
    EXPECT_EQ("64", Board(coreOf(core)).toPluginFenString());
    EXPECT_EQ("7K56", read("7K/8/8/8/8/8/8/8").toPluginFenString());
}

// With the logging level at 4, a plugin text that does not fill the board exactly leaves a warning
// record, and every square it does not reach is emptied.
TEST_F(ChessTextsTest, PluginTextsOfTheWrongLengthWarnAndEmptyTheRest) {
    base::LevelGuard level(4);
    struct Case {
        std::string text;
        std::string warning;
        std::string placement;
    };
    // "8" fills only the top row; "RN" sets two squares and leaves the other 62 empty; "64QQ"
    // fills the board with empties and the two extra queens are dropped.
    const Case cases[] = {
        {"8", "pluginFen=8 i=0 jFromTop=1", "8/8/8/8/8/8/8/8"},
        {"RN", "pluginFen=RN i=2 jFromTop=0", "RN6/8/8/8/8/8/8/8"},
        {"64QQ", "pluginFen=64QQ i=2 jFromTop=8", "8/8/8/8/8/8/8/8"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so each one must produce exactly one matching warning.
        testsupport::LogCapture log;
        FixBoard board(coreOf(core), c.text, FenType::PLUGIN_FEN);
        EXPECT_EQ(c.placement, board.toFenString()) << c.text;
        const auto records = log.recordsWithText("Warning: fen size not consistent! " + c.warning);
        ASSERT_EQ(1u, records.size()) << c.text;
        EXPECT_EQ("MxnBoardData<T>::readPluginFenString", records[0].senderName);
        EXPECT_EQ("214", records[0].senderId);
    }
    // A text of exactly 64 squares fills the board and must log no such warning.
    testsupport::LogCapture log;
    read("64", FenType::PLUGIN_FEN);
    EXPECT_TRUE(log.recordsWithText("Warning: fen size not consistent! pluginFen=64 i=0 jFromTop=8")
                    .empty());
}

// On a 10x10 board an empty row is a run of ten, which the plugin text can hold as one count but
// the placement writer cannot, so only the plugin text round-trips, and reading it back still logs
// one size warning.
TEST(PluginTextTenByTenTest, AnEmptyBoardIsOneHundredAndReadsBackAfterAWarning) {
    GameCoreRefHandle core = chessCore(base::MxnLayout(10, 10));
    Board empty(coreOf(core));
    EXPECT_EQ("100", empty.toPluginFenString());
    EXPECT_THROW(empty.toFenString(), base::ApplicationException) << "ten dots cannot be written";
    base::LevelGuard level(4);
    testsupport::LogCapture log;
    EXPECT_TRUE(isEmpty(Board(coreOf(core), "100", FenType::PLUGIN_FEN)));
    EXPECT_EQ(1u,
              log.recordsWithText("Warning: fen size not consistent! pluginFen=100 i=0 jFromTop=1")
                  .size());
}

// Draughts boards are always read as piece lists; the second overload reads against another core
// when a test needs one.
class DraughtsTextsTest : public ::testing::Test {
protected:
    Board read(const std::string& text, const GameCoreRefHandle& which) {
        return Board(coreOf(which), text, FenType::DRAUGHTS_FEN);
    }
    Board read(const std::string& text) { return read(text, core); }
    // Turns a square name into a point with the fixture's own core, even for a board that was read
    // with another core.
    unsigned short at(const Board& board, const std::string& square) {
        return board.at(MoveFactory(core).sq(square));
    }

    GameCoreRefHandle core = internationalDraughtsCore();
};

// A piece list is the side to move, a colon, then one list per colour with its letter first; a K
// before a square number marks a king.
TEST_F(DraughtsTextsTest, PieceListsPlaceMenAndKings) {
    using namespace draughts;
    const Board board = read("W:W31,32:B1,K2");
    EXPECT_EQ(WHITE_MAN, at(board, "31"));
    EXPECT_EQ(WHITE_MAN, at(board, "32"));
    EXPECT_EQ(BLACK_MAN, at(board, "1"));
    EXPECT_EQ(BLACK_KING, at(board, "2"));
    EXPECT_EQ(1, at(board, "3")) << "unnamed squares stay empty";
    EXPECT_EQ(WHITE_KING, at(read("B:B1:WK31"), "31")) << "the lists may come in either order";
    EXPECT_EQ(WHITE_MAN, at(read("W:WK,31:B1"), "31")) << "a K before a comma marks nothing";
    const Board range = read("W:W1-5:B50");
    EXPECT_EQ(WHITE_MAN, at(range, "1"));
    EXPECT_EQ(1, at(range, "3")) << "a range names its two ends only";
    EXPECT_EQ(WHITE_MAN, at(range, "5"));
    // At most two digits form one square number, so "123" names square 12 and then square 3.
    EXPECT_EQ(WHITE_MAN, at(read("W:W123:B50"), "3")) << "a third digit starts the next square";
}

// Writing leaves out the side to move, lists white first and sorts squares upwards within each
// colour whatever the order they were read in, so "32,31" comes back as "31,32"; an empty board
// gives the two colour letters alone.
TEST_F(DraughtsTextsTest, PieceListsWriteBack) {
    EXPECT_EQ("W31,32:B1,K2",
              read("W:W32,31:BK2,1").toDraughtsPiecesString(core->getDefaultMoveTextFormat()));
    EXPECT_EQ("W:B", Board(coreOf(core)).toDraughtsPiecesString(core->getDefaultMoveTextFormat()));
}

// Layout faults are reported by the whole-text reader, faults inside one colour's list by the
// per-colour reader; the international board numbers squares 1 to 50, so 0, 51 and 99 are all
// refused.
TEST_F(DraughtsTextsTest, MalformedTextsAreRefused) {
    const std::string fen = "MxnBoardData<T>::readDraughtsFenString : ";
    const std::string pieces = "MxnBoardData<T>::readPiecesOfColor : ";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"W", fen + "no colon!"},
        {"WB:W31:B1", fen + "1st colon at wrong place!"},
        {"W:W31", fen + "no 2nd colon!"},
        {"W::B1", fen + "first or second color pieces is empty!"},
        {"W:W31:", fen + "first or second color pieces is empty!"},
        {"W:X31:B1", fen + "color pieces neither W or B!"},
        {"W:W31:BK", pieces + "too few characters!"},
        {"W:Wa1:B1", pieces + "format is not algebraic, but found lowercase alpha!"},
        {"W:W51:B1", pieces + "square 51 is outside the board!"},
        {"W:W0:B1", pieces + "square 0 is outside the board!"},
        {"W:W31:B99", pieces + "square 99 is outside the board!"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(throwsWithText<ArgumentException>([&] { read(c.text); }, c.message)) << c.text;
    }
}

TEST_F(DraughtsTextsTest, AlgebraicPieceLists) {
    using namespace draughts;
    // A core with long notation and ':' as capture symbol names squares algebraically instead of
    // by number.
    base::MoveTextFormat russian;
    russian.notationFormat = base::NotationFormat::Long;
    russian.captureSymbol = ':';
    GameCoreRefHandle algebraic = draughtsCore(base::MxnLayout(8, 8), russian);
    // This board is read against the algebraic core, so squares are checked by point rather than
    // with the fixture's at().
    const Board board = read("W:Wa1,c3:Bh8", algebraic);
    EXPECT_EQ(WHITE_MAN, board.at(Point(0, 0))) << "a1 is data row 0 with the bottom-left origin";
    EXPECT_EQ(WHITE_MAN, board.at(Point(2, 2)));
    EXPECT_EQ(BLACK_MAN, board.at(Point(7, 7)));
    // Within white the rows are written from the top, so c3 comes before a1.
    EXPECT_EQ("Wc3,a1:Bh8", board.toDraughtsPiecesString(russian)) << "rows from the top";
    const std::string pieces = "MxnBoardData<T>::readPiecesOfColor : ";
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { read("W:W31:B1", algebraic); },
        pieces + "format is algebraic, but found numeric coordinate!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { read("W:Wa:B1", algebraic); },
        pieces + "algebraic x coordinate not followed by digit!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { read("W:Wi1:B1", algebraic); },
                                                  pieces + "square i1 is outside the board!"));
}

// Every square with odd x + y gets the value 2 before square 1 gets a black man; the plugin text
// must write the squares outside play as blanks, continue its runs across rows, and read back to
// an equal board.
TEST_F(DraughtsTextsTest, PluginTextWritesSquaresOutsidePlayAsBlanks) {
    using namespace draughts;
    Board board(coreOf(core));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if ((x + y) % 2 == 1) {
                board.at(x, y) = 2;
            }
        }
    }
    board.at(MoveFactory(core).sq("1")) = BLACK_MAN;
    const std::string text = board.toPluginFenString();
    EXPECT_EQ(" m 1 1 1 2 1", text.substr(0, 12)) << "runs go on across rows";
    EXPECT_TRUE(Board(coreOf(core), text, FenType::PLUGIN_FEN) == board);
}

}  // namespace
}  // namespace zanthmerlow::games::test
