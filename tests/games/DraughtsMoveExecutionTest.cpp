/*
 * Checks that performing a draughts move and taking it back restores the position exactly, and
 * what a position looks like once the squares a move touches are widened with intermediates. The
 * helpers at the top produce every move from a position at tolerance 3, pick one by the text
 * `describeMove` gives it, and read the raw board code on one square.
 * `positionsWithManyKindsOfMove` feeds the perform/undo test with five start positions plus four
 * hand-built ones. The later tests build single positions with `draughtsPosition` and compare
 * whole positions or individual square codes.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DraughtsTestPositions.h"
#include "base/ApplicationException.h"
#include "base/GameCoreRefHandle.h"
#include "base/InitialPositionTypes.h"
#include "base/PositionValHandle.h"
#include "base/ThrowsWithText.h"
#include "games/BaseBrazilianDraughts8x8Core.h"
#include "games/BaseEnglishCheckersCore.h"
#include "games/BaseRussianDraughts8x8Core.h"
#include "games/DraughtsPosition.h"
#include "games/InternationalDraughtsCore.h"
#include "games/JumpMove.h"
#include "games/OrdinarySlideMove.h"
#include "games/TurkishDraughtsCore.h"

namespace zanthmerlow::games {
namespace {

using base::GameCoreRefHandle;
using base::MoveSet;
using base::MoveValHandle;
using base::Point;
using base::PositionValHandle;
using test::algebraicSquare;
using test::describeMove;
using test::draughtsPosition;

// The player values carried by moves and turns; `WHITE` is compared with `move->getPlayer()` and
// used as the mover when moves are built by hand.
constexpr int WHITE = 4;
constexpr int BLACK = 2;

MoveSet generate(const PositionValHandle& position) {
    MoveSet moves;
    (*position).generateAvailableMoves(moves, 3, false, MoveValHandle());
    return moves;
}

// Searches the full move list for a move whose text matches exactly. On no match it records a
// non-fatal gtest failure and returns an empty handle, so the test keeps running and reports every
// later mismatch as well.
MoveValHandle findMove(const PositionValHandle& position, const std::string& text) {
    for (const MoveValHandle& move : generate(position)) {
        if (describeMove(*move) == text) {
            return move;
        }
    }
    ADD_FAILURE() << "no move " << text;
    return MoveValHandle();
}

unsigned short codeAt(const PositionValHandle& position, const char* square) {
    // Throws `std::bad_cast` if the position is not a `DraughtsPosition`, which ends the test with
    // an error rather than a misleading value.
    const auto& draughts = dynamic_cast<const DraughtsPosition&>(*position);
    return draughts.getBoardData().at(algebraicSquare(square));
}

struct Positions {
    const char* name;
    PositionValHandle position;
};

// Builds nine positions: the default start of each of the five variants, then four positions with
// a king capture that loops back to its square, a mix of men and kings, a Russian promotion in
// mid-capture and a Turkish king crossing a square it captured on.
std::vector<Positions> positionsWithManyKindsOfMove() {
    const GameCoreRefHandle international(new InternationalDraughtsCore());
    const GameCoreRefHandle russian(new RussianDraughts8x8Core());
    const GameCoreRefHandle turkish(new TurkishDraughtsCore());
    std::vector<Positions> positions;
    for (const GameCoreRefHandle& core :
         {international, russian, turkish, GameCoreRefHandle(new EnglishCheckers8x8Core()),
          GameCoreRefHandle(new BrazilianDraughts8x8Core())}) {
        positions.push_back(
            {"start", core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT)});
    }
    positions.push_back({"international king returning to its square",
                         draughtsPosition(international, 'W', {"Ke1"}, {"d2", "f2", "d4", "f4"})});
    positions.push_back({"international men and kings of both sides",
                         draughtsPosition(international, 'B', {"e5", "Ka1", "h8"},
                                          {"d6", "f6", "Kj10", "g9", "i2"})});
    positions.push_back({"Russian promotion during a capture",
                         draughtsPosition(russian, 'W', {"b6", "a7"}, {"c7", "f6"})});
    positions.push_back(
        {"Turkish king crossing a captured square",
         draughtsPosition(turkish, 'W', {"Ka4", "h7"}, {"c4", "d5", "c6", "b5", "e4"})});
    return positions;
}

TEST(DraughtsMoveExecution, PerformThenUndoRestoresThePosition) {
    for (const Positions& p : positionsWithManyKindsOfMove()) {
        const MoveSet moves = generate(p.position);
        ASSERT_FALSE(moves.empty()) << p.name;
        for (const MoveValHandle& move : moves) {
            // The inequality check below expects this handle to differ from `p.position` after the
            // move, so the two must not share one mutable board.
            PositionValHandle position = p.position;
            position.performMove(move);
            // Performing any move must hand the turn to the other side.
            EXPECT_EQ(position.getTurn(), move->getPlayer() == WHITE ? BLACK : WHITE);
            // Guards against a move that changes nothing, since undo would then trivially pass the
            // equality check.
            EXPECT_FALSE(position == p.position) << p.name << " " << describeMove(*move);
            position.undoMove(move);
            EXPECT_TRUE(position == p.position) << p.name << " " << describeMove(*move);
        }
    }
}

TEST(DraughtsMoveExecution, CaptureRemovesItsPrisonersAndPromotes) {
    const GameCoreRefHandle russian(new RussianDraughts8x8Core());
    PositionValHandle position = draughtsPosition(russian, 'W', {"b6", "a7"}, {"c7", "f6", "h8"});
    // The man promotes on d8 and goes on capturing as a king to g5, so both c7 and f6 disappear in
    // one move.
    position.performMove(findMove(position, "b6xd8xg5=K"));
    EXPECT_TRUE(position == draughtsPosition(russian, 'B', {"Kg5", "a7"}, {"h8"}))
        << position.toString();

    position.performMove(findMove(position, "h8-g7"));
    // A plain slide onto the last row promotes too; Black's reply in between only serves to give
    // the turn back to White.
    position.performMove(findMove(position, "a7-b8=K"));
    EXPECT_TRUE(position == draughtsPosition(russian, 'B', {"Kg5", "Kb8"}, {"g7"}))
        << position.toString();
}

TEST(DraughtsMoveExecution, KingCaptureEndingOnItsOwnSquare) {
    const GameCoreRefHandle international(new InternationalDraughtsCore());
    const PositionValHandle start =
        draughtsPosition(international, 'W', {"Ke1"}, {"d2", "f2", "d4", "f4"});
    // The king can go round the four men in either direction, so exactly two moves are offered and
    // both end on e1.
    EXPECT_EQ(test::describeMoves(start),
              (std::multiset<std::string>{"e1xc3xe5xg3xe1", "e1xg3xe5xc3xe1"}));
    const MoveValHandle loop = findMove(start, "e1xg3xe5xc3xe1");
    EXPECT_EQ(loop->getSource(), loop->getDest());

    PositionValHandle position = start;
    position.performMove(loop);
    // After the loop every black man is gone and the king stands on e1 again, with Black to move.
    EXPECT_TRUE(position == draughtsPosition(international, 'B', {"Ke1"}, {}))
        << position.toString();
    position.undoMove(loop);
    EXPECT_TRUE(position == start);
}

struct WideningCase {
    const char* move;
    std::map<std::string, unsigned short> codes;
};

// What may be seen on the board while a move is carried out: the piece on every square it
// passes, the promotion piece on the destination, anything on the captured squares.
TEST(DraughtsMoveExecution, IntermediatesWidenThePathOfTheMove) {
    const GameCoreRefHandle russian(new RussianDraughts8x8Core());
    const PositionValHandle start =
        draughtsPosition(russian, 'W', {"c3", "Ka1", "a7", "b6"}, {"c7", "f6"});
    const PositionValHandle plain = draughtsPosition(russian, 'W', {"c3", "Ka1", "a7"}, {"h8"});
    // Each case names the squares to probe and their expected codes. For the jump, the path b6,
    // c7, d8, e7, f6, g5 is probed square by square: the two captured squares expect 1853, the
    // squares passed expect 5, and the destination expects 13. h4, just beyond the end, expects 1
    // like b2 and e5 around the one-step slide.
    const std::vector<std::pair<PositionValHandle, WideningCase>> cases = {
        {plain, {"c3-d4", {{"c3", 5}, {"d4", 5}, {"b2", 1}, {"e5", 1}}}},
        {plain, {"a1-b2", {{"a1", 9}, {"b2", 9}, {"c3", 4}}}},
        {plain, {"a7-b8=K", {{"a7", 5}, {"b8", 13}}}},
        {start,
         {"b6xd8xg5=K",
          {{"b6", 5}, {"c7", 1853}, {"d8", 5}, {"e7", 5}, {"f6", 1853}, {"g5", 13}, {"h4", 1}}}},
    };
    for (const auto& [position, c] : cases) {
        const PositionValHandle widened =
            position.copyAndIncludeIntermediates(findMove(position, c.move), 3);
        // A widened position is expected to carry turn 7, the value the move generator tests use
        // for a turn of both sides.
        EXPECT_EQ(widened.getTurn(), 7) << c.move;
        for (const auto& [square, code] : c.codes) {
            EXPECT_EQ(codeAt(widened, square.c_str()), code) << c.move << " " << square;
        }
    }
}

TEST(DraughtsMoveExecution, IntermediatesOfACrookedMoveAreRefused) {
    const GameCoreRefHandle russian(new RussianDraughts8x8Core());
    PositionValHandle position = draughtsPosition(russian, 'W', {"c3"}, {"h8"});
    const auto& core = dynamic_cast<const BaseDraughtsCore&>(*russian);
    // c3 to d5 is one file and two ranks away, which is none of the eight basic directions, so
    // widening must refuse it.
    const MoveValHandle slide(new OrdinarySlideMove<unsigned short>(
        &core, WHITE, 4, algebraicSquare("c3"), algebraicSquare("d5"), false, true, false));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { position.includeIntermediates(slide, 3); },
        "DraughtsPosition::includeIntermediatesSlideMove : non-jump; invalid direction : "
        "Point::toDirection() : x and y not in one of 8 basic directions!"));
    // The jump's stops run c3, d5, e5; the first leg repeats the same crooked offset and must be
    // refused in the line-direction step.
    const MoveValHandle jump(new JumpMove<unsigned short>(
        &core, WHITE, 4, algebraicSquare("c3"), algebraicSquare("e5"), {algebraicSquare("d5")},
        {{algebraicSquare("d4"), 16}}, false, 0, false, true));
    EXPECT_TRUE(throwsWithText<base::ApplicationException>(
        [&] { position.includeIntermediates(jump, 3); },
        "DraughtsPosition::includeIntermediatesSlideMove : invalid lineDirection : "
        "Point::toDirection() : x and y not in one of 8 basic directions!"));
}

}  // namespace
}  // namespace zanthmerlow::games
