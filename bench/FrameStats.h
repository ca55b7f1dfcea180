// The median and 90th percentile (nearest rank) of per-frame times, the figures every bench reports:
// the mean also carries the machine's stalls.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace cw::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size();
    return m % 2 ? v[m / 2] : 0.5 * (v[m / 2 - 1] + v[m / 2]);
}

// Adds `median_<unit>` and `p90_<unit>` to the state's counters (none for no samples).
inline void ReportMedianAndP90(benchmark::State& state, std::vector<double> samples, const std::string& unit) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    const size_t m = samples.size();
    state.counters["median_" + unit] = Median(samples);
    state.counters["p90_" + unit] = samples[std::min(m - 1, static_cast<size_t>(std::ceil(0.9 * m)) - 1)];
}

// A staged run's figures: the median of each named part (ms), and `median_ms` / `p90_ms` of the whole.
inline void ReportParts(benchmark::State& state, const std::map<std::string, std::vector<double>>& parts,
                        std::vector<double> total) {
    for (const auto& [name, v] : parts) state.counters[name] = Median(v);
    ReportMedianAndP90(state, std::move(total), "ms");
}

}  // namespace cw::bench
