/*
 * Tests GobangCore and GobangPosition, mostly on the 3x3 three-in-a-row core: the size limits, the
 * fixed answers of the core, start positions, move generation, playing and undoing drops and
 * passes, refused moves, intermediates, ghosts, comparisons and text output. Positions are drawn
 * as rows of '.', 'X' and 'O', top row first, and turned into a sensor scan; that scan gives a
 * position with an open turn, and undoing a pass then fixes which side is to move. All move lists
 * are generated at tolerance 3, the only tolerance Gobang positions accept.
 */
#include <memory>

#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MxnSensorBoard.h"
#include "base/ThrowsWithText.h"
#include "games/GobangCore.h"
#include "games/GobangPosition.h"
#include "games/SetupMove.h"

namespace zanthmerlow::games::test {
namespace {

using base::ApplicationException;
using base::ArgumentException;
using base::CoordinateFormat;
using base::GameCoreRefHandle;
using base::InitialPositionTypes;
using base::InvalidMoveException;
using base::MoveSet;
using base::MoveValHandle;
using base::MxnLayout;
using base::PositionValHandle;
using Stones = GoPieceSet;

// Each call makes a new core, owned by the returned handle.
GameCoreRefHandle ticTacToe() {
    return GameCoreRefHandle(new TicTacToeCore());
}

// Tolerance 3 is the only one Gobang accepts. The empty handle means no last move is given, so no
// takeback move is offered.
MoveSet movesOf(const PositionValHandle& position, bool includeResultMoves = false) {
    MoveSet moves;
    position->generateAvailableMoves(moves, 3, includeResultMoves, MoveValHandle());
    return moves;
}

// A reference dynamic_cast throws std::bad_cast if the position is not a GobangPosition.
const GobangPosition& asGobang(const PositionValHandle& position) {
    return dynamic_cast<const GobangPosition&>(*position);
}

// Width comes from the first row and height from the row count, so rows must be non-empty and of
// equal length. For {"X..", "...", "..O"} the codes 1,0,0, 0,0,0, 0,0,4 fill a 3x3 layout.
base::MxnSensorBoard scanOf(const std::vector<std::string>& rows) {
    std::vector<base::MxnSensorBoard::Code> codes;
    for (const std::string& row : rows) {
        for (char square : row) {
            codes.push_back(square == 'X' ? 1 : (square == 'O' ? 4 : 0));
        }
    }
    return base::MxnSensorBoard(
        MxnLayout(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())), codes, 6);
}

// The position of the picture ('.' empty, 'X', 'O') with the given side to move.
PositionValHandle gobangPosition(const GameCoreRefHandle& core,
                                 const std::vector<std::string>& rows, int turn) {
    // The scan alone leaves the turn open, printed as "?".
    PositionValHandle position = core.createPositionFromSensorBoard(scanOf(rows));
    // Taking back a pass gives the turn to the side that passed.
    position.undoMove(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), turn, true)));
    return position;
}

TEST(GobangCoreTest, SidesAndRowLengthFromTwoToAHundred) {
    struct Case {
        int width;
        int height;
        int rowLength;
        bool valid;
    };
    // 2 and 100 are the accepted bounds on both sides and on the row length. A row length of 1 or
    // 101, a width of 1 and a height of 101 are each refused.
    for (const Case& c : {Case{15, 15, 5, true}, Case{2, 2, 2, true}, Case{100, 100, 100, true},
                          Case{15, 15, 1, false}, Case{15, 15, 101, false}, Case{1, 5, 3, false},
                          Case{5, 101, 3, false}}) {
        // Building inside a lambda lets each case catch the constructor's exception.
        const auto build = [&] { GobangCore core(MxnLayout(c.width, c.height), c.rowLength); };
        if (c.valid) {
            EXPECT_NO_THROW(build()) << c.width << "x" << c.height << " " << c.rowLength;
        } else {
            EXPECT_TRUE(throwsWithText<ArgumentException>(
                build, "Incorrect size! Width, height and row length must be between 2 and 100."))
                << c.width << "x" << c.height << " " << c.rowLength;
        }
    }
}

