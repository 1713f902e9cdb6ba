// The scripted player is the fixture of the reconstruction tests and benchmarks: its scans must
// be what a board reports and the same for the same script and seed.
#include "support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/GobangCore.h"
#include "games/ReversiCore.h"
#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::MxnSensorBoard;
using testsupport::allNoise;
using testsupport::Noise;
using testsupport::NoiseSet;
using testsupport::PlayedScan;
using testsupport::ScriptedPlayer;

// These sensor codes have the same values as WHITE_PAWN, WHITE_BISHOP and BLACK_PAWN in the code
// namespace of Scene.h.
constexpr int WHITE_PAWN = 1;
constexpr int WHITE_BISHOP = 4;
constexpr int BLACK_PAWN = 7;

// The code of a chess square such as "e2" in a scan of an 8x8 board.
int at(const MxnSensorBoard& scan, const std::string& square) {
    // Scans are indexed [column][row], with row 0 on rank 8: "e2" reads scan[4][6].
    return scan[square[0] - 'a']['8' - square[1]];
}

std::vector<PlayedScan> scansOf(ScriptedPlayer& player, const std::string& move,
                                const NoiseSet& noise) {
    // The scans recorded before the move are skipped, so the result holds only this move's scans.
    const std::size_t before = player.getScans().size();
    player.play(move, noise);
    return {player.getScans().begin() + static_cast<std::ptrdiff_t>(before),
            player.getScans().end()};
}

// After these four moves 3.Bb5 is legal. Black's knight move is written "nc6".
ScriptedPlayer italianOpening() {
    ScriptedPlayer player(chessCore());
    for (const char* move : {"e4", "e5", "Nf3", "nc6"}) {
        player.play(move);
    }
    return player;
}

// A plain move gives three scans. The first has the piece lifted, so both squares are empty; the
// second has it placed; the third repeats that board and is marked stable.
TEST(ScriptedPlayer, PlainMoveIsLiftPutAndStable) {
    ScriptedPlayer player(chessCore());
    const std::vector<PlayedScan> scans = scansOf(player, "e4", {});
    ASSERT_EQ(scans.size(), 3u);
    EXPECT_EQ(at(scans[0].scan, "e2"), MxnSensorBoard::EMPTY);
    EXPECT_EQ(at(scans[0].scan, "e4"), MxnSensorBoard::EMPTY);
    EXPECT_EQ(at(scans[1].scan, "e4"), WHITE_PAWN);
    EXPECT_FALSE(scans[0].stable);
    EXPECT_FALSE(scans[1].stable);
    EXPECT_TRUE(scans[2].stable);
    EXPECT_EQ(scans[2].scan, scans[1].scan);
    EXPECT_TRUE(
        chessCore().createPositionFromSensorBoard(scans[2].scan).matches(player.getPosition()));
}

// After the lift the bishop shows on each square of its path in turn. b5 appears twice because the
// final stable scan repeats the last board.
TEST(ScriptedPlayer, SlideShowsThePathOneSquareAtATime) {
    ScriptedPlayer player = italianOpening();
    std::vector<std::string> shown;
    for (const PlayedScan& played : scansOf(player, "Bb5", {Noise::Slide})) {
        for (const char* square : {"e2", "d3", "c4", "b5"}) {
            if (at(played.scan, square) == WHITE_BISHOP) {
                shown.push_back(square);
            }
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"e2", "d3", "c4", "b5", "b5"}));
}

TEST(ScriptedPlayer, CaptureOrder) {
    const auto firstScanAfter = [](const NoiseSet& noise) {
        ScriptedPlayer player(chessCore());
        player.play("e4");
        player.play("d5");
        return scansOf(player, "exd5", noise);
    };
    const std::vector<PlayedScan> plain = firstScanAfter({});
    // Without noise the capturing pawn leaves e4 first, and d5 is empty in the next scan.
    EXPECT_EQ(at(plain[0].scan, "e4"), MxnSensorBoard::EMPTY);
    EXPECT_EQ(at(plain[1].scan, "d5"), MxnSensorBoard::EMPTY);

    const std::vector<PlayedScan> first = firstScanAfter({Noise::CaptureFirst});
    // With CaptureFirst the captured pawn is gone from d5 while the capturing pawn still stands on
    // e4.
    EXPECT_EQ(at(first[0].scan, "e4"), WHITE_PAWN);
    EXPECT_EQ(at(first[0].scan, "d5"), MxnSensorBoard::EMPTY);

    // With CaptureLast, d5 is never empty: the captured pawn is only replaced.
    for (const PlayedScan& played : firstScanAfter({Noise::CaptureLast})) {
        EXPECT_NE(at(played.scan, "d5"), MxnSensorBoard::EMPTY);
    }
}

