// What each search strategy makes of the scans of one move played with one kind of noise: the
// counts of accepted and dubious candidates and the front candidate. Clean searches follow a move
// only through its own intermediate states, dirty ones tolerate up to four foreign elements
// while a move is in progress, ghost ones a single lasting ghost for a dubious verdict, and the
// adaptive default escalates until some strategy explains the scans.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "reconstructor/Scene.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using Moves = std::vector<std::string>;
using testsupport::Noise;
using testsupport::NoiseSet;

// Main types: Clean 1ply, Dirty 1ply, Ghost 1ply, Interleaved 2ply, Adaptive 2ply.
constexpr std::array<int, 5> MAIN_TYPES{0, 2, 4, 3, 6};

struct Row {
    const char* name;
    NoiseSet noise;
    std::array<const char*, 5> verdicts;
};

void expectVerdicts(const std::vector<Row>& rows, const std::function<Scene()>& makeScene,
                    const std::string& move) {
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < MAIN_TYPES.size(); ++i) {
            Scene scene = makeScene();
            scene.play(move, row.noise);
            EXPECT_EQ(verdictOf(scene.investigate(MAIN_TYPES[i])), row.verdicts[i])
                << row.name << ", main type " << MAIN_TYPES[i];
        }
    }
}

const NoiseSet NONE{};
const NoiseSet LIFT{Noise::LiftAndReplace};
const NoiseSet SLIDE{Noise::Slide};
const NoiseSet FIRST{Noise::CaptureFirst};
const NoiseSet LAST{Noise::CaptureLast};
const NoiseSet KNOCK{Noise::KnockOver};
const NoiseSet GHOST{Noise::Ghost};
const NoiseSet PREMATURE{Noise::PrematureStable};

TEST(NoiseTolerance, ChessBishopMove) {
    // 1.e4 e5 2.Nf3 Nc6 3.Bb5: the bishop passes e2, d3 and c4.
    expectVerdicts(
        {
            {"clean", NONE, {"1a0d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a"}},
            // Every square of the slide is a shorter bishop move; the weeding makes those dubious,
            // and a square passed on unstable scans is no move of its own in two-move steps.
            {"slide",
             SLIDE,
             {"1a3d Bb5:a", "1a3d Bb5:a", "1a3d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a"}},
            {"lift", LIFT, {"0a0d", "1a0d Bb5:a", "1a0d Bb5:a", "0a0d", "1a0d Bb5:a"}},
            {"knock over", KNOCK, {"0a0d", "1a0d Bb5:a", "0a6d b3:d", "0a0d", "1a0d Bb5:a"}},
            {"ghost", GHOST, {"0a0d", "0a0d", "0a5d Bb5:d", "0a0d", "0a5d Bb5:d"}},
            {"premature",
             PREMATURE,
             {"1a0d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a", "1a0d Bb5:a"}},
        },
        [] {
            return Scene(chessCore(), Moves{"e4", "e5", "Nf3", "nc6"});
        },
        "Bb5");
}

TEST(NoiseTolerance, ChessCapture) {
    // 1.e4 d5 2.exd5.
    expectVerdicts(
        {
            {"clean",
             NONE,
             {"1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a"}},
            {"captured first",
             FIRST,
             {"1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a"}},
            {"captured last",
             LAST,
             {"1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a"}},
            {"lift", LIFT, {"0a0d", "1a0d exd5:a", "1a0d exd5:a", "0a1d exd5:d", "1a0d exd5:a"}},
            {"knock over",
             KNOCK,
             {"0a0d", "1a0d exd5:a", "0a2d exd5:d", "0a1d exd5:d", "1a0d exd5:a"}},
            {"ghost", GHOST, {"0a0d", "0a0d", "0a2d exd5:d", "0a0d", "0a2d exd5:d"}},
            {"premature",
             PREMATURE,
             {"1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a", "1a0d exd5:a"}},
        },
        [] {
            return Scene(chessCore(), Moves{"e4", "d5"});
        },
        "exd5");
}

