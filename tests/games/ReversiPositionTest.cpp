/*
 * Tests ReversiPosition on an 8x8 board: the start positions, scanned positions whose discs are of
 * open colour ('S') or whose turn is unknown ('?'), move generation with its passes and captures,
 * perft counts, capture and co-attacker lists when discs are ambiguous, undo, widening by
 * intermediate moves, the comparison operators, ghosts, and the texts written for moves and
 * boards. Positions come from the core's start types, from fixed sensor scans built by fromScan
 * and centreScan, or from row strings through reversiPosition; single moves are looked up by
 * square with reversiMoveAt. Helper functions wrap move generation and perft so each test stays
 * short.
 */
#include "games/ReversiPosition.h"

#include <typeinfo>

#include <gtest/gtest.h>

#include "ReversiTestPositions.h"
#include "TestGames.h"
#include "base/ApplicationException.h"
#include "base/InitialPositionTypes.h"
#include "base/LevelGuard.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/MxnSensorBoard.h"
#include "base/ThrowsWithText.h"
#include "games/DropMove.h"
#include "games/PassMove.h"
#include "support/LogCapture.h"

namespace zanthmerlow::games::test {
namespace {

using base::ApplicationException;
using base::ArgumentException;
using base::GameCoreRefHandle;
using base::InitialPositionTypes;
using base::InvalidMoveException;
using base::MoveSet;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;
using Discs = ReversiPieceSet;

// Generates with tolerance 3, the only one the position accepts, without game-end moves and
// without a last move to take back.
MoveSet movesOf(const PositionValHandle& position) {
    MoveSet moves;
    position->generateAvailableMoves(moves, 3, false, MoveValHandle());
    return moves;
}

// Only for moves known to be drops; the cast goes through PlayMove to the drop view.
const DropMove<unsigned char>& dropOf(const MoveValHandle& move) {
    return PlayMove<unsigned char>::asPlayMove(*move)->toDropMove();
}

// Counts the positions reached after exactly depth moves; each move is applied to a copy, so the
// given position never changes, and a pass counts as a move like any other.
std::uint64_t perft(const PositionValHandle& position, int depth) {
    if (depth == 0) {
        return 1;
    }
    std::uint64_t nodes = 0;
    for (const MoveValHandle& move : movesOf(position)) {
        nodes += perft(position.copyAndPerformMove(move), depth - 1);
    }
    return nodes;
}

// Wraps 64 sensor codes in an 8x8 sensor board and lets the core read a position from it.
PositionValHandle fromScan(const GameCoreRefHandle& core,
                           const std::vector<base::MxnSensorBoard::Code>& codes) {
    return core.createPositionFromSensorBoard(
        base::MxnSensorBoard(base::MxnLayout(8, 8), codes, 6));
}

// The 8 x 8 scan with the given codes on the four centre squares, row by row.
std::vector<base::MxnSensorBoard::Code> centreScan(std::vector<base::MxnSensorBoard::Code> centre) {
    // Index = 8 x row + column, so the centre squares (3,3), (4,3), (3,4) and (4,4) are 27, 28, 35
    // and 36; every other code stays 0.
    std::vector<base::MxnSensorBoard::Code> codes(64, 0);
    codes[27] = centre[0];
    codes[28] = centre[1];
    codes[35] = centre[2];
    codes[36] = centre[3];
    return codes;
}

// The default start puts white on (3,3) and (4,4), black on the other two centre squares, and
// white to move with no pass before.
TEST(ReversiPositionTest, DefaultStartHasTheColoursCrosswiseAndWhiteToMove) {
    const PositionValHandle start =
        reversi8x8().createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const ReversiPosition& position = asReversi(start);
    EXPECT_EQ(Discs::WHITE, position.getBoardData().at(3, 3));
    EXPECT_EQ(Discs::WHITE, position.getBoardData().at(4, 4));
    EXPECT_EQ(Discs::BLACK, position.getBoardData().at(4, 3));
    EXPECT_EQ(Discs::BLACK, position.getBoardData().at(3, 4));
    EXPECT_EQ("8/8/8/3WB3/3BW3/8/8/8 W", start.toString());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_NOT_PASS, position.getPassState());
    EXPECT_TRUE(start.isInitialPosition());
    EXPECT_TRUE(start.isDetermined());
    EXPECT_FALSE(start.isAmbiguous());
    EXPECT_EQ(66, start.getPossibleElementCount());
}

// The detect start and a scan of the centre both give discs of open colour; the scan also leaves
// turn and pass state unknown, yet it still counts as a start and matches the default one.
TEST(ReversiPositionTest, OtherStartsAndScansHaveDiscsOfOpenColour) {
    const GameCoreRefHandle core = reversi8x8();
    const PositionValHandle detect = core.createInitialPosition(InitialPositionTypes::INIT_DETECT);
    EXPECT_EQ("8/8/8/3SS3/3SS3/8/8/8 W", detect.toString());
    EXPECT_TRUE(detect.isInitialPosition());
    EXPECT_TRUE(detect.isAmbiguous());

    const PositionValHandle scan = fromScan(core, centreScan({1, 7, 7, 1}));
    EXPECT_EQ("8/8/8/3SS3/3SS3/8/8/8 ?", scan.toString());
    EXPECT_EQ(UNKNOWN, asReversi(scan).getTurnState().getValue());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_UNKNOWN, asReversi(scan).getPassState());
    EXPECT_TRUE(scan.isInitialPosition());
    EXPECT_TRUE(scan.matches(core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT)));
}

