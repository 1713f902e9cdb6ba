/*
 * Tests ProgramMoveParser, which turns a host's move text, or a goal position, into a move of the
 * tracked game and posts it as an event. The parameterised cases start a game, feed the parser
 * board moves, and then pass it a host text together with a colour flag. Each case checks the
 * posted texts, at most one expected log record, and the from and to positions of the last event
 * when it carries a move. Separate tests cover calls made without a game, answers to goal
 * positions, and a draughts capture over several pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoalTestSupport.h"
#include "base/ApplicationException.h"
#include "base/GameCore.h"
#include "base/LevelGuard.h"
#include "plugin/guidance/ProgramMoveParser.h"
#include "support/LogCapture.h"
#include "wxtools/MoveEvent.h"

namespace goals_test {
namespace {

using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::PositionValHandle;
using Texts = std::vector<std::string>;

struct HostMoveCase {
    const char* name;
    GameCoreRefHandle core;
    // Played on the board after the new game, in the default move-text format.
    Texts boardMoves;
    std::string hostText;
    // The colour the host claims to move for; it may differ from the side to move on the board.
    bool white;
    // Texts events.take() must return after the host text is answered; each case lists at least
    // one, because the check below reads the last event.
    Texts expected;
    // A log record the answer must leave; empty for none.
    std::string logText;
    // The position the program move is played from, as moves from the start.
    Texts from;
};

class ProgramMoveParserTest : public ::testing::TestWithParam<HostMoveCase> {};

// Each case starts a game, then feeds the board moves both to a local position and to the parser,
// so the two stay in step before the host text arrives.
TEST_P(ProgramMoveParserTest, AnswersTheHostsMoveText) {
    const HostMoveCase& c = GetParam();
    zanthmerlow::base::LevelGuard level(4);
    RecordedEvents events;
    ProgramMoveParser parser(events.sink());
    const PositionValHandle start = startOf(c.core);
    parser.newGame(start);
    PositionValHandle position = start;
    for (const std::string& text : c.boardMoves) {
        const auto move = moveOf(position, text);
        position.performMove(move);
        parser.movePlayed(move);
    }
    // Made after the board moves have been fed, before the host text is answered.
    const zanthmerlow::testsupport::LogCapture log;

    parser.programMoveReceived(c.hostText, c.white);

    EXPECT_EQ(events.take(), c.expected);
    // When a record is named it must occur exactly once; records with other texts are not checked.
    if (!c.logText.empty()) {
        EXPECT_EQ(log.recordsWithText(c.logText).size(), 1u) << c.logText;
    }
    // When the last event carries a move, that move must be answered from the start played through
    // c.from. For example, in CheckMarkStripped the from position is the one after e4 e5 Bc4 nc6,
    // and the to position is that position after Qh5.
    const auto& last = static_cast<const zanthmerlow::wxtools::MoveEvent&>(*events.events().back());
    if (!last.getMove().isNull()) {
        const PositionValHandle from = after(start, c.from);
        EXPECT_TRUE(last.getFromPosition() == from);
        EXPECT_TRUE(last.getToPosition() == from.copyAndPerformMove(last.getMove()));
    }
}

// Trace of PlayerPlayedAnotherMove: the board is after e4, the host sends d4 for white. d4 is
// matched in the position before the player's move, so from is the start, and the log names both
// moves. When the host's move equals the player's, as in JustPlayedByThePlayer, only "912 none" is
// posted.
INSTANTIATE_TEST_SUITE_P(
    , ProgramMoveParserTest,
    ::testing::Values(
        HostMoveCase{"ChessFirstMove", chess(), {}, "e4", true, {"912 e4"}, "", {}},
        HostMoveCase{"CheckMarkStripped",
                     chess(),
                     {"e4", "e5", "Bc4", "nc6"},
                     "Qh5+",
                     true,
                     {"912 Qh5"},
                     "",
                     {"e4", "e5", "Bc4", "nc6"}},
        HostMoveCase{"NoLegalMoveGivesTwoEmptyEvents",
                     chess(),
                     {},
                     "e5",
                     true,
                     {"912 none", "912 none"},
                     "Error: Move could not be matched: e5 in current position "
                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0",
                     {}},
        HostMoveCase{"JustPlayedByThePlayer",
                     chess(),
                     {"e4"},
                     "e4",
                     true,
                     {"912 none"},
                     "Program move e4 was just played.",
                     {}},
        HostMoveCase{"PlayerPlayedAnotherMove",
                     chess(),
                     {"e4"},
                     "d4",
                     true,
                     {"912 d4"},
                     "Player played wrong move! Program move: d4 but player played: e4",
                     {}},
        HostMoveCase{
            "NoMoveOfThePreviousPosition", chess(), {"e4"}, "Nf6", true, {"912 none"}, "", {}},
        HostMoveCase{"ColourNotToMoveWithoutPreviousPosition",
                     chess(),
                     {},
                     "e5",
                     false,
                     {"912 none"},
                     "Program move color differs from turn in currentPosition; previousPosition_ "
                     "is null!",
                     {}},
        HostMoveCase{
            "DraughtsFirstMove", internationalDraughts(), {}, "32-28", true, {"912 32-28"}, "", {}},
        HostMoveCase{
            "ReversiCurrentPosition", reversi(), {"d3"}, "c5", false, {"912 c5"}, "", {"d3"}},
        HostMoveCase{"ReversiJustPlayed",
                     reversi(),
                     {"d3"},
                     "d3",
                     true,
                     {"912 none"},
                     "Program move d3 was just played.",
                     {}},
        HostMoveCase{"ReversiPlayerPlayedAnotherMove",
                     reversi(),
                     {"d3"},
                     "f5",
                     true,
                     {"912 f5"},
                     "Player played wrong move! Program move: f5 but player played: d3",
                     {}},
        HostMoveCase{"ReversiNoMoveGivesOneEmptyEvent",
                     reversi(),
                     {"d3"},
                     "a1",
                     true,
                     {"912 none"},
                     "",
                     {}}),
    [](const ::testing::TestParamInfo<HostMoveCase>& info) {
        // Used as the test name, so every case name must be unique and usable as a test name.
        return std::string(info.param.name);
    });

// Without a game, either before newGame or after reset, each answer posts one empty event. A board
// move, however, throws.
TEST(ProgramMoveParser, WithoutAGameEveryAnswerIsEmpty) {
    RecordedEvents events;
    ProgramMoveParser parser(events.sink());
    parser.programMoveReceived("e4", true);
    parser.newGame(startOf(chess()));
    parser.reset();
    parser.programMoveReceived("e4", true);
    parser.goalPositionReceived(startOf(chess()));
    EXPECT_EQ(events.take(), (Texts{"912 none", "912 none", "912 none"}));
    EXPECT_THROW(parser.movePlayed(moveOf(startOf(chess()), "e4")),
                 zanthmerlow::base::ApplicationException);
}

// The parser is at the position after e4. Only a position one ply further maps to its move, here
// c5. The current position, an earlier one or a position two plies further each give none, and a
// null position throws.
TEST(ProgramMoveParser, FindsTheMoveThatLeadsToTheHostsPosition) {
    RecordedEvents events;
    ProgramMoveParser parser(events.sink());
    const PositionValHandle start = startOf(chess());
    parser.newGame(start);
    parser.movePlayed(moveOf(start, "e4"));

    parser.goalPositionReceived(after(start, {"e4", "c5"}));
    parser.goalPositionReceived(after(start, {"e4"}));
    parser.goalPositionReceived(start);
    parser.goalPositionReceived(after(start, {"e4", "c5", "Nf3"}));
    EXPECT_EQ(events.take(), (Texts{"912 c5", "912 none", "912 none", "912 none"}));
    EXPECT_THROW(parser.goalPositionReceived(PositionValHandle()),
                 zanthmerlow::base::ArgumentException);
}

// The multi-piece capture 33x4 is one move, whether it arrives as text or as the position it leads
// to; both answers name the same move.
TEST(ProgramMoveParser, ADraughtsCaptureOverSeveralPiecesIsOneMove) {
    const GameCoreRefHandle core = internationalDraughts();
    const PositionValHandle position = core.createPositionFromFen("W:W33:B28,19,18,9", false);
    RecordedEvents events;
    ProgramMoveParser parser(events.sink());
    parser.newGame(position);
    parser.programMoveReceived("33x4", true);
    parser.goalPositionReceived(position.copyAndPerformMove(moveOf(position, "33x4")));
    EXPECT_EQ(events.take(), (Texts{"912 33x4", "912 33x4"}));
}

}  // namespace
}  // namespace goals_test
