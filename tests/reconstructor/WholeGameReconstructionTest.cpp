// Whole games played with one kind of noise and reconstructed by the stepping reconstructor with
// its default search must give back exactly the moves played, whether the record comes at once
// or scan by scan, each call continuing from the cache of the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "reconstructor/Records.h"
#include "reconstructor/Scene.h"
#include "reconstructor/SteppingReconstructor.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::GameDataValHandle;
using testsupport::Noise;
using testsupport::ScriptedPlayer;

constexpr int PLIES = 32;

struct Game {
    const char* name;
    base::GameCoreRefHandle (*core)();
    // A start position text; the core's default start when empty.
    const char* fen;
    // The player's seed; its random game holds captures.
    unsigned seed;
};

const Game CHESS{"Chess", chessCore, "", 3};
const Game CHESS960{"Chess960", chess960Core,
                    "bqnbrkrn/pppppppp/8/8/8/8/PPPPPPPP/BQNBRKRN w EGeg - 0 0", 4};
const Game DRAUGHTS{"InternationalDraughts", draughtsCore, "", 3};
const Game RUSSIAN{"RussianDraughts", russianCore, "", 3};

struct Case {
    Game game;
    Noise noise;
    const char* noiseName;
    // How many moves of the scan-by-scan game carry the noise; a move that needs the two-move
    // search costs a full search for every scan until a later move settles it.
    int scanByScanPercent;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.game.name << " " << c.noiseName << ", scan by scan " << c.scanByScanPercent << "%";
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.game.name) + "_" + info.param.noiseName;
}

ScriptedPlayer playerOf(const Game& game) {
    const base::GameCoreRefHandle core = game.core();
    const base::PositionValHandle start =
        *game.fen ? core.createPositionFromFen(game.fen, false)
                  : core.createInitialPosition(base::InitialPositionTypes::INIT_DEFAULT);
    return ScriptedPlayer(core, start, core->getLayout().toMxnLayout(), game.seed);
}

// A random game whose moves carry the noise with the given percentage.
ScriptedPlayer play(const Case& c, int percent) {
    ScriptedPlayer player = playerOf(c.game);
    player.playRandom(PLIES, {c.noise}, percent);
    return player;
}

// Whether the noise left its trace: the scans differ from those of the same moves played
// cleanly.
bool isDisturbed(const Game& game, const ScriptedPlayer& player) {
    ScriptedPlayer clean = playerOf(game);
    for (const base::MoveValHandle& move : player.getMoves()) {
        clean.play(move);
    }
    const std::vector<testsupport::PlayedScan>& noisy = player.getScans();
    const std::vector<testsupport::PlayedScan>& plain = clean.getScans();
    return noisy.size() != plain.size() ||
           !std::equal(noisy.begin(), noisy.end(), plain.begin(),
                       [](const testsupport::PlayedScan& a, const testsupport::PlayedScan& b) {
                           return !(a.scan != b.scan) && a.stable == b.stable;
                       });
}

std::vector<std::string> movesPlayed(const ScriptedPlayer& player) {
    std::vector<std::string> moves;
    for (const base::MoveValHandle& move : player.getMoves()) {
        moves.push_back(textOf(move));
    }
    return moves;
}

// Hands the scans over one at a time, as the pipeline does: each call gets the cache of the
// previous output with the scans it lacks appended, up to one more than before.
GameDataValHandle reconstructScanByScan(const base::EventList& events) {
    SteppingReconstructor reconstructor;
    GameDataValHandle output = reconstructor(recordOf(events, {}, 0));
    const auto scans = static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(),
                      [](const base::GameEventValHandle& e) { return e.isScanEvent(); }));
    for (std::size_t count = 1; count <= scans; ++count) {
        GameDataValHandle input = std::as_const(output)->getCache();
        appendScans(input, events, count);
        output = reconstructor(input);
    }
    return output;
}

class WholeGame : public testing::TestWithParam<Case> {};

TEST_P(WholeGame, RecordAtOnceGivesTheMovesPlayed) {
    const ScriptedPlayer player = play(GetParam(), 100);
    const std::vector<std::string> played = movesPlayed(player);
    ASSERT_EQ(played.size(), static_cast<std::size_t>(PLIES));
    ASSERT_TRUE(isDisturbed(GetParam().game, player));
    SteppingReconstructor reconstructor;
    EXPECT_EQ(definitiveMoves(reconstructor(recordOf(player.toEventList()))), played);
}

TEST_P(WholeGame, ScansOneAtATimeGiveTheMovesPlayed) {
    const ScriptedPlayer player = play(GetParam(), GetParam().scanByScanPercent);
    ASSERT_TRUE(isDisturbed(GetParam().game, player));
    EXPECT_EQ(definitiveMoves(reconstructScanByScan(player.toEventList())), movesPlayed(player));
}

std::vector<Case> cases() {
    struct Kind {
        Noise noise;
        const char* name;
        int chessPercent;
        // 0: not a disturbance in draughts, where the player takes captured pieces off last
        // anyway.
        int draughtsPercent;
    };
    // No ghost: a piece reported on an empty square is never a good ghost, so every move while
    // it stands is at best dubious, and the fourth dubious move in a row stops the steps.
    const std::vector<Kind> kinds{
        {Noise::LiftAndReplace, "LiftAndReplace", 10, 25},
        {Noise::Slide, "Slide", 100, 100},
        {Noise::CaptureFirst, "CaptureFirst", 100, 100},
        {Noise::CaptureLast, "CaptureLast", 100, 0},
        {Noise::KnockOver, "KnockOver", 10, 25},
        {Noise::QuickMoves, "QuickMoves", 100, 100},
        {Noise::PrematureStable, "PrematureStable", 50, 100},
    };
    std::vector<Case> all;
    for (const Game& game : {CHESS, CHESS960, DRAUGHTS, RUSSIAN}) {
        for (const Kind& kind : kinds) {
            const int percent =
                game.core()->isDraughtsGame() ? kind.draughtsPercent : kind.chessPercent;
            if (percent > 0) {
                all.push_back({game, kind.noise, kind.name, percent});
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(NoiseKinds, WholeGame, testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