TEST(GobangCoreTest, NamesAndAnswers) {
    const GobangCore gobang(MxnLayout(15, 13), 5);
    EXPECT_EQ("5-in-a-row (15 x 13)", gobang.getName());
    const TicTacToeCore threeInARow;
    EXPECT_EQ("3-in-a-row (3 x 3)", threeInARow.getName());
    EXPECT_EQ("3-in-a-row (3 x 3) Layout: 3 x 3", threeInARow.getDescription());
    EXPECT_EQ(3, threeInARow.getRowLength());
    // Cloning the three-in-a-row core gives a plain GobangCore that still compares equal to the
    // original.
    const std::unique_ptr<GobangCore> copy(threeInARow.clone());
    EXPECT_EQ(typeid(GobangCore), typeid(*copy));
    EXPECT_TRUE(*copy == threeInARow);

    EXPECT_FALSE(gobang.canDetectRotation());
    EXPECT_FALSE(gobang.usesCheckMate());
    EXPECT_FALSE(gobang.isDraughtsGame());
    EXPECT_FALSE(gobang.hasRandomInitialPosition());
    EXPECT_EQ(6, gobang.getAccessibleSquares());
    EXPECT_EQ("pgn", gobang.getDefaultExtension());
    EXPECT_TRUE(gobang.hasTopLeftOrigin());
    EXPECT_FALSE(gobang.hasBottomLeftOrigin());
    EXPECT_EQ("X (White)", gobang.getPieceSet()->getPiece(Stones::WHITE_STONE).getName());
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { gobang.getGameType(); }, "GameCore::getGameType : not supported!"));
    EXPECT_THROW(gobang.getFontName(), base::NotSupportedException);
    EXPECT_THROW(ticTacToe().createPositionFromFen("3/3/3", false), base::NotSupportedException);

    // Default formats resolve to the short notation and bottom-up algebraic squares. NumericBlack
    // widens to NumericAll, and AlgebraicTopDown is kept as given.
    EXPECT_EQ(base::NotationFormat::Short,
              gobang.resolveNotationFormat(base::NotationFormat::Default));
    EXPECT_EQ(CoordinateFormat::AlgebraicBottomUp,
              gobang.resolveCoordinateFormat(CoordinateFormat::Default));
    EXPECT_EQ(CoordinateFormat::NumericAll,
              gobang.resolveCoordinateFormat(CoordinateFormat::NumericBlack));
    EXPECT_EQ(CoordinateFormat::AlgebraicTopDown,
              gobang.resolveCoordinateFormat(CoordinateFormat::AlgebraicTopDown));
}

TEST(GobangCoreTest, EveryStartTypeGivesTheEmptyBoard) {
    const GameCoreRefHandle core = ticTacToe();
    EXPECT_TRUE(core->hasInitialPosition(InitialPositionTypes::INIT_DEFAULT));
    EXPECT_TRUE(core->hasInitialPosition(InitialPositionTypes::INIT_DETECT));
    EXPECT_FALSE(core->hasInitialPosition(InitialPositionTypes::INIT_RANDOM));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { core->hasInitialPosition(InitialPositionTypes::INIT_SETUP); },
        "GobangCore::hasInitialPosition: Unknown startType!"));
    // INIT_RANDOM is reported as unsupported and INIT_SETUP throws in hasInitialPosition, yet
    // createInitialPosition still gives the empty board with White to move for every start type.
    for (int startType : {InitialPositionTypes::INIT_DEFAULT, InitialPositionTypes::INIT_RANDOM,
                          InitialPositionTypes::INIT_SETUP}) {
        EXPECT_EQ("3/3/3 W", core.createInitialPosition(startType).toString()) << startType;
    }
}

TEST(GobangPositionTest, TicTacToeOffersADropOnEveryEmptySquare) {
    const GameCoreRefHandle core = ticTacToe();
    PositionValHandle position = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    EXPECT_TRUE(position.isInitialPosition());
    EXPECT_TRUE(position.isDetermined());
    const MoveSet first = movesOf(position);
    // One drop for each of the 9 empty squares, all of them White's.
    ASSERT_EQ(9u, first.size());
    for (const MoveValHandle& move : first) {
        EXPECT_EQ(WHITE, move->getPlayer());
    }
    // After X takes the centre, Black is to move and has 8 drops left, none on b2.
    position.performMove(goDrop(core, WHITE, "b2"));
    EXPECT_EQ("3/1X1/3 B", position.toString());
    EXPECT_FALSE(position.isInitialPosition());
    const MoveSet second = movesOf(position);
    EXPECT_EQ(8u, second.size());
    EXPECT_EQ(BLACK, (*second.begin())->getPlayer());
    EXPECT_EQ(0u, second.count(goDrop(core, BLACK, "b2")));
}

