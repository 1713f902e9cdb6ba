/*
 * Checks the draughts move generator for the English, Russian, Brazilian, international and
 * Turkish variants. `perft` counts the leaves of the move tree and compares them with known totals
 * from the start. Table-driven cases give the exact multiset of move texts White has in small
 * positions, side by side for the three 8x8 variants. Further tests cover turns with both sides or
 * nobody to move, the tolerance check, extra game-end and takeback moves, pieces other than men
 * and kings on a capture line, and log output at different levels.
 */
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DraughtsTestPositions.h"
#include "base/ApplicationException.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/LevelGuard.h"
#include "base/MxnSensorBoard.h"
#include "base/PositionValHandle.h"
#include "base/ThrowsWithText.h"
#include "games/BaseBrazilianDraughts8x8Core.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/BaseRussianDraughts8x8Core.h"
#include "games/DraughtsPosition.h"
#include "games/InternationalDraughtsCore.h"
#include "games/TurkishDraughtsCore.h"
#include "support/LogCapture.h"

namespace zanthmerlow::games {
namespace {

using base::GameCoreRefHandle;
using base::MoveSet;
using base::MoveValHandle;
using base::Position;
using base::PositionValHandle;
using test::describeMoves;
using test::draughtsPosition;
using Moves = std::multiset<std::string>;

// Handed to `PerftCase` as a factory, so each case gets its own core when the loop calls it.
template <typename Core>
GameCoreRefHandle makeCore() {
    return GameCoreRefHandle(new Core());
}

PositionValHandle startPosition(const GameCoreRefHandle& core) {
    return core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT);
}

MoveSet generate(const PositionValHandle& position) {
    MoveSet moves;
    (*position).generateAvailableMoves(moves, 3, false, MoveValHandle());
    return moves;
}

// Leaf count of the move tree; every move is performed and taken back on the one position.
std::uint64_t perft(Position& position, int depth) {
    MoveSet moves;
    position.generateAvailableMoves(moves, 3, false, MoveValHandle());
    if (depth == 1) {
        return moves.size();
    }
    std::uint64_t nodes = 0;
    for (const MoveValHandle& move : moves) {
        position.performMove(move);
        nodes += perft(position, depth - 1);
        position.undoMove(move);
    }
    return nodes;
}

struct PerftCase {
    const char* variant;
    std::function<GameCoreRefHandle()> core;
    std::vector<std::uint64_t> nodes;
};

// Perft figures from the start position, to depths that run quickly: the published ones, and
// for Turkish draughts those counted by hand (8 forward steps; then Black's 8; then 708).
TEST(DraughtsPerft, MatchesPublishedFiguresFromTheStart) {
    // All 8x8 variants agree up to depth 4 (7, 49, 302, 1469) and first differ at depth 5 (7361,
    // 7482, 7473), where captures with different rules appear. The 10x10 English board reproduces
    // the 8x8 figures for three plies.
    const std::vector<PerftCase> cases = {
        {"international", makeCore<InternationalDraughtsCore>, {9, 81, 658, 4265}},
        {"English", makeCore<EnglishCheckers8x8Core>, {7, 49, 302, 1469, 7361}},
        {"English on 10x10", makeCore<EnglishCheckers8x8On10x10Core>, {7, 49, 302}},
        {"Russian", makeCore<RussianDraughts8x8Core>, {7, 49, 302, 1469, 7482}},
        {"Brazilian", makeCore<BrazilianDraughts8x8Core>, {7, 49, 302, 1469, 7473}},
        {"Turkish", makeCore<TurkishDraughtsCore>, {8, 64, 708}},
    };
    for (const PerftCase& c : cases) {
        // `perft` needs a plain `Position` it can change in place, so a clone is owned here and
        // reused for every depth of the case.
        std::unique_ptr<Position> position((*startPosition(c.core())).clone());
        for (std::size_t depth = 1; depth <= c.nodes.size(); ++depth) {
            // Depth d is compared with element d-1 of the node list.
            EXPECT_EQ(perft(*position, static_cast<int>(depth)), c.nodes[depth - 1])
                << c.variant << " depth " << depth;
        }
    }
}

struct RuleCase {
    const char* rule;
    std::vector<std::string> white;
    std::vector<std::string> black;
    Moves english;
    Moves russian;
    Moves brazilian;
};

// One 8x8 position per rule, with the moves each variant offers White.
TEST(DraughtsMoveGeneration, RulesOfTheEightByEightVariants) {
    // Move texts use "-" for a slide, "x" before each landing square of a capture and "=K" for a
    // promotion. Example: White man d4 against Black men c3 and e5 gives English only d4xf6, while
    // Russian and Brazilian add the backward capture d4xb2.
    const std::vector<RuleCase> cases = {
        {"men capture backwards except in English checkers",
         {"d4"},
         {"c3", "e5"},
         {"d4xf6"},
         {"d4xb2", "d4xf6"},
         {"d4xb2", "d4xf6"}},
        {"a longer capture by another route; the maximum only in Brazilian draughts; a capture "
         "that can go on only continued",
         {"c3"},
         {"b4", "d4", "f6"},
         {"c3xa5", "c3xe5xg7"},
         {"c3xa5", "c3xe5xg7"},
         {"c3xe5xg7"}},
        {"a man reaching the last row during a capture goes on as a king only in Russian "
         "draughts",
         {"b6"},
         {"c7", "f6"},
         {"b6xd8=K"},
         {"b6xd8xg5=K", "b6xd8xh4=K"},
         {"b6xd8=K"}},
        {"a man passing the last row is promoted only in Russian draughts",
         {"d6"},
         {"e7", "g7"},
         {"d6xf8=K"},
         {"d6xf8xh6=K"},
         {"d6xf8xh6"}},
        {"kings fly except in English checkers",
         {"Kd4"},
         {"f6"},
         {"d4-c3", "d4-c5", "d4-e3", "d4-e5"},
         {"d4xg7", "d4xh8"},
         {"d4xg7", "d4xh8"}},
        {"a flying king lands where its capture goes on",
         {"Ka1"},
         {"b2", "d6"},
         {"a1xc3"},
         {"a1xe5xb8", "a1xe5xc7"},
         {"a1xe5xb8", "a1xe5xc7"}},
        {"plain moves when no capture exists; a man on the last row but one promotes",
         {"a7", "Kh2"},
         {"h8"},
         {"a7-b8=K", "h2-g1", "h2-g3"},
         {"a7-b8=K", "h2-g1", "h2-g3", "h2-f4", "h2-e5", "h2-d6", "h2-c7", "h2-b8"},
         {"a7-b8=K", "h2-g1", "h2-g3", "h2-f4", "h2-e5", "h2-d6", "h2-c7", "h2-b8"}},
    };
    const GameCoreRefHandle english = makeCore<EnglishCheckers8x8Core>();
    const GameCoreRefHandle russian = makeCore<RussianDraughts8x8Core>();
    const GameCoreRefHandle brazilian = makeCore<BrazilianDraughts8x8Core>();
    // Every position is rebuilt for each core, with White to move, and compared as a multiset, so
    // a duplicated move would fail the test.
    for (const RuleCase& c : cases) {
        EXPECT_EQ(describeMoves(draughtsPosition(english, 'W', c.white, c.black)), c.english)
            << "English: " << c.rule;
        EXPECT_EQ(describeMoves(draughtsPosition(russian, 'W', c.white, c.black)), c.russian)
            << "Russian: " << c.rule;
        EXPECT_EQ(describeMoves(draughtsPosition(brazilian, 'W', c.white, c.black)), c.brazilian)
            << "Brazilian: " << c.rule;
    }
}

struct PositionCase {
    const char* rule;
    char turn;
    std::vector<std::string> white;
    std::vector<std::string> black;
    Moves moves;
};

// Unlike `RuleCase`, the side to move comes from each case, so Black's moves can be tested too.
void expectMoves(const GameCoreRefHandle& core, const std::vector<PositionCase>& cases) {
    for (const PositionCase& c : cases) {
        EXPECT_EQ(describeMoves(draughtsPosition(core, c.turn, c.white, c.black)), c.moves)
            << c.rule;
    }
}

TEST(DraughtsMoveGeneration, InternationalDraughts) {
    expectMoves(makeCore<InternationalDraughtsCore>(),
                {
                    {"a man captures forwards and backwards, and no plain move is offered",
                     'W',
                     {"e5", "a1"},
                     {"d6", "f4"},
                     {"e5xc7", "e5xg3"}},
                    {"only the capture of the most pieces",
                     'W',
                     {"e5", "j1"},
                     {"d6", "d8", "i2"},
                     {"e5xc7xe9"}},
                    {"a man passing over the last row is not promoted",
                     'W',
                     {"d8"},
                     {"e9", "g9"},
                     {"d8xf10xh8"}},
                    {"Black moves downwards", 'B', {"a1"}, {"e5"}, {"e5-d4", "e5-f4"}},
                });
}

TEST(DraughtsMoveGeneration, RussianDraughts) {
    expectMoves(makeCore<RussianDraughts8x8Core>(),
                {
                    {"a man promoted during a capture lands where the capture goes on",
                     'B',
                     {"b4", "f4", "a3", "e3", "b2", "d2", "f2", "h2", "a1", "c1", "g1"},
                     {"b8", "d8", "f8", "h8", "a7", "c7", "e7", "g7", "d6", "h6", "a5"},
                     {"a5xc3xe1xg3xe5=K"}},
                });
}

TEST(DraughtsMoveGeneration, TurkishDraughts) {
    expectMoves(
        makeCore<TurkishDraughtsCore>(),
        {
            {"men move forwards and sideways, never backwards or diagonally",
             'W',
             {"d4"},
             {"h8"},
             {"d4-c4", "d4-d5", "d4-e4"}},
            {"a man promotes on the last row", 'W', {"d7"}, {"a1"}, {"d7-c7", "d7-d8=K", "d7-e7"}},
            {"men capture sideways and forwards, not backwards",
             'W',
             {"d4"},
             {"c4", "d3", "d5"},
             {"d4xb4", "d4xd6"}},
            {"a king flies and captures orthogonally",
             'W',
             {"Kb2"},
             {"b5"},
             {"b2xb6", "b2xb7", "b2xb8"}},
            {"a king never turns back by 180 degrees",
             'W',
             {"Kd4"},
             {"b4", "e4"},
             {"d4xa4", "d4xf4", "d4xg4", "d4xh4"}},
            {"a king passes a square it captured on earlier in the move",
             'W',
             {"Ka4"},
             {"c4", "d5", "c6", "b5", "e4"},
             {"a4xd4xd6xb6xb4xf4", "a4xd4xd6xb6xb4xg4", "a4xd4xd6xb6xb4xh4"}},
        });
}

// Turn 7 yields the moves of both sides: the English start has 7 for each, 14 in all, including a
// White move and a Black one.
TEST(DraughtsMoveGeneration, UnknownTurnGivesTheMovesOfBothSides) {
    PositionValHandle position = startPosition(makeCore<EnglishCheckers8x8Core>());
    position.setTurn(7);
    const Moves moves = describeMoves(position);
    EXPECT_EQ(moves.size(), 14u);
    EXPECT_EQ(moves.count("c3-d4"), 1u);
    EXPECT_EQ(moves.count("d6-c5"), 1u);
}

TEST(DraughtsMoveGeneration, NobodyToMoveGivesNoMoves) {
    PositionValHandle position = startPosition(makeCore<EnglishCheckers8x8Core>());
    // Turn 1 names nobody, so nothing is generated.
    position.setTurn(1);
    EXPECT_TRUE(generate(position).empty());
}

TEST(DraughtsMoveGeneration, ToleranceAndExtraMoves) {
    const PositionValHandle position = startPosition(makeCore<RussianDraughts8x8Core>());
    MoveSet moves;
    // Tolerance 2 is below the lowest supported value, 3, and is rejected with an exception.
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] { (*position).generateAvailableMoves(moves, 2, false, MoveValHandle()); },
        "DraughtsPosition::generateMovePlusTextList: Invalid tolerance! Please check "
        "supportsGeneateMovesTolerance first."));
    EXPECT_EQ((*position).getLowestSupportedGenerateMovesTolerance(), 3);

    // A result move is not undoable, so it cannot be passed as the move to take back.
    const MoveValHandle result = position.createResultMove(base::GameResult::Draw);
    EXPECT_TRUE(throwsWithText<base::ArgumentException>(
        [&] { (*position).generateAvailableMoves(moves, 3, false, result); },
        "DraughtsPosition::generateMovePlusTextList: moveToTakeBack not undoable!"));

    // With the extra-moves flag set, the list gains game-end moves and a takeback of `played`
    // besides the ordinary moves.
    const MoveValHandle played = *generate(position).begin();
    (*position).generateAvailableMoves(moves, 3, true, played);
    int gameEnds = 0;
    int takebacks = 0;
    for (const MoveValHandle& move : moves) {
        gameEnds += move->isGameEndMove() ? 1 : 0;
        takebacks += move->isTakebackMove() ? 1 : 0;
    }
    // Seven opening slides, three game-end moves and one takeback.
    EXPECT_EQ(moves.size(), 7u + 3u + 1u);
    EXPECT_EQ(gameEnds, 3);
    EXPECT_EQ(takebacks, 1);
}

