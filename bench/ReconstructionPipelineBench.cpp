#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <exception>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "BenchFigures.h"
#include "base/Debug.h"
#include "base/GameCoreRefHandle.h"
#include "base/GameData.h"
#include "base/GameDataSettings.h"
#include "base/MoveTextFormat.h"
#include "games/InternationalChessCore.h"
#include "reconstructor/SteppingReconstructor.h"
#include "support/ReconstructionPipeline.h"
#include "support/ScriptedPlayer.h"

namespace {

using zanthmerlow::base::GameDataValHandle;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::testsupport::ReconstructionPipeline;
using zanthmerlow::testsupport::ScriptedPlayer;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int PLIES = 60;
constexpr int LONG_GAME_PLIES = 250;
constexpr unsigned SEED = 5;

// A random chess game, as the board listener hands its scans on.
struct Game {
    PositionValHandle firstScan;
    std::vector<std::pair<PositionValHandle, bool>> scans;
    std::vector<std::string> moves;
    // For every move, the index of its first scan.
    std::vector<std::size_t> firstScans;
};

std::vector<std::string> textsOf(const std::vector<zanthmerlow::base::MoveValHandle>& moves) {
    std::vector<std::string> texts;
    for (const auto& move : moves) {
        texts.push_back(move->toMoveText(zanthmerlow::base::MoveTextFormat()));
    }
    return texts;
}

Game play(const zanthmerlow::testsupport::NoiseMix& noise, int plies = PLIES) {
    const zanthmerlow::base::GameCoreRefHandle core(
        new zanthmerlow::games::InternationalChessCore());
    ScriptedPlayer player(core, SEED);
    player.playRandom(plies, noise);
    return Game{core.createPositionFromSensorBoard(player.getStartScan()),
                player.getScanPositions(), textsOf(player.getMoves()), player.getFirstScans()};
}

// Noise 1: the disturbances of a real game. Noise 0: the same without pieces lifted or knocked
// over, which only the dirty searches explain, so that every main type follows the game.
const Game& chessGame(const benchmark::State& state) {
    static const Game gentle = [] {
        zanthmerlow::testsupport::NoiseMix noise = zanthmerlow::testsupport::realisticNoise();
        noise.erase(zanthmerlow::testsupport::Noise::LiftAndReplace);
        noise.erase(zanthmerlow::testsupport::Noise::KnockOver);
        return play(noise);
    }();
    static const Game realistic = play(zanthmerlow::testsupport::realisticNoise());
    return state.range(1) == 0 ? gentle : realistic;
}

// Arg 0: the main type; arg 2: the log level, which decides how much the stages write into
// their notes (at 3 and above the changes stage writes the whole game into a note every run).
zanthmerlow::base::GameDataSettings settingsFor(const benchmark::State& state) {
    zanthmerlow::base::Debug::setLevel(static_cast<int>(state.range(2)));
    zanthmerlow::base::GameDataSettings settings;
    settings.getReconstructorSettings().setMainType(static_cast<int>(state.range(0)));
    return settings;
}

zanthmerlow::base::RefHandle<zanthmerlow::base::GameDataFunctor> newReconstructor() {
    return zanthmerlow::base::RefHandle<zanthmerlow::base::GameDataFunctor>(
        new zanthmerlow::reconstructor::SteppingReconstructor());
}

// How many of the moves played the reconstruction got right before its first error.
int movesRight(const GameDataValHandle& record, const std::vector<std::string>& played) {
    std::vector<std::string> moves;
    for (const auto& e : record->getEventList()) {
        if (e.isDefinitiveMoveKeyEvent()) {
            moves.push_back(e->getMove()->toMoveText(zanthmerlow::base::MoveTextFormat()));
        }
    }
    const auto end =
        played.begin() + static_cast<std::ptrdiff_t>(std::min(played.size(), moves.size()));
    return static_cast<int>(std::mismatch(played.begin(), end, moves.begin()).first -
                            played.begin());
}

// Every scan is handed over and the whole chain runs, as the reconstruction worker runs it while
// it keeps up with the board. ms/ply: the chain's time per move played; scans/s: the rate it
// sustains; worst ms: the longest single run; right: the share of the moves played that the
// reconstruction recovered (a search that does not explain the noise gets stuck). When a stage
// throws, the worker would end there: the label tells, and the figures cover the scans before.
void BM_ScanByScan(benchmark::State& state) {
    const Game& game = chessGame(state);
    const auto settings = settingsFor(state);
    Milliseconds elapsed{0};
    double worst = 0;
    double scans = 0;
    double plies = 0;
    double right = 0;
    for (auto _ : state) {
        ReconstructionPipeline pipeline(newReconstructor(), settings);
        pipeline.startNewGame(game.firstScan, false);
        std::size_t processed = 0;
        for (const auto& [position, stable] : game.scans) {
            const auto start = Clock::now();
            pipeline.correctedScanReceived(position, stable);
            try {
                pipeline.process();
            } catch (const std::exception& e) {
                state.SetLabel("threw at scan " + std::to_string(processed) + ": " + e.what());
                break;
            }
            const Milliseconds once = Clock::now() - start;
            elapsed += once;
            worst = std::max(worst, once.count());
            ++processed;
        }
        scans += static_cast<double>(processed);
        plies += static_cast<double>(
            std::count_if(game.firstScans.begin(), game.firstScans.end(),
                          [processed](std::size_t first) { return first < processed; }));
        right += movesRight(pipeline.cacherOutputs().last(), game.moves);
    }
    state.counters["ms/ply"] = elapsed.count() / plies;
    state.counters["scans/s"] = scans / (elapsed.count() / 1000);
    state.counters["worst ms"] = worst;
    state.counters["right"] = right / static_cast<double>(state.iterations() * game.moves.size());
}

// A long game at the default main type, every scan run through the chain as the worker runs
// it: the times per scan, their 50th and 99th percentiles, and the mean time per scan over the
// first and the last quarter of the game, which shows whether the cost grows with the game. The
// percentiles are given in CPU time as well ("cpu"), which a loaded machine disturbs less.
void BM_LongGame(benchmark::State& state) {
    static const Game game = play(zanthmerlow::testsupport::realisticNoise(), LONG_GAME_PLIES);
    zanthmerlow::base::Debug::setLevel(static_cast<int>(state.range(0)));
    std::vector<double> times;
    std::vector<double> cpuTimes;
    double right = 0;
    for (auto _ : state) {
        ReconstructionPipeline pipeline(newReconstructor(), {});
        pipeline.startNewGame(game.firstScan, false);
        for (const auto& [position, stable] : game.scans) {
            const auto start = Clock::now();
            const double cpuStart = zanthmerlow::bench::threadCpuMilliseconds();
            pipeline.correctedScanReceived(position, stable);
            pipeline.process();
            cpuTimes.push_back(zanthmerlow::bench::threadCpuMilliseconds() - cpuStart);
            times.push_back(Milliseconds(Clock::now() - start).count());
        }
        right += movesRight(pipeline.outputs().last(), game.moves);
    }
    const std::size_t quarter = game.scans.size() / 4;
    double first = 0;
    double last = 0;
    for (std::size_t run = 0; run < times.size(); run += game.scans.size()) {
        for (std::size_t i = 0; i < quarter; ++i) {
            first += times[run + i];
            last += times[run + game.scans.size() - 1 - i];
        }
    }
    const double perQuarter = static_cast<double>(state.iterations() * quarter);
    state.counters["first quarter ms"] = first / perQuarter;
    state.counters["last quarter ms"] = last / perQuarter;
    std::sort(times.begin(), times.end());
    state.counters["p50 ms"] = times[times.size() / 2];
    state.counters["p99 ms"] = times[times.size() * 99 / 100];
    state.counters["worst ms"] = times.back();
    state.counters["p50 cpu ms"] = zanthmerlow::bench::percentile(cpuTimes, 0.5);
    state.counters["p99 cpu ms"] = zanthmerlow::bench::percentile(cpuTimes, 0.99);
    state.counters["right"] = right / static_cast<double>(state.iterations() * game.moves.size());
}

// The whole record in one run; reports the reconstruction's own figure from
// its time note ("Reconstruction time: %1% ms Speed: %2% ms/ply"), per move played.
void BM_WholeRecord(benchmark::State& state) {
    const Game& game = chessGame(state);
    const auto settings = settingsFor(state);
    const std::regex timeNote("Reconstruction time: (\\d+) ms");
    double noteMs = 0;
    double right = 0;
    for (auto _ : state) {
        ReconstructionPipeline pipeline(newReconstructor(), settings);
        pipeline.startNewGame(game.firstScan, false);
        for (const auto& [position, stable] : game.scans) {
            pipeline.correctedScanReceived(position, stable);
        }
        pipeline.process();
        const GameDataValHandle output = pipeline.cacherOutputs().last();
        for (const auto& note : output->getNotes()) {
            std::smatch match;
            if (note.code == 1017 && std::regex_search(note.text, match, timeNote)) {
                noteMs += std::stod(match[1]);
            }
        }
        right += movesRight(output, game.moves);
    }
    const double plies = static_cast<double>(state.iterations() * game.moves.size());
    state.counters["note ms/ply"] = noteMs / plies;
    state.counters["right"] = right / plies;
}

}  // namespace

BENCHMARK(BM_ScanByScan)
    ->ArgsProduct({{0, 4, 6}, {0, 1}, {0, 3}})
    ->ArgNames({"mainType", "noise", "logLevel"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongGame)
    ->ArgName("logLevel")
    ->Arg(0)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRecord)
    ->ArgsProduct({{0, 4, 6}, {0, 1}, {0, 3}})
    ->ArgNames({"mainType", "noise", "logLevel"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
