/*
 * Drives HighGoalManager through scripted scenarios and checks what it posts. Board keeps a real
 * position in step with the manager. Each Step either hands the manager a host move for the
 * current or the previous position, plays or takes back a board move, or clears the goal. After
 * every step the test compares the texts the recorder takes with the step's expected list.
 * Separate tests check the positions a move event carries, the refusal of host moves for positions
 * the manager does not know, and how a set-up move (a position jump) clears the goal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoalTestSupport.h"
#include "base/ApplicationException.h"
#include "base/GameDataSettings.h"
#include "base/Move.h"
#include "plugin/common/PluginMoves.h"
#include "plugin/guidance/HighGoalManager.h"
#include "wxtools/MoveEvent.h"
#include "wxtools/SourceIds.h"

namespace goals_test {
namespace {

using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::PositionValHandle;
using Texts = std::vector<std::string>;

// One thing that happens to the manager, and what it must post in answer.
struct Step {
    // Selects which branch of Board::apply runs for the step.
    enum Kind {
        // The host's move for the current board position.
        Program,
        // The host's move for the position before the player's last move.
        ProgramForPrevious,
        // A move the player makes on the board.
        Board,
        // The player takes his last board move back.
        Takeback,
        // The host's text matched nothing.
        Clear
    };
    Kind kind;
    // Parsed by moveOf against the position the step starts from; Takeback and Clear leave it
    // empty and never read it.
    std::string move;
    // The texts events.take() must return right after this step, in posting order; an empty list
    // would require that the step posts nothing.
    Texts expected;
};

// One parameter of the suite; its name becomes the test's name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct Scenario {
    const char* name;
    // Game whose rules parse both fen and every step's move text.
    GameCoreRefHandle core;
    // Empty for the game's start position.
    std::string fen;
    // Copied into the GameDataSettings the manager gets before the Board is built. With it on, a
    // board takeback reaches the host ("908 undo e4"); with it off, the goal is posted for replay
    // instead ("907 e4").
    bool outputTakebacks;
    std::vector<Step> steps;
};

// The board and the manager side by side: what the player does goes to the manager as the
// reconstruction would report it.
class Board {
public:
    // Resets the manager to the start before any step runs. The manager is held by reference, so
    // it must outlive the Board.
    Board(const PositionValHandle& start, HighGoalManager& manager)
        : position_(start), manager_(manager) {
        manager_.reset(start);
    }

    void apply(const Step& step) {
        switch (step.kind) {
            case Step::Program:
                // The host move is parsed in the current board position, and the board itself does
                // not change.
                program(position_, step.move);
                break;
            case Step::ProgramForPrevious:
                // previous_ is set only by play, so this step needs an earlier Board or Takeback
                // step.
                program(previous_, step.move);
                break;
            case Step::Board: {
                const MoveValHandle move = moveOf(position_, step.move);
                play(move);
                // Remembered so that a later Takeback can undo the newest board move; a Takeback
                // therefore needs a Board step that has not been taken back yet.
                played_.push_back(move);
                break;
            }
            case Step::Takeback: {
                const MoveValHandle takenBack = played_.back();
                played_.pop_back();
                // The takeback is played as an ordinary move from the current position, so
                // previous_ and the manager are updated exactly as for a forward move.
                play(position_.createTakebackMove(takenBack));
                break;
            }
            case Step::Clear:
                manager_.clearHighGoal();
                break;
        }
    }

private:
    // Hands the manager the position, the move and a copy of the position after it, leaving
    // position_ untouched.
    void program(const PositionValHandle& from, const std::string& text) {
        const MoveValHandle move = moveOf(from, text);
        manager_.highGoalReceived(from, move, from.copyAndPerformMove(move));
    }
    // previous_ is saved before performMove so that ProgramForPrevious refers to the position
    // before this move. The manager hears of the move only after the board has been updated.
    void play(const MoveValHandle& move) {
        previous_ = position_;
        position_.performMove(move);
        manager_.movePlayed(move);
    }

    PositionValHandle position_;
    PositionValHandle previous_;
    std::vector<MoveValHandle> played_;
    HighGoalManager& manager_;
};

// An empty fen stands for the game's start position; otherwise the FEN is read in the scenario's
// game.
PositionValHandle startOfScenario(const Scenario& scenario) {
    return scenario.fen.empty() ? startOf(scenario.core)
                                : scenario.core.createPositionFromFen(scenario.fen, false);
}

class HighGoalManagerTest : public ::testing::TestWithParam<Scenario> {};

// The settings are given to the manager before the Board is built, so the reset and every step
// already see the takeback setting. The step index in the failure message points at the step whose
// texts differ.
TEST_P(HighGoalManagerTest, JudgesBoardMovesAgainstTheGoals) {
    const Scenario& scenario = GetParam();
    RecordedEvents events;
    HighGoalManager manager(events.sink(), events.sink());
    zanthmerlow::base::GameDataSettings settings;
    settings.setOutputTakebacks(scenario.outputTakebacks);
    manager.setGameDataSettings(settings);
    Board board(startOfScenario(scenario), manager);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        board.apply(scenario.steps[i]);
        EXPECT_EQ(events.take(), scenario.steps[i].expected) << "step " << i;
    }
}

// Trace of ProgramMoveForThePreviousPosition: after e4 and e5, the host answers c5 for the
// position after e4. The manager asks for e5 to be undone ("907 undo e5"); once it is taken back
// it posts the goal c5; playing c5 then yields "907 none" followed by "908 c5".
INSTANTIATE_TEST_SUITE_P(
    , HighGoalManagerTest,
    ::testing::Values(Scenario{"FreeMovesGoToTheHost",
                               chess(),
                               "",
                               false,
                               {{Step::Board, "e4", {"908 e4"}}, {Step::Board, "e5", {"908 e5"}}}},
                      Scenario{"TakebackOffIsRejectedAndReplayed",
                               chess(),
                               "",
                               false,
                               {{Step::Board, "e4", {"908 e4"}},
                                {Step::Takeback, "", {"907 e4"}},
                                {Step::Board, "e4", {"907 none"}},
                                {Step::Board, "e5", {"908 e5"}}}},
                      Scenario{
                          "TakebackOnGoesToTheHost",
                          chess(),
                          "",
                          true,
                          {{Step::Board, "e4", {"908 e4"}}, {Step::Takeback, "", {"908 undo e4"}}}},
                      Scenario{"ProgramMoveForTheCurrentPosition",
                               chess(),
                               "",
                               false,
                               {{Step::Program, "e4", {"907 e4"}},
                                {Step::Board, "e4", {"907 none", "908 e4"}},
                                {Step::Board, "e5", {"908 e5"}}}},
                      Scenario{"ProgramMoveForThePreviousPosition",
                               chess(),
                               "",
                               false,
                               {{Step::Board, "e4", {"908 e4"}},
                                {Step::Board, "e5", {"908 e5"}},
                                {Step::ProgramForPrevious, "c5", {"907 undo e5"}},
                                {Step::Takeback, "", {"907 c5"}},
                                {Step::Board, "c5", {"907 none", "908 c5"}}}},
                      Scenario{"WrongMoveIsTakenBackBeforeTheGoalReturns",
                               chess(),
                               "",
                               true,
                               {{Step::Program, "e4", {"907 e4"}},
                                {Step::Board, "d4", {"907 undo d4"}},
                                {Step::Board, "e5", {"907 undo e5"}},
                                {Step::Takeback, "", {"907 undo d4"}},
                                {Step::Takeback, "", {"907 e4"}},
                                {Step::Board, "e4", {"907 none", "908 e4"}}}},
                      Scenario{"ClearedGoalLeavesTheBoardFree",
                               chess(),
                               "",
                               false,
                               {{Step::Program, "e4", {"907 e4"}},
                                {Step::Clear, "", {"907 none"}},
                                {Step::Board, "d4", {"908 d4"}}}},
                      Scenario{"NewProgramMoveReplacesThePendingOne",
                               chess(),
                               "",
                               false,
                               {{Step::Program, "e4", {"907 e4"}},
                                {Step::Program, "d4", {"907 d4"}},
                                {Step::Board, "d4", {"907 none", "908 d4"}}}},
                      Scenario{"DraughtsCaptureOverSeveralPiecesIsOneGoal",
                               internationalDraughts(),
                               "W:W33:B28,19,18,9",
                               false,
                               {{Step::Program, "33x4", {"907 33x4"}},
                                {Step::Board, "33x24", {"907 undo 33x24"}},
                                {Step::Takeback, "", {"907 33x4"}},
                                {Step::Board, "33x4", {"907 none", "908 33x4"}}}},
                      Scenario{"ReversiGoals",
                               reversi(),
                               "",
                               false,
                               {{Step::Board, "d3", {"908 d3"}},
                                {Step::Program, "c5", {"907 c5"}},
                                {Step::Board, "e3", {"907 undo e3"}},
                                {Step::Takeback, "", {"907 c5"}},
                                {Step::Board, "c5", {"907 none", "908 c5"}}}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// After a reset, one board move posts exactly one event. It is a MoveEvent whose positions are the
// start and the start after e4.
TEST(HighGoalManager, TheHostHearsOfAMoveWithThePositionsAroundIt) {
    RecordedEvents events;
    HighGoalManager manager(events.sink(), events.sink());
    const PositionValHandle start = startOf(chess());
    manager.reset(start);
    manager.movePlayed(moveOf(start, "e4"));
    ASSERT_EQ(events.events().size(), 1u);
    // The cast presumes the single event is a MoveEvent, which is exactly what this test is
    // checking.
    const auto& event = static_cast<const zanthmerlow::wxtools::MoveEvent&>(*events.events()[0]);
    EXPECT_TRUE(event.getFromPosition() == start);
    EXPECT_TRUE(event.getToPosition() == after(start, {"e4"}));
}

// A host move is accepted only for a position the manager tracks. Refused calls throw and post
// nothing, so the only text is the board move e4.
TEST(HighGoalManager, ProgramMoveForAnUnknownPositionIsRefused) {
    RecordedEvents events;
    HighGoalManager manager(events.sink(), events.sink());
    const PositionValHandle start = startOf(chess());
    const PositionValHandle elsewhere = after(start, {"d4", "d5"});
    const MoveValHandle move = moveOf(elsewhere, "c4");
    // Before any reset the manager has no position, so even a board move is refused.
    EXPECT_THROW(manager.movePlayed(moveOf(start, "e4")), zanthmerlow::base::ApplicationException);

    manager.reset(start);
    // elsewhere is two plies from start, so it is neither the current position nor the one before
    // it.
    EXPECT_THROW(manager.highGoalReceived(elsewhere, move, elsewhere.copyAndPerformMove(move)),
                 zanthmerlow::base::ArgumentException);
    manager.movePlayed(moveOf(start, "e4"));
    EXPECT_THROW(manager.highGoalReceived(elsewhere, move, elsewhere.copyAndPerformMove(move)),
                 zanthmerlow::base::ArgumentException);
    EXPECT_EQ(events.take(), Texts{"908 e4"});
}

// A set-up entry (a position jump) leaves no goal to answer: the goal is cleared and the host
// hears of the jump, then of the moves from the new position.
TEST(HighGoalManager, APositionJumpClearsTheGoalAndReachesTheHost) {
    RecordedEvents events;
    HighGoalManager manager(events.sink(), events.sink());
    const PositionValHandle start = startOf(chess());
    manager.reset(start);
    manager.highGoalReceived(start, moveOf(start, "e4"), after(start, {"e4"}));
    // Counts the events the host move has already posted, so the checks below index only what the
    // jump and the next move post.
    const std::size_t before = events.events().size();
    const PositionValHandle jumped =
        chess().createPositionFromFen("6k1/8/5K2/3B4/5N2/8/8/8 b - - 0 1", false);
    // A set-up move replaces the position instead of moving a piece; the manager must take it
    // without throwing.
    ASSERT_NO_THROW(manager.movePlayed(start.createSetupMove(jumped)));
    // Any legal move of the jumped position will do; the first in the list is used.
    const MoveValHandle next = *allMovesOf(jumped)->getMoves().begin();
    manager.movePlayed(next);

    const auto& all = events.events();
    // Exactly three events: the cleared goal, the set-up move sent to the host, and the move
    // played after it.
    ASSERT_EQ(all.size(), before + 3);
    const std::vector<const wxEvent*> told{all[before].get(), all[before + 1].get(),
                                           all[before + 2].get()};
    const auto moveOfEvent = [&](std::size_t i) {
        return static_cast<const zanthmerlow::wxtools::MoveEvent&>(*told[i]).getMove();
    };
    EXPECT_EQ(told[0]->GetId(), zanthmerlow::wxtools::ID_LOW_GOAL);
    // The cleared goal is posted with a null move.
    EXPECT_TRUE(moveOfEvent(0).isNull());
    EXPECT_EQ(told[1]->GetId(), zanthmerlow::wxtools::ID_MOVE_FOR_DLL);
    EXPECT_TRUE(moveOfEvent(1)->isSetupMove());
    EXPECT_EQ(told[2]->GetId(), zanthmerlow::wxtools::ID_MOVE_FOR_DLL);
    EXPECT_TRUE(moveOfEvent(2)->matches(*next));
}

}  // namespace
}  // namespace goals_test