// The start check wants exactly the four centre squares filled, with no third disc of one colour,
// white to move and no pass just made; "S" stands in for either colour.
TEST(ReversiPositionTest, TheStartCheckWantsFourCentreDiscsWhiteToMoveAndNoPass) {
    const GameCoreRefHandle core = reversi8x8();
    const std::vector<std::string> centreOnly = {"........", "........", "........", "...WW...",
                                                 "...BS...", "........", "........", "........"};
    EXPECT_TRUE(reversiPosition(core, centreOnly, WHITE).isInitialPosition());
    EXPECT_FALSE(reversiPosition(core, centreOnly, BLACK).isInitialPosition());
    std::vector<std::string> threeWhite = centreOnly;
    threeWhite[4][4] = 'W';
    EXPECT_FALSE(reversiPosition(core, threeWhite, WHITE).isInitialPosition());
    std::vector<std::string> outside = centreOnly;
    outside[0][0] = 'B';
    EXPECT_FALSE(reversiPosition(core, outside, WHITE).isInitialPosition());
    std::vector<std::string> gap = centreOnly;
    gap[3][3] = '.';
    EXPECT_FALSE(reversiPosition(core, gap, WHITE).isInitialPosition());

    // The same board with white to move after a black pass fails the check because of the pass
    // state alone.
    PositionValHandle passed = reversiPosition(core, centreOnly, BLACK);
    passed.performMove(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), BLACK, true)));
    EXPECT_FALSE(passed.isInitialPosition());
}

// Each check logs one record at level 5; the failing board has three white discs, no black and one
// open, and its record gives those counts.
TEST(ReversiPositionTest, TheStartCheckIsLoggedAtLevelFive) {
    const base::LevelGuard level(5);
    const testsupport::LogCapture capture;
    const GameCoreRefHandle core = reversi8x8();
    core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT).isInitialPosition();
    reversiPosition(core,
                    {"........", "........", "........", "...WW...", "...WS...", "........",
                     "........", "........"},
                    WHITE)
        .isInitialPosition();
    const auto yes = capture.recordsWithText("Is an initial position.");
    ASSERT_EQ(1u, yes.size());
    EXPECT_EQ("91", yes[0].senderId);
    EXPECT_EQ("Reversi position: 8/8/8/3WB3/3BW3/8/8/8 W", yes[0].senderName);
    EXPECT_EQ("56", yes[0].msgTypeId);
    EXPECT_EQ("isInitialPosition()", yes[0].msgTypeName);
    EXPECT_EQ(1u, capture.recordsWithText("Not an initial position! numW=3 numB=0 numU=1").size());
}

