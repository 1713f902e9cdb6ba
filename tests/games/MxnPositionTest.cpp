/*
 * Exercises MxnPosition through TestPosition, which takes its width and height from the core,
 * accepts a comma-separated list of the operations and move families it supports, and records each
 * operation it carries out in calls(). The tests check that play, undo and include calls reach the
 * matching family, and that a missing one is refused with an InvalidMoveException naming operation
 * and family. They also check that setup moves assign the board and how result and takeback moves
 * are made and recorded. testOf downcasts the position behind a handle so its calls and board can
 * be read.
 */
#include <typeinfo>

#include <gtest/gtest.h>

#include "MoveFactory.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/GameResult.h"
#include "base/ThrowsWithText.h"
#include "games/SetupMove.h"

namespace zanthmerlow::games::test {
namespace {

using base::InvalidMoveException;
using base::MoveValHandle;
using base::PositionValHandle;
using namespace chess;

// A reference dynamic_cast throws std::bad_cast rather than yielding null when the position is not
// a TestPosition<T>.
template <typename T>
const TestPosition<T>& testOf(const PositionValHandle& position) {
    return dynamic_cast<const TestPosition<T>&>(*position);
}

TEST(MxnPositionTest, TakesItsSizeFromTheCore) {
    EXPECT_EQ(8, testOf<unsigned short>(chessCore().createInitialPosition(0)).getWidth());
    TestPosition<unsigned short> draughts(internationalDraughtsCore(), "");
    EXPECT_EQ(10, draughts.getWidth());
    EXPECT_EQ(10, draughts.getHeight());
    // A position whose element type differs from the core's, unsigned char against the chess
    // core's unsigned short, fails in its constructor with std::bad_cast.
    EXPECT_THROW(TestPosition<unsigned char>(chessCore(), ""), std::bad_cast);
}

TEST(MxnPositionTest, PlayMovesReachTheirFamily) {
    base::GameCoreRefHandle core = chessCore();
    MoveFactory m(core);
    PositionValHandle position = core.createInitialPosition(0);
    // The board is reached through the mutable position, so writing N on g1 gives the slide a
    // knight that the checks then find on f3 and, after the undo, on g1 again.
    auto& board =
        dynamic_cast<TestPosition<unsigned short>&>(position.getMutablePosition()).board();
    board.at(m.sq("g1")) = N;
    position.performMove(m.slide(N, "g1", "f3"));
    EXPECT_EQ(N, board.at(m.sq("f3")));
    position.includeIntermediates(m.slide(N, "f3", "g1"), 3);
    position.undoMove(m.slide(N, "g1", "f3"));
    EXPECT_EQ(N, board.at(m.sq("g1")));
    position.performMove(m.pass(WHITE));
    // calls() holds one entry per carried-out operation, written as the operation then the move
    // family, in call order.
    EXPECT_EQ(
        (std::vector<std::string>{"perform slide", "include slide", "undo slide", "perform pass"}),
        testOf<unsigned short>(position).calls());
}

TEST(MxnPositionTest, FamiliesWithoutAnOperationRefuseIt) {
    base::GameCoreRefHandle core = chessCore();
    MoveFactory m(core);
    // CHESS_FAMILIES has no undo for pass moves, so that call is refused with the family named in
    // the message.
    TestPosition<unsigned short> chess(core, CHESS_FAMILIES);
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { chess.undoMove(m.pass(WHITE)); },
                                                     "This game cannot undo pass moves!"));
    TestPosition<unsigned short> draughts(core, "perform slide,undo slide,include slide");
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { draughts.performMove(m.pass(WHITE)); },
                                                     "This game cannot play pass moves!"));
    // With no families all three operations on a slide are refused, and the empty calls()
    // afterwards shows that a refused call records nothing.
    TestPosition<unsigned short> none(core, "");
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { none.performMove(m.slide(N, "g1", "f3")); }, "This game cannot play slide moves!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { none.undoMove(m.slide(N, "g1", "f3")); },
                                                     "This game cannot undo slide moves!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { none.includeIntermediates(m.slide(N, "g1", "f3"), 3); },
        "This game cannot play/include intermediates of slide moves!"));
    EXPECT_TRUE(none.calls().empty());

    base::GameCoreRefHandle go = goCore();
    // GOBANG_FAMILIES allows playing and undoing a pass and including a drop but not including a
    // pass, as the refusal and the three recorded calls show.
    TestPosition<unsigned char> gobang(go, GOBANG_FAMILIES);
    MoveValHandle pass(new PassMove<unsigned char>(mxnCore<unsigned char>(go), WHITE, true));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { gobang.includeIntermediates(pass, 3); },
        "This game cannot play/include intermediates of pass moves!"));
    gobang.performMove(pass);
    gobang.undoMove(pass);
    gobang.includeIntermediates(goDrop(go, WHITE, "h8"), 3);
    EXPECT_EQ((std::vector<std::string>{"perform pass", "undo pass", "include drop"}),
              gobang.calls());
    TestPosition<unsigned char> noDrops(go, "");
    MoveValHandle drop = goDrop(go, WHITE, "h8");
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { noDrops.performMove(drop); },
                                                     "This game cannot play drop moves!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { noDrops.undoMove(drop); },
                                                     "This game cannot undo drop moves!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { noDrops.includeIntermediates(drop, 3); },
        "This game cannot play/include intermediates of drop moves!"));
}

