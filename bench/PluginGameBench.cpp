// A whole chess game through the plug-in as a host sees it: a scripted person plays 120 plies
// (60 moves a side: random moves from a fixed seed, with a person's realistic noise) on the
// simulated board over a pseudo-terminal, one ply as soon as the host has the one before, with
// no pause between unstable scans. Each iteration is one ply, timed from the simulator writing
// the ply's last field update to the host's WhiteMoveInput or BlackMoveInput callback. When the
// host has the move before that (the plug-in settled it on a stable scan with the piece still in
// the air), the time runs from the newest field update written before the callback, and the ply
// counts as early. The argument is the plug-in's stable time in milliseconds, set through its
// settings. Reports the median and the 99th percentile, the early plies and the host's resident
// memory at the end. Run under Xvfb.

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFigures.h"
#include "base/MovePlusTextListValHandle.h"
#include "games/InternationalChessCore.h"
#include "support/ScriptedPlayer.h"
#include "support/SimulatedPerson.h"
#include "support/host/HostHarness.h"
#include "support/host/PluginSandbox.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace {

using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::testsupport::realisticNoise;
using zanthmerlow::testsupport::ScanPauses;
using zanthmerlow::testsupport::scansFrom;
using zanthmerlow::testsupport::ScriptedPlayer;
using zanthmerlow::testsupport::simSquaresOf;
using zanthmerlow::testsupport::simStepsFor;
using zanthmerlow::tolven::sim::BoardSimulator;
using zanthmerlow::tolven::sim::SimStep;
using zanthmerlow::tolven::sim::WrittenUpdates;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kPlies = 120;
// A seed whose random game lasts all its plies without a mate or a dead position.
constexpr unsigned kSeed = 3;
constexpr milliseconds kTimeout{10000};
// How long the board rests after a stable scan inside a move, beyond the stable time.
constexpr milliseconds kStableMargin{300};

// The move's text as the plug-in hands it to a host with SAN on.
std::string sanText(const PositionValHandle& from, const MoveValHandle& move) {
    auto list = from.generateMovePlusTextList(from.getLowestSupportedGenerateMovesTolerance(),
                                              false, MoveValHandle());
    list->generateMoveText(from.getGameCore()->usesCheckMate());
    return std::as_const(list)->findMovePlusTextByMove(move)->getMoveText();
}

// The simulator steps of the player's newest move, without the rest after its last scan: the
// next move follows as soon as the host has this one.
std::vector<SimStep> stepsOfNewestMove(const ScriptedPlayer& player, const ScanPauses& pauses) {
    const std::size_t first = player.getFirstScans().back();
    const auto& before = first == 0 ? player.getStartScan() : player.getScans()[first - 1].scan;
    std::vector<SimStep> steps = simStepsFor(before, scansFrom(player, first), pauses);
    steps.pop_back();
    return steps;
}

std::size_t fieldUpdatesOf(const std::vector<SimStep>& steps) {
    std::size_t count = 0;
    for (const SimStep& step : steps) {
        count += step.kind == SimStep::Kind::Wait ? 0 : 1;
    }
    return count;
}

// The plug-in with the host's move callbacks and SAN on, listening to the board; false when
// the board's position never reached the host.
bool startPlugin(const HostHarness& host, const BoardSimulator& sim) {
    HostHarness::clearCallbacks();
    host.call("_ZANTHDLL_Init");
    host.call("_ZANTHDLL_RegisterStableBoardFunc", HostHarness::textCallback("StableBoard"));
    host.call("_ZANTHDLL_RegisterWhiteMoveInputFunc", HostHarness::textCallback("WhiteMoveInput"));
    host.call("_ZANTHDLL_RegisterBlackMoveInputFunc", HostHarness::textCallback("BlackMoveInput"));
    host.call("_ZANTHDLL_UseSAN", 1);
    host.call("_ZANTHDLL_SetGameType", 0);
    host.call("_ZANTHDLL_WriteCOMPortString", sim.portPath().c_str());
    return host.pumpUntil([] { return !HostHarness::callbacks("StableBoard").empty(); },
                          std::chrono::seconds(20));
}

// From a ply's last field update (or the newest before the callback, when the host had the
// move earlier) to the host's callback.
struct PlyTiming {
    double seconds = 0;
    bool early = false;
};