// Open discs take the colour that already has two discs, so two whites turn the open discs black
// and two blacks turn them white; with one of each, or none, nothing is resolved.
TEST(ReversiPositionTest, AmbiguousStartsTakeTheMissingColour) {
    const GameCoreRefHandle core = reversi8x8();
    struct Case {
        const char* upper;
        const char* lower;
        const char* resolved;
    };
    for (const Case& c : {Case{"...WS...", "...SW...", "8/8/8/3WB3/3BW3/8/8/8 W"},
                          Case{"...SB...", "...BS...", "8/8/8/3WB3/3BW3/8/8/8 W"},
                          Case{"...WS...", "...SB...", "8/8/8/3WS3/3SB3/8/8/8 W"},
                          Case{"...SS...", "...SS...", "8/8/8/3SS3/3SS3/8/8/8 W"}}) {
        PositionValHandle position = reversiPosition(core,
                                                     {"........", "........", "........", c.upper,
                                                      c.lower, "........", "........", "........"},
                                                     WHITE);
        position.resolveAmbiguitiesInInitialPosition();
        EXPECT_EQ(c.resolved, position.toString()) << c.upper << "/" << c.lower;
    }
    // Once a move has been made the position is no longer a start, and the message repeats the
    // position.
    PositionValHandle played = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    played.performMove(reversiMoveAt(played, WHITE, Point(4, 2)));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { played.resolveAmbiguitiesInInitialPosition(); },
        "resolveAmbiguitiesInInitialPosition: This is not an initial position!\nPos: "
        "8/8/4W3/3WW3/3BW3/8/8/8 B"));
}

// From the start white has four drops, each turning exactly one black disc and needing no
// co-attacker.
TEST(ReversiPositionTest, WhiteOpensWithFourSingleFlips) {
    const PositionValHandle start =
        reversi8x8().createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const MoveSet moves = movesOf(start);
    ASSERT_EQ(4u, moves.size());
    std::vector<Point> squares;
    for (const MoveValHandle& move : moves) {
        const DropMove<unsigned char>& drop = dropOf(move);
        EXPECT_TRUE(drop.isCaptureDropMove());
        EXPECT_EQ(WHITE, drop.getPlayer());
        EXPECT_EQ(Discs::WHITE, drop.getPieceId());
        EXPECT_EQ(1u, drop.getCaptures().size());
        EXPECT_TRUE(drop.getCoAttackers().empty());
        squares.push_back(drop.getSquare());
    }
    // The four squares come out in order of rows 2, 3, 4, 5.
    EXPECT_EQ((std::vector<Point>{Point(4, 2), Point(5, 3), Point(2, 4), Point(3, 5)}), squares);
}

TEST(ReversiPositionTest, PerftFromTheStart) {
    const PositionValHandle start =
        reversi8x8().createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    // Depth 0 counts the start itself, depth 1 its four moves.
    const std::uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200};
    for (int depth = 0; depth < 7; ++depth) {
        EXPECT_EQ(expected[depth], perft(start, depth)) << "depth " << depth;
    }
}

