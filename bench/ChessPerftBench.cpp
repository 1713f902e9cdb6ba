/*
 * Benchmarks perft on international chess from the start position and from the Kiwipete middle
 * game. Each run passes a move-generation tolerance and a depth to the shared perft helper and
 * reports all nodes counted as a rate.
 */
#include <benchmark/benchmark.h>

#include "base/GameCoreRefHandle.h"
#include "games/InternationalChessCore.h"
#include "support/ChessTestSupport.h"

namespace {

using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::games::InternationalChessCore;

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Kiwipete.
const char* const MIDDLE_GAME =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Args: tolerance, depth.
void perftFrom(benchmark::State& state, const char* fen) {
    // The core and the position are built before the timed loop, so only perft is measured.
    const GameCoreRefHandle core(new InternationalChessCore());
    const auto position = zanthmerlow::testsupport::chessPosition(core, fen);
    const int tolerance = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    long nodes = 0;
    for (auto _ : state) {
        // The nodes of every iteration add up; kIsRate divides the total by the run's time, e.g.
        // two iterations of 1000 nodes in 0.5 s give 4000 nodes/s.
        nodes += zanthmerlow::testsupport::perft(*position, depth, tolerance);
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state) {
    perftFrom(state, START);
}
void BM_PerftMiddleGame(benchmark::State& state) {
    perftFrom(state, MIDDLE_GAME);
}

// The deeper runs are those that bench/compare-chessops-perft measures beside chessops.
BENCHMARK(BM_PerftStart)
    ->Args({2, 4})
    ->Args({3, 4})
    ->Args({2, 5})
    ->Args({3, 5})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftMiddleGame)
    ->Args({2, 3})
    ->Args({3, 3})
    ->Args({2, 4})
    ->Args({3, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