// A game played ply by ply on the board, with the texts the host must receive.
class BoardGame {
public:
    BoardGame(const HostHarness& host, BoardSimulator& sim, milliseconds stableTime)
        : host_(host),
          sim_(sim),
          player_(zanthmerlow::base::GameCoreRefHandle(
                      new zanthmerlow::games::InternationalChessCore()),
                  kSeed),
          pauses_{milliseconds(0), stableTime + kStableMargin} {
        sim_.setSquares(simSquaresOf(player_.getStartScan()));
    }

    // Plays the next ply on the board and waits for the host's callback; throws
    // std::runtime_error when the game or the host does not go on.
    PlyTiming playPly() {
        const bool white = player_.getMoves().size() % 2 == 0;
        const std::string callback = white ? "WhiteMoveInput" : "BlackMoveInput";
        const std::size_t received = HostHarness::callbacks(callback).size();
        sendNextMove(white ? whiteMoves_ : blackMoves_);
        if (!host_.pumpUntil([&] { return HostHarness::callbacks(callback).size() > received; },
                             kTimeout)) {
            throw std::runtime_error("a move never reached the host");
        }
        const Clock::time_point arrived = Clock::now();
        const WrittenUpdates seen = sim_.fieldUpdatesWritten();
        // The board finishes the ply before the next one starts.
        if (sim_.waitFieldUpdatesWritten(fieldUpdates_, kTimeout).count < fieldUpdates_) {
            throw std::runtime_error("the board did not send all of a move");
        }
        return {std::chrono::duration<double>(arrived - seen.last).count(),
                seen.count < fieldUpdates_};
    }

    bool hostHasTheGame() const {
        return HostHarness::callbackTexts("WhiteMoveInput") == whiteMoves_ &&
               HostHarness::callbackTexts("BlackMoveInput") == blackMoves_;
    }

private:
    // A random move, noted with its text in `expected`, goes to the board.
    void sendNextMove(std::vector<std::string>& expected) {
        const PositionValHandle before = player_.getPosition();
        const std::size_t played = player_.getMoves().size();
        player_.playRandom(1, realisticNoise());
        if (player_.getMoves().size() == played) {
            throw std::runtime_error("the game ended early");
        }
        expected.push_back(sanText(before, player_.getMoves().back()));
        const std::vector<SimStep> steps = stepsOfNewestMove(player_, pauses_);
        fieldUpdates_ += fieldUpdatesOf(steps);
        sim_.runScript(steps);
    }

    const HostHarness& host_;
    BoardSimulator& sim_;
    ScriptedPlayer player_;
    const ScanPauses pauses_;
    std::size_t fieldUpdates_ = 0;
    std::vector<std::string> whiteMoves_;
    std::vector<std::string> blackMoves_;
};

void BM_GamePlyToHostMove(benchmark::State& state) {
    const milliseconds stableTime(state.range(0));
    zanthmerlow::testsupport::PluginSandbox sandbox(0);
    sandbox.setSetting("GameData/StableTimeMs", std::to_string(stableTime.count()));
    BoardSimulator sim;
    HostHarness host(ZM_PLUGIN_LIBRARY);
    BoardGame game(host, sim, stableTime);
    if (!startPlugin(host, sim)) {
        state.SkipWithError("the board's start position never reached the host");
        host.call("_ZANTHDLL_Exit");
        return;
    }
    std::vector<double> samples;
    int early = 0;
    try {
        for (auto _ : state) {
            const PlyTiming ply = game.playPly();
            state.SetIterationTime(ply.seconds);
            samples.push_back(ply.seconds * 1e3);
            early += ply.early ? 1 : 0;
        }
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
    if (!state.error_occurred() && !game.hostHasTheGame()) {
        state.SkipWithError("the host's moves differ from the game's");
    }
    zanthmerlow::bench::reportLatencies(state, samples);
    state.counters["early_plies"] = early;
    state.counters["resident_MB"] = zanthmerlow::bench::residentMegabytes();
    host.call("_ZANTHDLL_Exit");
}

BENCHMARK(BM_GamePlyToHostMove)
    ->Arg(100)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPlies);

}  // namespace

BENCHMARK_MAIN();