// A white drop on (2,2) closes lines in all eight directions; captures are listed by direction, x
// step first, then y step from -1 to 1, and each line from the square outwards: up-left (1,1),
// left (1,2), down-left (1,3), up (2,1), down (2,3), up-right (3,1), right (3,2), (4,2), (5,2),
// down-right (3,3).
TEST(ReversiPositionTest, CapturesRunInDirectionOrderFromTheSquareOutwards) {
    const PositionValHandle position =
        reversiPosition(reversi8x8(),
                        {"W.W.W...", ".BBB....", "WB.BBBW.", ".BBB....", "W.W.W...", "........",
                         "........", "........"},
                        WHITE);
    const MoveValHandle move = reversiMoveAt(position, WHITE, Point(2, 2));
    ASSERT_TRUE(move.isNotNull());
    EXPECT_EQ((std::vector<Point>{Point(1, 1), Point(1, 2), Point(1, 3), Point(2, 1), Point(2, 3),
                                  Point(3, 1), Point(3, 2), Point(4, 2), Point(5, 2), Point(3, 3)}),
              dropOf(move).getCaptures());
    PositionValHandle after = position.copyAndPerformMove(move);
    // All ten discs turn white and black is to move.
    EXPECT_EQ("W1W1W3/1WWW4/WWWWWWW1/1WWW4/W1W1W3/8/8/8 B", after.toString());
}

// One case of white dropping on a square next to discs of open colour: its rows, padded to eight
// empty rows by the test, the expected captures and co-attackers, and the expected error text,
// empty when generation must succeed.
struct AmbiguityCase {
    const char* name;
    std::vector<std::string> rows;
    Point square;
    std::vector<Point> captures;
    std::vector<Point> coAttackers;
    const char* error;
};

class ReversiAmbiguityTest : public ::testing::TestWithParam<AmbiguityCase> {};

// A non-empty error means generating white's moves must throw it; otherwise an empty capture list
// means no move exists on the square.
TEST_P(ReversiAmbiguityTest, DiscsOfOpenColourTurnOrCloseOneDiscAtMost) {
    const AmbiguityCase& c = GetParam();
    std::vector<std::string> rows = c.rows;
    rows.resize(8, "........");
    const PositionValHandle position = reversiPosition(reversi8x8(), rows, WHITE);
    MoveSet moves;
    if (*c.error != '\0') {
        EXPECT_TRUE(throwsWithText<ApplicationException>(
            [&] { asReversi(position).generateAvailableMovesForPlayer(moves, WHITE); }, c.error));
        return;
    }
    const MoveValHandle move = reversiMoveAt(position, WHITE, c.square);
    if (c.captures.empty()) {
        EXPECT_TRUE(move.isNull());
        return;
    }
    ASSERT_TRUE(move.isNotNull());
    EXPECT_EQ(c.captures, dropOf(move).getCaptures());
    EXPECT_EQ(c.coAttackers, dropOf(move).getCoAttackers());
}

// All cases drop white on (0,0): an open disc before a white disc is captured; after a black disc,
// or after another open disc, it closes the line as a co-attacker; alone it gives no move; an open
// disc before two further discs, an open disc after two black ones, and an open disc beside a line
// with two flips each make generation throw.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReversiAmbiguityTest,
    ::testing::Values(
        AmbiguityCase{"OpenThenOwn", {".SW....."}, Point(0, 0), {Point(1, 0)}, {}, ""},
        AmbiguityCase{
            "OpponentThenOpen", {".BS....."}, Point(0, 0), {Point(1, 0)}, {Point(2, 0)}, ""},
        AmbiguityCase{"OpenThenOpen", {".SS....."}, Point(0, 0), {Point(1, 0)}, {Point(2, 0)}, ""},
        AmbiguityCase{"OpenAlone", {".S......"}, Point(0, 0), {}, {}, ""},
        AmbiguityCase{
            "OpenBeforeTwoOpponents", {".SBW...."}, Point(0, 0), {}, {}, "Ambiguity in captures!"},
        AmbiguityCase{"TwoOpponentsThenOpen",
                      {".BBS...."},
                      Point(0, 0),
                      {},
                      {},
                      "Ambiguous stone in too long row!"},
        AmbiguityCase{"OpenAloneBesideTwoFlips",
                      {".BBW....", "S......."},
                      Point(0, 0),
                      {},
                      {},
                      "Ambiguity in captures!"}),
    [](const ::testing::TestParamInfo<AmbiguityCase>& info) { return info.param.name; });

