// How fast a piece moved on the board reaches the host: from the simulated board writing a field
// update on its pseudo-terminal to the host's scan callback, through the whole plug-in (board
// link, board listener, hub, rotation and output managers, host connection), with the host
// pumping its message loop as the harness does (1 ms naps when idle). The argument is 0 with
// the plug-in's window hidden, 1 with it shown on its board page. Run under Xvfb. Reports the
// median and the 99th percentile of the samples.

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFigures.h"
#include "support/TempDirectory.h"
#include "support/host/HostHarness.h"
#include "support/host/PluginSandbox.h"
#include "tools/boardsim/lib/BoardSimulator.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using zanthmerlow::tolven::sim::BoardSimulator;
using zanthmerlow::tolven::sim::SimStep;
using Clock = std::chrono::steady_clock;

constexpr int kE2 = 52;
constexpr std::uint8_t kWhitePawn = 1;
constexpr const char* kBoardPage = "1";

void BM_FieldUpdateToHostScan(benchmark::State& state) {
    const bool shown = state.range(0) != 0;
    zanthmerlow::testsupport::PluginSandbox sandbox(0);
    sandbox.setSetting("NotebookSelection", kBoardPage);
    BoardSimulator sim;
    sim.setSquares(BoardSimulator::chessStartPosition());
    HostHarness host(ZM_PLUGIN_LIBRARY);
    host.call("_ZANTHDLL_Init");
    host.call("_ZANTHDLL_RegisterScanFunc", HostHarness::textCallback("Scan"));
    host.call("_ZANTHDLL_RegisterStableBoardFunc", HostHarness::textCallback("StableBoard"));
    host.call("_ZANTHDLL_WriteCOMPortString", sim.portPath().c_str());
    if (!host.pumpUntil([] { return !HostHarness::callbacks("StableBoard").empty(); },
                        std::chrono::seconds(20))) {
        state.SkipWithError("the board's start position never reached the host");
        host.call("_ZANTHDLL_Exit");
        return;
    }
    if (shown) {
        host.call("_ZANTHDLL_ShowDialog");
        host.pumpIdle(std::chrono::seconds(2));
    }
    std::vector<double> samples;
    bool lifted = false;
    for (auto _ : state) {
        const std::size_t before = HostHarness::callbacks("Scan").size();
        const Clock::time_point start = Clock::now();
        sim.runScript({lifted ? SimStep::place(kE2, kWhitePawn) : SimStep::lift(kE2)});
        lifted = !lifted;
        if (!host.pumpUntil([&] { return HostHarness::callbacks("Scan").size() > before; },
                            std::chrono::seconds(5))) {
            state.SkipWithError("a field update never reached the host");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
    }
    zanthmerlow::bench::reportLatencies(state, samples);
    host.call("_ZANTHDLL_Exit");
}

BENCHMARK(BM_FieldUpdateToHostScan)
    ->ArgName("shown")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
