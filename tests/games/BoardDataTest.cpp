/*
 * Tests for the two square-grid board data classes: one sized at run time, and one whose size is
 * fixed by template arguments, here 8x8. Both are built from a game core and, optionally, from a
 * sensor scan. Helpers build a chess, draughts or go core, a chess start scan, and a checker for
 * exception text. The tests cover reading a scan into squares, the row order set by the core's
 * origin, rotation, the classification of squares, and combining and comparing boards. They also
 * check the exact error texts for mismatched layouts, unknown scan codes and cores without an
 * origin.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "base/ApplicationException.h"
#include "base/MxnSensorBoard.h"
#include "games/ChessPieceSet.h"
#include "games/CustomMxnBoardData.h"
#include "games/DraughtsPieceSet.h"
#include "games/FixMxnBoardData.h"
#include "games/GoPieceSet.h"
#include "support/StandInCore.h"

namespace zanthmerlow::games {
namespace {

using base::MxnLayout;
using base::MxnSensorBoard;
using base::Point;
using Core16 = testsupport::StandInCore<unsigned short>;
using Core8 = testsupport::StandInCore<unsigned char>;
using FixBoard = FixMxnBoardData<unsigned short, 8, 8>;
using CustomBoard = CustomMxnBoardData<unsigned short>;

const unsigned short EMPTY = ChessPieceSet::EMPTY;

// With no origin argument, data row 0 is the top row, as the start position tests show: the black
// king is at row 0 and the white king at row 7.
Core16 chessCore(MxnLayout layout = MxnLayout(8, 8)) {
    return Core16("Test chess", layout,
                  base::RefHandle<PieceSet<unsigned short>>(new ChessPieceSet));
}

// An 8x8 dark-square draughts game, whose data row 0 is the bottom row.
Core16 draughtsCore() {
    return Core16("Test draughts", MxnLayout(8, 8),
                  base::RefHandle<PieceSet<unsigned short>>(new DraughtsPieceSet(false, true)),
                  Core16::Origin::BOTTOM_LEFT);
}

Core8 goCore(int size) {
    return Core8("Test go", MxnLayout(size, size),
                 base::RefHandle<PieceSet<unsigned char>>(new GoPieceSet));
}

// Each call makes a fresh start-position scan, since some tests change the scan they get.
MxnSensorBoard chessStartScan() {
    MxnSensorBoard scan(MxnLayout(8, 8));
    scan.setToBeginPosition();
    return scan;
}

// Only Exception is caught; any other type escapes and fails the test through gtest. A call that
// returns normally is reported along with the expected text. what() must match the text exactly,
// so message wording is part of the tested behaviour.
template <typename Exception, typename Call>
void expectError(Call call, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << text;
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), text);
    }
}

// Both classes start with every square EMPTY, which counts as determined, and an empty 8x8 board
// writes one 8 per row in FEN.
TEST(BoardDataTest, NewBoardsAreEmpty) {
    const Core16 core = chessCore();
    const CustomBoard custom(core);
    const FixBoard fix(core);
    EXPECT_EQ(custom.getLayout(), MxnLayout(8, 8));
    EXPECT_TRUE(custom.isMxnBoardData() && custom.isCustomMxnBoardData());
    EXPECT_FALSE(custom.isFixMxnBoardData());
    EXPECT_TRUE(fix.isMxnBoardData() && fix.isFixMxnBoardData());
    EXPECT_FALSE(fix.isCustomMxnBoardData());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(custom.at(x, y), EMPTY);
            EXPECT_EQ(fix.at(Point(x, y)), EMPTY);
        }
    }
    EXPECT_EQ(custom.toFenString(), "8/8/8/8/8/8/8/8");
    EXPECT_TRUE(custom.isDetermined());
    EXPECT_TRUE(fix.hasEmptySquare());
}

// Scan sensor codes become chess pieces, and data row 0 is the first FEN rank. All 64 squares hold
// one piece or are empty, so all of them count as possible.
TEST(BoardDataTest, ChessScanGivesTheStartPlacement) {
    const Core16 core = chessCore();
    const CustomBoard custom(core, chessStartScan());
    const FixBoard fix(core, chessStartScan());
    EXPECT_EQ(custom.toFenString(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(fix.toFenString(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(custom.at(4, 7), ChessPieceSet::WHITE_KING);
    EXPECT_EQ(fix.at(4, 0), ChessPieceSet::BLACK_KING);
    EXPECT_EQ(custom.countPossibleSquares(), 64);
}

// Scan field numbers run x + 8 * y with scan row 0 at the top, while data rows for this core run
// from the bottom. Field 1 is scan (1, 0) and lands in data row 7; field 56 is scan (0, 7) and
// lands in data row 0. FEN still starts with the top row, so the white man appears in the first
// rank.
TEST(BoardDataTest, DraughtsTopRowLandsInTheLastDataRow) {
    const Core16 core = draughtsCore();
    MxnSensorBoard scan(MxnLayout(8, 8));
    scan.updateField(1, 3);   // (1, 0): top row, a white man
    scan.updateField(56, 8);  // (0, 7): bottom row, a black king
    const CustomBoard board(core, scan);
    EXPECT_EQ(board.at(1, 7), DraughtsPieceSet::WHITE_MAN);
    EXPECT_EQ(board.at(0, 0), DraughtsPieceSet::BLACK_KING);
    EXPECT_EQ(board.at(1, 0), DraughtsPieceSet::EMPTY);
    // Top text row 0 maps to data row 7. Moving up adds 1 to the data row and moving down
    // subtracts 1.
    EXPECT_EQ(board.toDataRow(0), 7);
    EXPECT_EQ(board.getUpStep(), 1);
    EXPECT_EQ(board.getDownStep(), -1);
    EXPECT_EQ(board.toFenString(), "1M6/8/8/8/8/8/8/k7");
}

// Field 20, at (4, 2), gets code -2, which the piece set cannot look up. Both classes wrap the
// lookup error. The run-time sized class adds the code and the core name, and the fixed class adds
// only the code.
TEST(BoardDataTest, ScanCodesWithoutAPieceAreRefusedWithTheCode) {
    const Core16 core = chessCore();
    MxnSensorBoard scan = chessStartScan();
    scan.updateField(20, -2);
    const std::string lookup =
        "PieceSet<T>::getPieceBySensorCode: No physical piece found with the requested "
        "sensorCode!";
    expectError<base::ArgumentException>(
        [&] { CustomBoard(core, scan); },
        "Scan conversion error: " + lookup + " Scan code is -2 Game core is Test chess");
    expectError<base::ArgumentException>([&] { FixBoard(core, scan); },
                                         "Scan conversion error: " + lookup + " Code is -2");
}

// A 10x10 scan against an 8x8 core is refused. Only the run-time sized class names both layouts in
// its message.
TEST(BoardDataTest, ScanOfAnotherLayoutIsRefused) {
    const Core16 core = chessCore();
    const MxnSensorBoard scan(MxnLayout(10, 10));
    expectError<base::ArgumentException>(
        [&] { CustomBoard(core, scan); },
        "CustomMxnBoardData<T> constructor from scan: layout mismatch: Game core layout: 8 x 8 "
        "scan layout: 10 x 10");
    expectError<base::ArgumentException>([&] { FixBoard(core, scan); },
                                         "FixMxnBoardData constructor : layout mismatch!");
}

// The fixed class refuses a 10x10 core even with no scan, and still refuses it when the scan
// itself is 8x8, so the core's layout must match the template size.
TEST(BoardDataTest, FixedBoardRefusesACoreBoardLargerThanItsArray) {
    const Core16 core = chessCore(MxnLayout(10, 10));
    expectError<base::ArgumentException>([&] { FixBoard{core}; },
                                         "FixMxnBoardData constructor : layout mismatch!");
    expectError<base::ArgumentException>([&] { FixBoard(core, MxnSensorBoard(MxnLayout(8, 8))); },
                                         "FixMxnBoardData constructor : layout mismatch!");
}

// Rotation turns the board half a turn, moving (x, y) to (width - 1 - x, height - 1 - y). Ranks
// reverse and files mirror, which puts both kings on column 3, and a second rotation restores the
// copy.
TEST(BoardDataTest, RotatingTwiceGivesTheBoardBack) {
    const Core16 core = chessCore();
    FixBoard board(core, chessStartScan());
    const FixBoard start = board;
    board.rotate();
    EXPECT_EQ(board.toFenString(), "RNBKQBNR/PPPPPPPP/8/8/8/8/pppppppp/rnbkqbnr");
    board.rotate();
    EXPECT_TRUE(board == start);

    // On an odd 3x3 board the centre (1, 1) maps to itself, while (0, 0) goes to (2, 2) and the
    // corner is left empty.
    const Core8 go = goCore(3);
    CustomMxnBoardData<unsigned char> odd(go);
    odd.at(1, 1) = GoPieceSet::WHITE_STONE;
    odd.at(0, 0) = GoPieceSet::BLACK_STONE;
    odd.rotate();
    EXPECT_EQ(odd.at(1, 1), GoPieceSet::WHITE_STONE);
    EXPECT_EQ(odd.at(2, 2), GoPieceSet::BLACK_STONE);
    EXPECT_EQ(odd.at(0, 0), GoPieceSet::EMPTY);
}

// Square values act as sets of possible contents. NONEMPTY leaves the piece open, which makes the
// board ambiguous; 0 allows nothing, which makes it impossible. Setting (5, 5) to 0 drops the
// possible-square count from 64 to 63.
TEST(BoardDataTest, Classification) {
    const Core16 core = chessCore();
    CustomBoard board(core, chessStartScan());
    EXPECT_TRUE(board.isPossible());
    EXPECT_TRUE(board.isDetermined());
    EXPECT_FALSE(board.isAmbiguous());
    board.at(3, 3) = ChessPieceSet::NONEMPTY;
    EXPECT_FALSE(board.isDetermined());
    EXPECT_TRUE(board.isAmbiguous());
    board.at(5, 5) = 0;
    EXPECT_FALSE(board.isPossible());
    // An impossible board is never ambiguous, whatever the other squares hold.
    EXPECT_FALSE(board.isAmbiguous());
    EXPECT_EQ(board.countPossibleSquares(), 63);
}

// matches fails where one board has EMPTY and the other has NONEMPTY, as in rows 2 to 5 here. |=
// widens each square, so empty joined with NONEMPTY becomes UNKNOWN, and &= with the original
// narrows it back to equality. A board with a 0 square does not match even itself.
TEST(BoardDataTest, CombiningAndMatching) {
    const Core16 core = chessCore();
    CustomBoard board(core, chessStartScan());
    EXPECT_TRUE(board.matches(board));
    CustomBoard unknown(core);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            unknown.at(x, y) = ChessPieceSet::NONEMPTY;
        }
    }
    EXPECT_FALSE(board.matches(unknown));  // the empty middle rows
    CustomBoard wide = board;
    wide |= unknown;
    EXPECT_TRUE(wide.matches(board));
    EXPECT_EQ(wide.at(0, 3), ChessPieceSet::UNKNOWN);
    wide &= board;
    EXPECT_TRUE(wide == board);
    board.at(0, 0) = 0;
    EXPECT_FALSE(board.matches(board));
}

// difference keeps this board's content on each changed square and puts 0 everywhere else. Moving
// the pawn from (4, 6) to (4, 4) gives WHITE_PAWN at (4, 6) and EMPTY at (4, 4), so exactly 2
// squares count as possible.
TEST(BoardDataTest, DifferenceIsTheGhost) {
    const Core16 core = chessCore();
    const FixBoard board(core, chessStartScan());
    const FixBoard self = board.difference(board);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(self.at(x, y), 0);
        }
    }
    FixBoard moved = board;
    moved.at(4, 6) = EMPTY;
    moved.at(4, 4) = ChessPieceSet::WHITE_PAWN;
    const FixBoard ghost = board.difference(moved);
    EXPECT_EQ(ghost.at(4, 6), ChessPieceSet::WHITE_PAWN);
    EXPECT_EQ(ghost.at(4, 4), EMPTY);
    EXPECT_EQ(ghost.at(0, 0), 0);
    EXPECT_EQ(ghost.countPossibleSquares(), 2);
}

// The square that gained a piece is listed before the square that was emptied. Each entry is a
// piece letter, file and rank followed by a blank, with '.' for empty. Data (4, 4) is e4, since
// rank = 8 - y. The translation table replaces only the letters, and an unchanged board gives an
// empty string.
TEST(BoardDataTest, ChangesListReceivedSquaresBeforeEmptiedOnes) {
    const Core16 core = chessCore();
    const FixBoard before(core, chessStartScan());
    FixBoard after = before;
    after.at(4, 6) = EMPTY;
    after.at(4, 4) = ChessPieceSet::WHITE_PAWN;
    EXPECT_EQ(after.getChangesString(before, base::MoveTextFormat()), "Pe4 .e2 ");
    base::MoveTextFormat translated;
    translated.pieceTranslationTable = {{'P', "B"}, {'.', "-"}};
    EXPECT_EQ(after.getChangesString(before, translated), "Be4 -e2 ");
    EXPECT_EQ(before.getChangesString(before, base::MoveTextFormat()), "");
}

// Each operation below refuses a board of another layout with a message naming that operation.
// Mixing the two classes in ==, &= or matches throws std::bad_cast, whereas == between two layouts
// of one class just returns false.
TEST(BoardDataTest, BoardsOfOtherLayoutsOrClassesAreRefused) {
    const Core16 core8 = chessCore();
    const Core16 core6 = chessCore(MxnLayout(6, 6));
    CustomBoard board(core8);
    const CustomBoard small(core6);
    const FixBoard fix(core8);
    const std::string mismatch = " : layout mismatch!";
    expectError<base::ArgumentException>([&] { board &= small; },
                                         "CustomMxnBoardData::operator&=" + mismatch);
    expectError<base::ArgumentException>([&] { board |= small; },
                                         "CustomMxnBoardData::operator|=" + mismatch);
    expectError<base::ArgumentException>([&] { board.matches(small); },
                                         "CustomMxnBoardData::matches" + mismatch);
    expectError<base::ArgumentException>([&] { board = small; },
                                         "CustomMxnBoardData::operator=" + mismatch);
    expectError<base::ArgumentException>([&] { board.getChangesString(small, {}); },
                                         "MxnBoardData<T>::getChangesString" + mismatch);
    FixBoard fix6(core6);
    expectError<base::ArgumentException>([&] { fix6 &= fix; },
                                         "FixMxnBoardData::operator&=" + mismatch);
    expectError<base::ArgumentException>([&] { fix6 = fix; },
                                         "FixMxnBoardData::operator=" + mismatch);
    EXPECT_THROW(board &= fix, std::bad_cast);
    EXPECT_THROW((void)(board == fix), std::bad_cast);
    EXPECT_THROW(fix.matches(board), std::bad_cast);
    EXPECT_FALSE(board == small);
}

// Assigning a board, including assigning it to itself, copies the squares. The run-time sized
// class also accepts a temporary of the same layout.
TEST(BoardDataTest, AssignmentCopiesTheSquares) {
    const Core16 core = chessCore();
    FixBoard board(core);
    const FixBoard start(core, chessStartScan());
    board = start;
    EXPECT_TRUE(board == start);
    board = board;
    EXPECT_TRUE(board == start);
    CustomBoard custom(core);
    custom = CustomBoard(core, chessStartScan());
    EXPECT_EQ(custom.toFenString(), start.toFenString());
}

// MxnLayout(8, 6) is 8 columns by 6 rows: x runs from 0 to 7 and y from 0 to 5, and negative
// coordinates are outside.
TEST(BoardDataTest, ContainsTheSquaresOfTheBoard) {
    const Core16 core = chessCore(MxnLayout(8, 6));
    const CustomBoard board(core);
    EXPECT_TRUE(board.contains(Point(7, 5)));
    EXPECT_TRUE(board.contains(Point(0, 0)));
    EXPECT_FALSE(board.contains(Point(8, 0)));
    EXPECT_FALSE(board.contains(Point(0, 6)));
    EXPECT_FALSE(board.contains(Point(-1, 2)));
}

// A core with origin NONE still builds an empty board. Every call that needs the row direction,
// and the scan constructor, throws the same ApplicationException.
TEST(BoardDataTest, CoreWithoutOriginIsRefused) {
    const Core16 core("No origin", MxnLayout(8, 8),
                      base::RefHandle<PieceSet<unsigned short>>(new ChessPieceSet),
                      Core16::Origin::NONE);
    const CustomBoard board(core);
    const std::string text = "MxnBoardData<T> : neither top-left nor bottom-left origin!";
    expectError<base::ApplicationException>([&] { board.toDataRow(0); }, text);
    expectError<base::ApplicationException>([&] { board.getUpStep(); }, text);
    expectError<base::ApplicationException>([&] { board.getDownStep(); }, text);
    expectError<base::ApplicationException>([&] { CustomBoard(core, chessStartScan()); }, text);
}

// The expected characters differ between the top-left chess core and the bottom-left draughts
// core. With these settings, top and bottom hold one character per column plus two corners: 4 + 2
// = 6 for the 4x4 board and 8 + 2 = 10 for draughts. Left and right hold one character each.
TEST(BoardDataTest, BorderStringsFollowTheOrigin) {
    const base::FontDiagramSettings thin(1, false);
    const Core16 chess = chessCore(MxnLayout(4, 4));
    const CustomBoard chessBoard(chess);
    EXPECT_EQ(chessBoard.topBorderString(thin), "122223");
    EXPECT_EQ(chessBoard.bottomBorderString(thin), "788889");
    EXPECT_EQ(chessBoard.leftBorderString(thin), "4");
    EXPECT_EQ(chessBoard.rightBorderString(thin), "5");
    const Core16 draughts = draughtsCore();
    const CustomBoard draughtsBoard(draughts);
    EXPECT_EQ(draughtsBoard.topBorderString(thin), "5111111116");
    EXPECT_EQ(draughtsBoard.bottomBorderString(thin), "7222222228");
    EXPECT_EQ(draughtsBoard.leftBorderString(thin), "4");
    EXPECT_EQ(draughtsBoard.rightBorderString(thin), "3");
}

}  // namespace
}  // namespace zanthmerlow::games