// Widening the start by white's first move leaves an unreadable value on the drop square and an
// unknown disc on the flipped one; the first message comes from the drop square, and once the undo
// empties it the unknown disc gives the second.
TEST(ReversiPositionTest, UnreadableDiscsStopTheGenerator) {
    const GameCoreRefHandle core = reversi8x8();
    PositionValHandle position = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const MoveValHandle move = reversiMoveAt(position, WHITE, Point(4, 2));
    position.includeIntermediates(move, 3);
    EXPECT_TRUE(throwsWithText<ApplicationException>([&] { movesOf(position); }, "Invalid piece!"));
    // Taking back a drop without captures empties its square and leaves the Unknown disc.
    position.undoMove(MoveValHandle(new CaptureDropMove<unsigned char>(
        mxnCore<unsigned char>(core), WHITE, Discs::WHITE, Point(4, 2), true, {}, {})));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { movesOf(position); }, "Unknown piece, this cannot be handled in finding moves!"));
}

// Black has no drop here, so the only move is a black pass; after it white can capture, a second
// pass is refused, and undoing the pass restores the board and the no-pass state.
TEST(ReversiPositionTest, ASideWithoutMovesPassesButNotTwiceInARow) {
    const GameCoreRefHandle core = reversi8x8();
    PositionValHandle position = reversiPosition(core,
                                                 {"WB......", "........", "........", "........",
                                                  "........", "........", "........", "........"},
                                                 BLACK);
    MoveSet moves = movesOf(position);
    ASSERT_EQ(1u, moves.size());
    const MoveValHandle pass = *moves.begin();
    EXPECT_TRUE(PlayMove<unsigned char>::asPlayMove(*pass)->isPassMove());
    EXPECT_EQ(BLACK, pass->getPlayer());

    position.performMove(pass);
    EXPECT_EQ(ReversiPosition::LAST_MOVE_PASS, asReversi(position).getPassState());
    ASSERT_EQ(1u, movesOf(position).size());
    EXPECT_TRUE(dropOf(*movesOf(position).begin()).isCaptureDropMove());
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { position.performMove(pass); },
                                                     "Cannot pass twice in a row!"));

    position.undoMove(pass);
    EXPECT_EQ("WB6/8/8/8/8/8/8/8 B", position.toString());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_NOT_PASS, asReversi(position).getPassState());
}

// With two white discs and nothing black, after black's pass white has no drop either, and no
// second pass is offered, so the list is empty.
TEST(ReversiPositionTest, AfterAPassASideWithoutMovesGetsNothing) {
    const GameCoreRefHandle core = reversi8x8();
    PositionValHandle position = reversiPosition(core,
                                                 {"WW......", "........", "........", "........",
                                                  "........", "........", "........", "........"},
                                                 BLACK);
    const MoveValHandle pass = *movesOf(position).begin();
    position.performMove(pass);
    EXPECT_TRUE(movesOf(position).empty());
}

// With the turn unknown, a white and a black pass compare equal, so the move set holds just one
// pass.
TEST(ReversiPositionTest, WithAnUnknownTurnBothPassesAreOneMove) {
    const PositionValHandle position = fromScan(reversi8x8(), centreScan({0, 0, 0, 1}));
    const MoveSet moves = movesOf(position);
    ASSERT_EQ(1u, moves.size());
    const MoveValHandle whitePass(
        new PassMove<unsigned char>(mxnCore<unsigned char>(position.getGameCore()), WHITE, true));
    const MoveValHandle blackPass(
        new PassMove<unsigned char>(mxnCore<unsigned char>(position.getGameCore()), BLACK, true));
    EXPECT_TRUE(whitePass == blackPass);
    EXPECT_TRUE(*moves.begin() == whitePass);
}