// A White Win piece (sensor code 14) on a capture line: the first capture of a White king (9)
// on a1 passes over it, a continuing capture stops with an error.
PositionValHandle kingAndResultPiece(const GameCoreRefHandle& core, const char* resultSquare) {
    // The codes vector covers the 64 squares of the 8x8 board; every square not set below stays 0.
    std::vector<base::MxnSensorBoard::Code> codes(64, 0);
    const auto put = [&](const char* square, int code) {
        const base::Point point = test::algebraicSquare(square);
        // Rows are flipped, so the vector runs from the top row down: a point with y 0 and x 0
        // goes to index 56.
        codes[(7 - point.y) * 8 + point.x] = static_cast<base::MxnSensorBoard::Code>(code);
    };
    put("a1", 9);
    put("e5", 2);
    put(resultSquare, 14);
    PositionValHandle position =
        core.createPositionFromSensorBoard(base::MxnSensorBoard(base::MxnLayout(8, 8), codes, 6));
    // 4 is the value used for White in the execution tests.
    position.setTurn(4);
    return position;
}

TEST(DraughtsMoveGeneration, PiecesOtherThanMenAndKingsOnACaptureLine) {
    const GameCoreRefHandle core = makeCore<BrazilianDraughts8x8Core>();
    // With the result piece on c3, the king's first capture passes over it, takes e5 and may land
    // on f6, g7 or h8.
    EXPECT_EQ(describeMoves(kingAndResultPiece(core, "c3")), (Moves{"a1xf6", "a1xg7", "a1xh8"}));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { generate(kingAndResultPiece(core, "g7")); },
        "DraughtsPosition::generateMoreJumpMoves : unknown piece at target!"));
}

TEST(DraughtsMoveGeneration, LogsAtLevelsFiveAndSix) {
    const PositionValHandle position = startPosition(makeCore<EnglishCheckers8x8Core>());
    const std::string finding =
        "Finding moves for player White to move, board is: " + (*position).toString();
    // Level 4 logs neither line, level 5 only the start line, and level 6 also the finishing line
    // with the move counts.
    for (const int level : {4, 5, 6}) {
        base::LevelGuard guard(level);
        testsupport::LogCapture capture;
        generate(position);
        const auto entries = capture.records();
        int found = 0;
        int finished = 0;
        for (const auto& record : entries) {
            // `rfind` with position 0 only matches at the start, so this is a prefix test on the
            // message.
            found += record.msgText.rfind("Finding moves for player White to move", 0) == 0;
            finished +=
                record.msgText.rfind("Finished finding moves for player White to move", 0) == 0 &&
                record.msgText.find("#slideMoves=7  #jumpMoves=0") != std::string::npos;
        }
        EXPECT_EQ(found, level >= 5 ? 1 : 0) << level;
        EXPECT_EQ(finished, level >= 6 ? 1 : 0) << level;
    }
}

}  // namespace
}  // namespace zanthmerlow::games