TEST(ScriptedPlayer, StableFlags) {
    const auto stableCount = [](const NoiseSet& noise) {
        ScriptedPlayer player(chessCore());
        int count = 0;
        for (const PlayedScan& played : scansOf(player, "e4", noise)) {
            count += played.stable ? 1 : 0;
        }
        return count;
    };
    // Without noise the single stable scan is the last one. QuickMoves drops it, and
    // PrematureStable adds a second one.
    EXPECT_EQ(stableCount({}), 1);
    EXPECT_EQ(stableCount({Noise::QuickMoves}), 0);
    EXPECT_EQ(stableCount({Noise::PrematureStable}), 2);
}

TEST(ScriptedPlayer, NoiseDrawnByPercentage) {
    const auto stableScans = [](int percent) {
        ScriptedPlayer player(chessCore());
        player.playAll({"e4", "e5", "Nf3"}, {Noise::QuickMoves}, percent);
        int count = 0;
        for (const PlayedScan& played : player.getScans()) {
            count += played.stable ? 1 : 0;
        }
        return count;
    };
    // The percentage is the chance each move gets the noise: at 0 all three moves keep their
    // stable scan, at 100 none do.
    EXPECT_EQ(stableScans(0), 3);
    EXPECT_EQ(stableScans(100), 0);
}

TEST(ScriptedPlayer, ForeignPiecesComeBack) {
    // Lifted and knocked-over pieces stand where they stood once the move is done.
    for (Noise noise : {Noise::LiftAndReplace, Noise::KnockOver}) {
        ScriptedPlayer player = italianOpening();
        const std::vector<PlayedScan> scans = scansOf(player, "Bb5", {noise});
        // Either noise makes Bb5 five scans, two more than a plain move.
        EXPECT_EQ(scans.size(), 5u) << static_cast<int>(noise);
        EXPECT_TRUE(chessCore()
                        .createPositionFromSensorBoard(scans.back().scan)
                        .matches(player.getPosition()));
    }
}

TEST(ScriptedPlayer, GhostStaysUntilCovered) {
    ScriptedPlayer player(chessCore());
    player.play("e4", {Noise::Ghost});
    player.play("e5");
    const MxnSensorBoard& last = player.getScans().back().scan;
    EXPECT_FALSE(chessCore().createPositionFromSensorBoard(last).matches(player.getPosition()));
    int ghosts = 0;
    const MxnSensorBoard clean = ScriptedPlayer(chessCore()).getStartScan();
    // Ranks 3 to 6 (y from 2 to 5) are empty at the start, so every occupied square there counts.
    for (int x = 0; x < 8; ++x) {
        for (int y = 2; y < 6; ++y) {
            ghosts += last[x][y] != MxnSensorBoard::EMPTY && clean[x][y] == MxnSensorBoard::EMPTY;
        }
    }
    EXPECT_EQ(ghosts, 3);  // e4, e5 and the ghost
}

TEST(ScriptedPlayer, SameSeedSameScans) {
    const auto play = [](unsigned seed) {
        ScriptedPlayer player(draughtsCore(), seed);
        player.playRandom(30, allNoise(), 40);
        return player;
    };
    const ScriptedPlayer a = play(3);
    const ScriptedPlayer b = play(3);
    ASSERT_EQ(a.getScans().size(), b.getScans().size());
    for (std::size_t i = 0; i < a.getScans().size(); ++i) {
        EXPECT_EQ(a.getScans()[i].scan, b.getScans()[i].scan);
        EXPECT_EQ(a.getScans()[i].stable, b.getScans()[i].stable);
    }
    // This check relies on seeds 3 and 4 giving scan lists of different lengths.
    EXPECT_NE(a.getScans().size(), play(4).getScans().size());
}

TEST(ScriptedPlayer, EightByEightCoreOnTenByTenBoard) {
    ScriptedPlayer player(englishOn10x10Core(), englishOn10x10Core().createInitialPosition(0),
                          base::MxnLayout(10, 10));
    player.playRandom(20, {}, 0);
    for (const PlayedScan& played : player.getScans()) {
        for (int i = 0; i < 10; ++i) {
            // The outer ring of the 10x10 board stays empty in every scan, because the 8x8 game
            // sits in the middle.
            for (const auto& [x, y] : {std::pair{i, 0}, {i, 9}, {0, i}, {9, i}}) {
                EXPECT_EQ(played.scan[x][y], MxnSensorBoard::EMPTY);
            }
        }
    }
    EXPECT_TRUE(englishOn10x10Core()
                    .createPositionFromSensorBoard(player.getScans().back().scan)
                    .matches(player.getPosition()));
}