TEST(ReversiPositionTest, MoveTextsOfAPassAndOfDrops) {
    const GameCoreRefHandle core = reversi8x8();
    const PositionValHandle blocked =
        reversiPosition(core,
                        {"WB......", "........", "........", "........", "........", "........",
                         "........", "........"},
                        BLACK);
    // Game-end moves are requested here, so the three results follow the pass.
    base::MovePlusTextListValHandle passOnly =
        blocked.generateMovePlusTextList(3, true, MoveValHandle());
    passOnly->generateMoveText(false);
    EXPECT_EQ("Pass 1-0 0-1 1/2-1/2", passOnly->toString());
    EXPECT_FALSE(passOnly->findMovePlusText("Pass").isNull());

    const PositionValHandle start = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    base::MovePlusTextListValHandle opening =
        start.generateMovePlusTextList(3, false, MoveValHandle());
    opening->generateMoveText(false);
    // The core's default move-text format counts ranks from the bottom.
    EXPECT_EQ("e6 f5 c4 d3", opening->toString());
}

// With game-end moves and a last move given, the set holds the 4 drops, 3 results and 1 takeback,
// 8 in all, with the takeback last; any tolerance but 3 is refused.
TEST(ReversiPositionTest, GameEndAndTakebackMovesAreAddedOnRequest) {
    const PositionValHandle start =
        reversi8x8().createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const MoveValHandle first = reversiMoveAt(start, WHITE, Point(4, 2));
    MoveSet moves;
    start->generateAvailableMoves(moves, 3, true, first);
    EXPECT_EQ(8u, moves.size());
    EXPECT_TRUE((*moves.rbegin())->isTakebackMove());
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { start->generateAvailableMoves(moves, 2, false, MoveValHandle()); },
        "ReversiPosition::generateMovePlusTextList: invalid tolerance! Only 3 is supported. "
        "Please check supportsGenerateMovesTolerance(int) prior to calling this function!"));
    EXPECT_EQ(3, start.getLowestSupportedGenerateMovesTolerance());
}

// Undoing a drop restores the board and turn but leaves the pass state unknown, so the position
// matches the one before without being equal to it.
TEST(ReversiPositionTest, UndoingADropRestoresTheBoardButNotThePassState) {
    PositionValHandle position =
        reversi8x8().createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const PositionValHandle before = position;
    const MoveValHandle move = reversiMoveAt(position, WHITE, Point(4, 2));
    position.performMove(move);
    EXPECT_EQ("8/8/4W3/3WW3/3BW3/8/8/8 B", position.toString());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_NOT_PASS, asReversi(position).getPassState());
    position.undoMove(move);
    EXPECT_EQ(before.toString(), position.toString());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_UNKNOWN, asReversi(position).getPassState());
    EXPECT_TRUE(position.matches(before));
    EXPECT_FALSE(position == before);
}

// On a centre of four open discs a white drop on (2,3) captures (3,3), and the open disc on (4,3)
// closes the line as co-attacker; after the move both are settled white while row 4 stays open.
TEST(ReversiPositionTest, ADropSettlesDiscsOfOpenColour) {
    const GameCoreRefHandle core = reversi8x8();
    PositionValHandle position = fromScan(core, centreScan({1, 1, 1, 1}));
    const MoveValHandle move = reversiMoveAt(position, WHITE, Point(2, 3));
    ASSERT_TRUE(move.isNotNull());
    EXPECT_EQ(std::vector<Point>{Point(3, 3)}, dropOf(move).getCaptures());
    EXPECT_EQ(std::vector<Point>{Point(4, 3)}, dropOf(move).getCoAttackers());
    position.performMove(move);
    EXPECT_EQ("8/8/8/2WWW3/3SS3/8/8/8 B", position.toString());
}