TEST(GobangPositionTest, AScanLetsEitherSideMove) {
    const GameCoreRefHandle core = ticTacToe();
    const PositionValHandle scan =
        core.createPositionFromSensorBoard(scanOf({"X..", "...", "..O"}));
    EXPECT_EQ("X2/3/2O ?", scan.toString());
    EXPECT_TRUE(scan.isAmbiguous());
    EXPECT_EQ(10, scan.getPossibleElementCount());
    // With the turn open, both sides may drop on each of the 7 empty squares, which gives 7 x 2 =
    // 14 moves.
    EXPECT_EQ(14u, movesOf(scan).size());
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { core.createPositionFromSensorBoard(base::MxnSensorBoard(MxnLayout(8, 8))); },
        "GobangPosition constructor from sensor board: layout mismatch!"));
}

TEST(GobangPositionTest, TheGeneratorGoesOnAfterACompletedRow) {
    const GameCoreRefHandle core = ticTacToe();
    // X has completed the top row, yet Black is still to move.
    const PositionValHandle won = gobangPosition(core, {"XXX", "OO.", "..."}, BLACK);
    // The generator ignores the finished row and offers Black's 4 drops. Asking for result moves
    // adds 3 more, one of them White's win.
    EXPECT_EQ(4u, movesOf(won).size());
    const MoveSet withResults = movesOf(won, true);
    EXPECT_EQ(7u, withResults.size());
    EXPECT_TRUE(withResults.count(won.createResultMove(base::GameResult::WhiteWins)) == 1);

    MoveSet moves;
    // Naming White's c3 drop as the last move adds a takeback, which sorts last, to the 4 drops.
    won->generateAvailableMoves(moves, 3, false, goDrop(core, WHITE, "c3"));
    EXPECT_EQ(5u, moves.size());
    EXPECT_TRUE((*moves.rbegin())->isTakebackMove());

    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { won->generateAvailableMoves(moves, 2, false, MoveValHandle()); },
        "Gobang only supports tolerance 3 in generating moves! You should have checked it "
        "before calling this function."));
    EXPECT_EQ(3, won.getLowestSupportedGenerateMovesTolerance());
}

TEST(GobangPositionTest, DropsTheirUndoAndPasses) {
    const GameCoreRefHandle core = ticTacToe();
    PositionValHandle position = gobangPosition(core, {"X..", "...", "..."}, BLACK);
    // Undoing the drop restores both the square and the turn, and a pass flips the turn and flips
    // it back on undo.
    const MoveValHandle drop = goDrop(core, BLACK, "b2");
    position.performMove(drop);
    EXPECT_EQ("X2/1O1/3 W", position.toString());
    position.undoMove(drop);
    EXPECT_EQ("X2/3/3 B", position.toString());

    const MoveValHandle pass(
        new PassMove<unsigned char>(mxnCore<unsigned char>(core), BLACK, true));
    position.performMove(pass);
    EXPECT_EQ(WHITE, asGobang(position).getTurnState().getValue());
    position.undoMove(pass);
    EXPECT_EQ(BLACK, asGobang(position).getTurnState().getValue());
}

