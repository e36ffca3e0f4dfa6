#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The counters the line benchmarks report, under the same names everywhere.

// `lines` handled over all timed iterations, as a rate per second.
inline void ReportLineRate(benchmark::State& state, double lines)
{
    state.counters["lines_per_s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}

// The process's peak resident memory so far.
inline void ReportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
