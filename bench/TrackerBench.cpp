#include "tarvex/utilities/STracker.h"

#include <benchmark/benchmark.h>

// The cost of one checkpoint on a hot path: threads record their progress
// this way many times per command.
static void BM_CaptureLine(benchmark::State& state)
{
    STracker::SetHistoryLength(200);
    for (auto _ : state)
        STracker::CaptureLine(__LINE__, "TrackerBench.cpp", false);
}
BENCHMARK(BM_CaptureLine);
