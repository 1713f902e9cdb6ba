// How long a host waits for the plug-in: from the call of _ZANTHDLL_Init until the plug-in is
// initialised, and from the call of _ZANTHDLL_Exit until everything it made is gone, through the
// host harness (run it under Xvfb). Also the host's resident memory once the plug-in runs. Each
// iteration is one sample; the medians are what count.

#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchFigures.h"
#include "support/host/HostHarness.h"
#include "support/host/PluginSandbox.h"

namespace {

using zanthmerlow::testsupport::HostHarness;
using Clock = std::chrono::steady_clock;

// One host for the whole run: the library stays loaded until the process ends anyway.
HostHarness& host() {
    static zanthmerlow::testsupport::PluginSandbox sandbox(0);
    static HostHarness harness(ZM_PLUGIN_LIBRARY);
    return harness;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Init(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (host().call("_ZANTHDLL_Init") != 0) {
            state.SkipWithError("_ZANTHDLL_Init failed");
            break;
        }
        state.SetIterationTime(secondsSince(start));
        host().pumpIdle();
        state.counters["resident_MB"] = zanthmerlow::bench::residentMegabytes();
        host().call("_ZANTHDLL_Exit");
    }
}

void BM_Exit(benchmark::State& state) {
    for (auto _ : state) {
        if (host().call("_ZANTHDLL_Init") != 0) {
            state.SkipWithError("_ZANTHDLL_Init failed");
            break;
        }
        host().pumpIdle();
        const Clock::time_point start = Clock::now();
        host().call("_ZANTHDLL_Exit");
        state.SetIterationTime(secondsSince(start));
    }
}

BENCHMARK(BM_Init)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Exit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
