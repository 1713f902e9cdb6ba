#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <iterator>
#include <vector>

#include "base/EventList.h"
#include "base/GameCoreRefHandle.h"
#include "base/ReconstructorSettings.h"
#include "games/InternationalChessCore.h"
#include "games/InternationalDraughtsCore.h"
#include "reconstructor/Investigator.h"
#include "support/ScriptedPlayer.h"

namespace {

using zanthmerlow::base::EventList;
using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::reconstructor::EventIterator;
using zanthmerlow::reconstructor::generateMoves;
using zanthmerlow::reconstructor::Investigator;
using zanthmerlow::reconstructor::LastMoves;
using zanthmerlow::reconstructor::lastMovesAfter;
using zanthmerlow::testsupport::allNoise;
using zanthmerlow::testsupport::ScriptedPlayer;

constexpr int PLIES = 40;
constexpr int NOISE_PERCENT = 20;
constexpr unsigned SEED = 11;

// A noisy game and, for each of its moves, what the stepping reconstructor would ask the
// investigator: the key position before the move, the moves before it, and the scans from the
// move's first scan to the end of the record.
struct Game {
    GameCoreRefHandle core;
    EventList events;
    std::vector<PositionValHandle> keys;
    std::vector<LastMoves> lastMoves;
    std::vector<std::size_t> firstEvents;
    // The two-move candidates of all steps together.
    double pairs = 0;
};

// The number of pairs the two-move investigator tries at a key position.
double pairsAt(const PositionValHandle& key, const LastMoves& lastMoves) {
    double pairs = 0;
    for (const auto& first : generateMoves(key, lastMoves)) {
        pairs += static_cast<double>(
            generateMoves(key.copyAndPerformMove(first), lastMovesAfter(lastMoves, first)).size());
    }
    return pairs;
}

Game play(const GameCoreRefHandle& core) {
    ScriptedPlayer player(core, SEED);
    player.playRandom(PLIES, allNoise(), NOISE_PERCENT);
    Game game{core, player.toEventList(), {}, {}, {}};
    PositionValHandle key = player.getStartPosition();
    LastMoves lastMoves;
    for (std::size_t i = 0; i < player.getMoves().size(); ++i) {
        game.keys.push_back(key);
        game.lastMoves.push_back(lastMoves);
        // The record's first event is the initial key event.
        game.firstEvents.push_back(player.getFirstScans()[i] + 1);
        game.pairs += pairsAt(key, lastMoves);
        key = key.copyAndPerformMove(player.getMoves()[i]);
        lastMoves.push_front(player.getMoves()[i]);
    }
    return game;
}

const Game& chessGame() {
    static const Game game =
        play(GameCoreRefHandle(new zanthmerlow::games::InternationalChessCore()));
    return game;
}

const Game& draughtsGame() {
    static const Game game =
        play(GameCoreRefHandle(new zanthmerlow::games::InternationalDraughtsCore()));
    return game;
}

// Arg: the main type. Candidates are those of the results, one per move tried at the key
// position; the two-move type also reports the pairs it evaluates, while the inner steps of
// the adaptive type are not counted.
void investigateSteps(benchmark::State& state, const Game& game) {
    zanthmerlow::base::ReconstructorSettings settings;
    settings.setMainType(static_cast<int>(state.range(0)));
    const auto investigator = Investigator::makeBaseInvestigator(settings);
    double candidates = 0;
    double steps = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t i = 0; i < game.keys.size(); ++i) {
            const EventIterator first =
                std::next(game.events.cbegin(), static_cast<std::ptrdiff_t>(game.firstEvents[i]));
            const auto result =
                investigator->investigate(game.keys[i], game.lastMoves[i], game.keys[i].makeGhost(),
                                          first, game.events.cend());
            candidates += static_cast<double>(result.getCandidates().size());
            steps += 1;
            benchmark::DoNotOptimize(result);
        }
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    state.counters["candidates/s"] = benchmark::Counter(candidates, benchmark::Counter::kIsRate);
    state.counters["ms/step"] = elapsed.count() / steps;
    if (settings.getMainType() == 3) {
        state.counters["pairs/s"] = benchmark::Counter(
            static_cast<double>(state.iterations()) * game.pairs, benchmark::Counter::kIsRate);
    }
}

void BM_ChessSteps(benchmark::State& state) {
    investigateSteps(state, chessGame());
}

void BM_DraughtsSteps(benchmark::State& state) {
    investigateSteps(state, draughtsGame());
}

}  // namespace

BENCHMARK(BM_ChessSteps)->Arg(0)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DraughtsSteps)->Arg(0)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
