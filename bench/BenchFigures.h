#pragma once

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>

namespace zanthmerlow::bench {

// The sample at that fraction of the sorted samples (0.5 the median), nearest rank below.
inline double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

// Reports latencies in milliseconds as the counters median_ms and p99_ms; none without samples.
inline void reportLatencies(benchmark::State& state, const std::vector<double>& milliseconds) {
    if (milliseconds.empty()) {
        return;
    }
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
}

// The CPU time the calling thread has used, in milliseconds; unlike a wall clock it leaves out
// the time other programs on a loaded machine take.
inline double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's resident memory in megabytes.
inline double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace zanthmerlow::bench