// Each refused drop throws InvalidMoveException and leaves the position equal to the one before: a
// black disc dropped for white, a drop on an occupied square, a capture on a white disc, a
// co-attacker that is black, and a plain drop without captures; undo and widening refuse a plain
// drop as well.
TEST(ReversiPositionTest, RefusedDropsLeaveThePositionAsItWas) {
    const GameCoreRefHandle core = reversi8x8();
    const auto* mxn = mxnCore<unsigned char>(core);
    PositionValHandle position = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const PositionValHandle before = position;
    const auto drop = [&](unsigned char piece, Point square, std::vector<Point> captures,
                          std::vector<Point> coAttackers) {
        return MoveValHandle(new CaptureDropMove<unsigned char>(mxn, WHITE, piece, square, true,
                                                                captures, coAttackers));
    };
    struct Case {
        MoveValHandle move;
        const char* error;
    };
    for (const Case& c :
         {Case{drop(Discs::BLACK, Point(4, 2), {Point(4, 3)}, {}),
               "ReversiPosition::performDropMove: Wrong piece!"},
          Case{drop(Discs::WHITE, Point(3, 3), {Point(4, 3)}, {}),
               "ReversiPosition::performDropMove: target square not empty!"},
          Case{drop(Discs::WHITE, Point(4, 2), {Point(4, 3), Point(4, 4)}, {}),
               "ReversiPosition::performDropMove: target capture not of opponent's color! Target "
               "capture square at (4, 4), contents: 2"},
          Case{drop(Discs::WHITE, Point(4, 2), {Point(4, 3)}, {Point(3, 4)}),
               "ReversiPosition::performDropMove: coAttacker not of player's color!"},
          Case{MoveValHandle(new OrdinaryDropMove<unsigned char>(mxn, WHITE, Discs::WHITE,
                                                                 Point(4, 2), true)),
               "ReversiPosition::performDropMove: Is not a CaptureDropMove!"}}) {
        EXPECT_TRUE(
            throwsWithText<InvalidMoveException>([&] { position.performMove(c.move); }, c.error));
        EXPECT_TRUE(position == before) << c.error;
    }
    const MoveValHandle ordinary(
        new OrdinaryDropMove<unsigned char>(mxn, WHITE, Discs::WHITE, Point(4, 2), true));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>([&] { position.undoMove(ordinary); },
                                                     "Move is not a capture-drop move!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { position.includeIntermediates(ordinary, 3); },
        "ReversiPosition::includeIntermediatesDropMove: move is not a capture-drop move!"));
}

// Widening by a drop makes the target square either empty or white and the flipped disc unknown,
// and forgets both turn and pass state; widening by a pass forgets turn and pass state too.
TEST(ReversiPositionTest, IntermediatesWidenTheMovedSquaresAndForgetTheTurn) {
    const GameCoreRefHandle core = reversi8x8();
    PositionValHandle position = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    position.includeIntermediates(reversiMoveAt(position, WHITE, Point(4, 2)), 3);
    const ReversiPosition& widened = asReversi(position);
    EXPECT_EQ(Discs::EMPTY | Discs::WHITE, widened.getBoardData().at(4, 2));
    EXPECT_EQ(Discs::UNKNOWN, widened.getBoardData().at(4, 3));
    EXPECT_EQ(UNKNOWN, widened.getTurnState().getValue());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_UNKNOWN, widened.getPassState());

    PositionValHandle passing = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    passing.includeIntermediates(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), WHITE, true)), 3);
    EXPECT_EQ(UNKNOWN, asReversi(passing).getTurnState().getValue());
    EXPECT_EQ(ReversiPosition::LAST_MOVE_UNKNOWN, asReversi(passing).getPassState());
}