// Performing a setup move gives the position the target's board, so the rook placed on (0, 0) of
// the target is found there afterwards.
TEST(MxnPositionTest, SetupMovesAssignThePosition) {
    base::GameCoreRefHandle core = chessCore();
    TestPosition<unsigned short>* target = new TestPosition<unsigned short>(core, CHESS_FAMILIES);
    target->board().at(base::Point(0, 0)) = R;
    MoveValHandle setup(new SetupMove(PositionValHandle(target)));
    TestPosition<unsigned short> position(core, CHESS_FAMILIES);
    position.performMove(setup);
    EXPECT_EQ(R, position.board().at(base::Point(0, 0)));
    // Built with false as its third argument, the position refuses the assignment a setup move
    // needs, with the message naming MxnPosition<T>::operator=.
    TestPosition<unsigned short> reversiLike(core, CHESS_FAMILIES, false);
    EXPECT_TRUE(throwsWithText<base::NotSupportedException>(
        [&] { reversiLike.performMove(setup); },
        "MxnPosition<T>::operator= : operation not supported!"));
}

// A draw result move ends the game, cannot be undone and prints as 1/2-1/2; performing it is
// recorded as end 1/2-1/2.
TEST(MxnPositionTest, MakesResultAndTakebackMoves) {
    base::GameCoreRefHandle core = chessCore();
    MoveFactory m(core);
    PositionValHandle position = core.createInitialPosition(0);
    MoveValHandle result = position.createResultMove(base::GameResult::Draw);
    EXPECT_TRUE(result->isGameEndMove());
    EXPECT_FALSE(result->isUndoable());
    EXPECT_EQ("1/2-1/2", result->toString());
    position.performMove(result);

    // Performing a takeback of the knight slide is recorded as an undo of that slide; wrapping a
    // setup move throws because it is not a play move and adds no entry to calls().
    MoveValHandle takeback = position.createTakebackMove(m.slide(N, "g1", "f3"));
    EXPECT_TRUE(takeback->isTakebackMove());
    EXPECT_EQ("Takeback(Nf3)", takeback->toString());
    position.performMove(takeback);
    MoveValHandle setup(new SetupMove(position));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { position.createTakebackMove(setup); },
        "TakebackMove constructor : move is not a PlayMove!"));
    EXPECT_EQ((std::vector<std::string>{"end 1/2-1/2", "undo slide"}),
              testOf<unsigned short>(position).calls());
}

}  // namespace
}  // namespace zanthmerlow::games::test