TEST(GobangPositionTest, RefusedMovesChangeNothing) {
    const GameCoreRefHandle core = ticTacToe();
    const auto* go = mxnCore<unsigned char>(core);
    // After each refused perform or undo, the position must still equal the saved copy. a3 holds
    // X, so Black cannot drop there, and an undo of a drop fails where the square does not hold
    // the dropped stone.
    PositionValHandle position = gobangPosition(core, {"X..", "...", "..."}, BLACK);
    const PositionValHandle before = position;
    // Black dropping White's stone is refused when played and again when undone.
    const MoveValHandle wrongStone(new OrdinaryDropMove<unsigned char>(
        go, BLACK, Stones::WHITE_STONE, base::Point(1, 1), true));
    // Gobang plays only OrdinaryDropMove, so a capture drop is refused even with no prisoners.
    const MoveValHandle captureDrop(new CaptureDropMove<unsigned char>(
        go, BLACK, Stones::BLACK_STONE, base::Point(1, 1), true, {}, {}));
    struct Case {
        MoveValHandle move;
        bool undo;
        const char* error;
    };
    for (const Case& c :
         {Case{goDrop(core, BLACK, "a3"), false, "DropMove: target square not empty!"},
          Case{wrongStone, false, "DropMove: Wrong piece!"},
          Case{captureDrop, false,
               "GobangPosition::performDropMove: dropMove is not of the OrdinaryDropMove type!"},
          Case{goDrop(core, BLACK, "a3"), true, "DropMove: Wrong piece at square!"},
          Case{goDrop(core, WHITE, "b2"), true, "DropMove: Wrong piece at square!"},
          Case{wrongStone, true, "DropMove: Wrong piece in dropMove!"}}) {
        EXPECT_TRUE(throwsWithText<InvalidMoveException>(
            [&] { c.undo ? position.undoMove(c.move) : position.performMove(c.move); }, c.error));
        EXPECT_TRUE(position == before) << c.error;
    }
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] {
            position.includeIntermediates(
                MoveValHandle(new PassMove<unsigned char>(go, BLACK, true)), 3);
        },
        "This game cannot play/include intermediates of pass moves!"));
}

TEST(GobangPositionTest, IntermediatesJoinTheMoveAndWidenWithHighCounts) {
    const GameCoreRefHandle core = ticTacToe();
    PositionValHandle position = gobangPosition(core, {"X..", "...", "..."}, BLACK);
    PositionValHandle wide = position;
    // With count 3 the target b2 becomes "empty or Black", the empty c1 at (2,2) stays empty, X at
    // (0,0) is untouched, and the turn becomes either side.
    position.includeIntermediates(goDrop(core, BLACK, "b2"), 3);
    const auto& board = asGobang(position).getBoardData();
    EXPECT_EQ(Stones::EMPTY | Stones::BLACK_STONE, board.at(1, 1));
    EXPECT_EQ(Stones::EMPTY, board.at(2, 2));
    EXPECT_EQ(Stones::WHITE_STONE, board.at(0, 0));
    EXPECT_EQ(BLACK | WHITE, asGobang(position).getTurnState().getValue());

    // With count 4 even the untouched empty square (2,2) widens to "empty or Black", while the
    // occupied (0,0) still holds only White's stone.
    wide.includeIntermediates(goDrop(core, BLACK, "b2"), 4);
    EXPECT_EQ(Stones::EMPTY | Stones::BLACK_STONE, asGobang(wide).getBoardData().at(2, 2));
    EXPECT_EQ(Stones::WHITE_STONE, asGobang(wide).getBoardData().at(0, 0));

    PositionValHandle ended = position;
    // Including a draw makes the turn unknown, and performing it leaves nobody to move and no
    // moves.
    ended.includeIntermediates(position.createResultMove(base::GameResult::Draw), 3);
    EXPECT_EQ(UNKNOWN, asGobang(ended).getTurnState().getValue());
    ended.performMove(position.createResultMove(base::GameResult::Draw));
    EXPECT_TRUE(ended.isNobodyToMove());
    EXPECT_TRUE(movesOf(ended).empty());
}