TEST(NoiseTolerance, InternationalDraughtsMove) {
    expectVerdicts(
        {
            {"clean", NONE, {"1a0d d4:a", "1a0d d4:a", "1a0d d4:a", "1a0d d4:a", "1a0d d4:a"}},
            {"lift", LIFT, {"0a0d", "1a0d d4:a", "1a0d d4:a", "0a0d", "1a0d d4:a"}},
            {"knock over", KNOCK, {"0a0d", "1a0d d4:a", "0a2d a5:d", "0a0d", "1a0d d4:a"}},
            {"ghost", GHOST, {"0a0d", "0a0d", "0a1d d4:d", "0a0d", "0a1d d4:d"}},
            {"premature",
             PREMATURE,
             {"1a0d d4:a", "1a0d d4:a", "1a0d d4:a", "1a0d d4:a", "1a0d d4:a"}},
        },
        [] {
            return Scene(draughtsCore(), Moves{"32-28", "18-23"});
        },
        "37-32");
}

TEST(NoiseTolerance, InternationalDraughtsDoubleCapture) {
    // 32x12 over 27 and 17, turning on 21.
    const base::GameCoreRefHandle core = draughtsCore();
    const base::PositionValHandle start = core.createPositionFromFen("W:W32,45:B27,17,4", false);
    expectVerdicts(
        {
            {"clean", NONE, {"1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a"}},
            {"slide",
             SLIDE,
             {"1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a"}},
            {"captured first",
             FIRST,
             {"1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a"}},
            {"captured last",
             LAST,
             {"1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a", "1a0d xd8:a"}},
            {"lift", LIFT, {"0a0d", "1a0d xd8:a", "1a0d xd8:a", "0a0d", "1a0d xd8:a"}},
            {"knock over", KNOCK, {"0a0d", "1a0d xd8:a", "0a0d", "0a0d", "1a0d xd8:a"}},
            {"ghost", GHOST, {"0a0d", "0a0d", "0a1d xd8:d", "0a0d", "0a1d xd8:d"}},
        },
        [core, start] { return Scene(core, start); }, "32x12");
}

TEST(NoiseTolerance, EnglishCheckersOnTenByTenBoard) {
    const base::MxnLayout board(10, 10);
    expectVerdicts(
        {
            {"clean", NONE, {"1a0d d4:a", "1a0d d4:a", "1a0d d4:a", "1a0d d4:a", "1a0d d4:a"}},
            {"lift", LIFT, {"0a0d", "1a0d d4:a", "1a0d d4:a", "0a0d", "1a0d d4:a"}},
            {"knock over", KNOCK, {"0a0d", "1a0d d4:a", "1a0d d4:a", "0a0d", "1a0d d4:a"}},
            {"ghost", GHOST, {"0a0d", "0a0d", "0a2d d4:d", "0a1d d4:d", "0a1d d4:d"}},
        },
        [board] { return Scene(englishOn10x10Core(), Moves{}, board); }, "11-15");
    expectVerdicts(
        {
            {"clean", NONE, {"1a0d xf6:a", "1a0d xf6:a", "1a0d xf6:a", "1a0d xf6:a", "1a0d xf6:a"}},
            {"captured first",
             FIRST,
             {"1a0d xf6:a", "1a0d xf6:a", "1a0d xf6:a", "1a0d xf6:a", "1a0d xf6:a"}},
            {"ghost", GHOST, {"0a0d", "0a0d", "0a1d xf6:d", "0a1d xf6:d", "0a1d xf6:d"}},
        },
        [board] {
            return Scene(englishOn10x10Core(), Moves{"11-15", "22-18"}, board);
        },
        "15x22");
}

TEST(NoiseTolerance, QuickMovesLeaveTheFirstMoveUnstable) {
    for (int mainType : MAIN_TYPES) {
        for (bool quick : {false, true}) {
            Scene scene(chessCore(), Moves{});
            scene.play("e4", quick ? NoiseSet{Noise::QuickMoves} : NONE).play("e5");
            const InvestigatorResult result = scene.investigate(mainType);
            EXPECT_EQ(verdictOf(result), "1a0d e4:a") << mainType;
            EXPECT_EQ(result.getCandidates().front()->isStable(), !quick) << mainType;
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