TEST(ScriptedPlayer, DropGames) {
    // Reversi sensors do not tell the colours apart, so a move shows only its new stone.
    for (const base::GameCoreRefHandle& core :
         {base::GameCoreRefHandle(new games::Reversi8x8Core()),
          base::GameCoreRefHandle(new games::GobangCore(base::MxnLayout(9, 9), 5))}) {
        // The second argument is the seed.
        ScriptedPlayer player(core, 5);
        player.playRandom(20, {}, 0);
        ASSERT_EQ(player.getMoves().size(), 20u) << core->getName();
        // Two scans per drop move: 20 moves give 40 scans.
        EXPECT_EQ(player.getScans().size(), 40u) << core->getName();
        EXPECT_TRUE(core.createPositionFromSensorBoard(player.getScans().back().scan)
                        .matches(player.getPosition()));
    }
}

TEST(ScriptedPlayer, NoiseMixDrawsEachKindWithItsOwnPercentage) {
    ScriptedPlayer player(chessCore());
    // Each noise kind carries its own percentage here: QuickMoves always applies and
    // PrematureStable never does, so no scan is stable.
    player.playAll({"e4", "e5", "Nf3"}, {{Noise::QuickMoves, 100}, {Noise::PrematureStable, 0}});
    for (const PlayedScan& played : player.getScans()) {
        EXPECT_FALSE(played.stable);
    }
}

TEST(ScriptedPlayer, TakeBackReturnsTheMovingPieceThenTheCapturedOne) {
    ScriptedPlayer player(chessCore());
    for (const char* move : {"e4", "d5", "exd5"}) {
        player.play(move);
    }
    const std::size_t before = player.getScans().size();
    EXPECT_EQ(textOf(player.takeBack()), "exd5");

    const std::vector<PlayedScan> scans(
        player.getScans().begin() + static_cast<std::ptrdiff_t>(before), player.getScans().end());
    // Four scans: the pawn lifted from d5, put back on e4, the black pawn returned to d5, then a
    // stable repeat.
    ASSERT_EQ(scans.size(), 4u);
    EXPECT_EQ(at(scans[0].scan, "d5"), MxnSensorBoard::EMPTY);
    EXPECT_EQ(at(scans[1].scan, "e4"), WHITE_PAWN);
    EXPECT_EQ(at(scans[2].scan, "d5"), BLACK_PAWN);
    EXPECT_TRUE(scans[3].stable);
    EXPECT_EQ(player.getMoves().size(), 2u);
    EXPECT_TRUE(
        chessCore().createPositionFromSensorBoard(scans[3].scan).matches(player.getPosition()));
    // Once the take-back has removed exd5 from the move list, the same move can be played again.
    EXPECT_EQ(textOf(player.play("exd5")), "exd5");
}

TEST(ScriptedPlayer, SetUpLiftsFirstAndThenPlaces) {
    ScriptedPlayer player(chessCore());
    const base::PositionValHandle kingsInTheCentre = chessCore().createPositionFromFen(
        "rnbq1bnr/pppppppp/8/3k4/4K3/8/PPPPPPPP/RNBQ1BNR w - - 0 1", false);
    player.setUp(kingsInTheCentre);

    const std::vector<PlayedScan>& scans = player.getScans();
    ASSERT_EQ(scans.size(), 5u);
    // In the second scan both kings are off the board and their new square d5 is still empty.
    // Pieces are placed only after that.
    EXPECT_EQ(at(scans[1].scan, "e1"), MxnSensorBoard::EMPTY);
    EXPECT_EQ(at(scans[1].scan, "e8"), MxnSensorBoard::EMPTY);
    EXPECT_EQ(at(scans[1].scan, "d5"), MxnSensorBoard::EMPTY);
    EXPECT_TRUE(scans[4].stable);
    EXPECT_TRUE(chessCore().createPositionFromSensorBoard(scans[4].scan).matches(kingsInTheCentre));
    EXPECT_EQ(player.getPosition(), kingsInTheCentre);
}

TEST(ScriptedPlayer, UnknownMoveIsRefused) {
    ScriptedPlayer player(chessCore());
    // e5 is no legal first move for White, so play throws instead of producing scans.
    EXPECT_THROW(player.play("e5"), std::invalid_argument);
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