TEST(GobangPositionTest, GhostAgainstAScan) {
    const GameCoreRefHandle core = ticTacToe();
    const PositionValHandle position = gobangPosition(core, {"X..", ".O.", "..."}, WHITE);
    const PositionValHandle same =
        core.createPositionFromSensorBoard(scanOf({"X..", ".O.", "..."}));
    // Against an identical scan the ghost has a zero board and a zero turn: it is not possible as
    // a position but is still a good ghost.
    const PositionValHandle ghost = position.makeGhost(same);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(0, asGobang(ghost).getBoardData().at(x, y));
        }
    }
    EXPECT_EQ(0, asGobang(ghost).getTurnState().getValue());
    EXPECT_FALSE(ghost.isPossible());
    EXPECT_TRUE(ghost.isGoodGhost());

    const PositionValHandle moved =
        core.createPositionFromSensorBoard(scanOf({".X.", ".O.", "..."}));
    // Where the scan differs, the ghost keeps the position's own content: X at (0,0), empty at
    // (1,0). Those two differing squares are its 2 possible elements.
    const PositionValHandle diff = position.makeGhost(moved);
    EXPECT_EQ(Stones::WHITE_STONE, asGobang(diff).getBoardData().at(0, 0));
    EXPECT_EQ(Stones::EMPTY, asGobang(diff).getBoardData().at(1, 0));
    EXPECT_EQ(2, diff.getPossibleElementCount());
    // The ghost claims an empty square where the scan shows a stone.
    EXPECT_FALSE(diff.isGoodGhost());
}

TEST(GobangPositionTest, ComparisonsAssignmentAndOtherPositionKinds) {
    const GameCoreRefHandle core = ticTacToe();
    const PositionValHandle white = gobangPosition(core, {"X..", "...", "..."}, WHITE);
    const PositionValHandle scan =
        core.createPositionFromSensorBoard(scanOf({"X..", "...", "..."}));
    // The stones agree but the scan's turn is open, so the positions differ yet match. The
    // intersection narrows to the position with White to move, and the union widens to the scan.
    EXPECT_FALSE(white == scan);
    EXPECT_TRUE(white.matches(scan));
    EXPECT_TRUE((white & scan) == white);
    EXPECT_TRUE((white | scan) == scan);
    EXPECT_FALSE(white.matches(gobangPosition(core, {"X..", "...", "..."}, BLACK)));

    // Assigning through the mutable position copies the scan completely, and a SetupMove replaces
    // the start position with the given one.
    PositionValHandle assigned = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    assigned.getMutablePosition() = *scan;
    EXPECT_TRUE(assigned == scan);
    PositionValHandle setUp = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    setUp.performMove(MoveValHandle(new SetupMove(white)));
    EXPECT_TRUE(setUp == white);

    // A position of the other core is refused by assignment, equality, matching, &= and |=.
    const PositionValHandle other = goCore().createInitialPosition(0);
    EXPECT_TRUE(
        throwsWithText<ArgumentException>([&] { assigned.getMutablePosition() = *other; },
                                          "GobangPosition::operator= : different operands!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { (void)(*white == *other); }, "GobangPosition::operator== with different operands!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { white->matches(*other); },
        "GobangPosition::matches : other not of type GobangPosition!"));
    EXPECT_THROW(assigned.getMutablePosition() &= *other, ArgumentException);
    EXPECT_THROW(assigned.getMutablePosition() |= *other, ArgumentException);
}

TEST(GobangPositionTest, TextsAndFixedAnswers) {
    const GameCoreRefHandle core = ticTacToe();
    PositionValHandle position = gobangPosition(core, {"X..", "...", "..O"}, BLACK);
    EXPECT_EQ(
        "+-------+\n"
        "3 X . . |\n"
        "2 . . . |\n"
        "1 . . O |\n"
        "+-a-b-c-+\n"
        "Black to move\n",
        position->toBoardString());
    // Rotating turns the board by half a turn: X at a3 moves to c1 and O at c1 moves to a3, while
    // the turn stays Black's.
    position.rotate();
    EXPECT_EQ("O2/3/2X B", position.toString());
    EXPECT_TRUE(position.supportsRotation());
    EXPECT_TRUE(position.getMagicPieces().empty());
    EXPECT_TRUE(position.isLegalMove(MoveValHandle()));
    EXPECT_FALSE(position.canDetectGameResult());
    EXPECT_FALSE(position.hasTurn());
    EXPECT_TRUE(position->createTakebackMove(goDrop(core, BLACK, "b2"))->isTakebackMove());

    // Black's drops are listed top row first and left to right within a row, skipping O at a3 and
    // X at c1.
    base::MovePlusTextListValHandle list =
        position.generateMovePlusTextList(3, false, MoveValHandle());
    list->generateMoveText(false);
    EXPECT_EQ("b3 c3 a2 b2 c2 a1 b1", list->toString());
}

}  // namespace
}  // namespace zanthmerlow::games::test