// Equality needs board, turn and pass state to agree; the default and detect starts differ but
// match, and & keeps the narrower start while | keeps the wider detect one.
TEST(ReversiPositionTest, ComparisonsCombineBoardTurnAndPassState) {
    const GameCoreRefHandle core = reversi8x8();
    const PositionValHandle start = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const PositionValHandle detect = core.createInitialPosition(InitialPositionTypes::INIT_DETECT);
    EXPECT_FALSE(start == detect);
    EXPECT_TRUE(start.matches(detect));
    EXPECT_TRUE((start & detect) == start);
    EXPECT_TRUE((start | detect) == detect);

    PositionValHandle passed = start;
    passed.performMove(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), WHITE, true)));
    // Undoing the pass brings back the no-pass state, so the position equals the start again.
    passed.undoMove(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), WHITE, true)));
    EXPECT_TRUE(passed == start);
    passed.performMove(
        MoveValHandle(new PassMove<unsigned char>(mxnCore<unsigned char>(core), BLACK, true)));
    EXPECT_FALSE(passed.matches(start));
    // After a black pass the pass states have nothing in common, so the & gives pass state 0 and
    // an impossible position.
    EXPECT_EQ(0, asReversi(passed & start).getPassState());
    EXPECT_FALSE((passed & start).isPossible());

    // A go position is of another type, and each comparison refuses it with its own message.
    const PositionValHandle other = goCore().createInitialPosition(0);
    EXPECT_TRUE(throwsWithText<ArgumentException>([&] { (void)(*start == *other); },
                                                  "Operator= with different operands!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { PositionValHandle(start).getMutablePosition() &= *other; },
        "ReversiPosition::operator&=: other not of type ReversiPosition!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { PositionValHandle(start).getMutablePosition() |= *other; },
        "ReversiPosition::operator|=: other not of type ReversiPosition!"));
    EXPECT_TRUE(throwsWithText<ArgumentException>(
        [&] { start->matches(*other); },
        "ReversiPosition::matches : other not of type ReversiPosition!"));
}

// The ghost of the start against a scan is 0 on most squares and keeps the start's discs on (3,4)
// and (4,4), with turn and pass state 0; the reverse ghost is not a good one.
TEST(ReversiPositionTest, GhostTextsRotationAndResults) {
    const GameCoreRefHandle core = reversi8x8();
    const PositionValHandle start = core.createInitialPosition(InitialPositionTypes::INIT_DEFAULT);
    const PositionValHandle scan = fromScan(core, centreScan({1, 1, 0, 0}));
    const PositionValHandle ghost = start.makeGhost(scan);
    const auto& board = asReversi(ghost).getBoardData();
    EXPECT_EQ(0, board.at(3, 3));
    EXPECT_EQ(0, board.at(0, 0));
    EXPECT_EQ(Discs::BLACK, board.at(3, 4));
    EXPECT_EQ(Discs::WHITE, board.at(4, 4));
    EXPECT_EQ(0, asReversi(ghost).getTurnState().getValue());
    EXPECT_EQ(0, asReversi(ghost).getPassState());
    EXPECT_EQ(2, ghost.getPossibleElementCount());
    EXPECT_TRUE(ghost.isGoodGhost());
    EXPECT_FALSE(scan.makeGhost(start).isGoodGhost());

    PositionValHandle rotated = start;
    // The start looks the same after rotation, so its text does not change.
    rotated.rotate();
    EXPECT_EQ("8/8/8/3WB3/3BW3/8/8/8 W", rotated.toString());
    EXPECT_TRUE(start.supportsRotation());
    EXPECT_TRUE(start.getMagicPieces().empty());
    EXPECT_TRUE(start.isLegalMove(MoveValHandle()));
    EXPECT_FALSE(start.hasTurn());
    EXPECT_FALSE(start.canDetectGameResult());

    // A draw result leaves nobody to move and no moves; the board text shows rank 8 at the top and
    // the files below.
    PositionValHandle ended = start;
    ended.performMove(start.createResultMove(base::GameResult::Draw));
    EXPECT_TRUE(ended.isNobodyToMove());
    EXPECT_TRUE(movesOf(ended).empty());
    EXPECT_EQ(
        "+-----------------+\n"
        "8 . . . . . . . . |\n"
        "7 . . . . . . . . |\n"
        "6 . . . . . . . . |\n"
        "5 . . . W B . . . |\n"
        "4 . . . B W . . . |\n"
        "3 . . . . . . . . |\n"
        "2 . . . . . . . . |\n"
        "1 . . . . . . . . |\n"
        "+-a-b-c-d-e-f-g-h-+\n"
        "None to move\n",
        ended->toBoardString());
}

}  // namespace
}  // namespace zanthmerlow::games::test
