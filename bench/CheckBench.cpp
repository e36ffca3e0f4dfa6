// A whole program check on the program shapes users run: the G-code plug-in
// reads the program, the generator steps it and the check drains the
// geometry queue as the controller would, on the one core the engine pins
// itself to. Reports lines per second and the peak resident memory. Goals:
// 2.5 million feed-move lines and 1 million arcs per second, at most 32 MB.
#include "BenchCounters.h"
#include "ProgramCheck.h"
#include "tarvex_test/ProgramShapes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
void Check(benchmark::State& state, ProgramShapes::Shape shape)
{
    const long lines = state.range(0);
    FCheckOptions options;
    options.m_strProgram = ProgramShapes::Write(shape, lines);
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(FProgramCheck(options, sink, sink).Run());
    std::fclose(sink);
    std::filesystem::remove(options.m_strProgram);
    ReportLineRate(state, static_cast<double>(lines) * state.iterations());
    ReportPeakMemory(state);
}

void BM_CheckFeedMoves(benchmark::State& state)
{
    Check(state, ProgramShapes::Shape::FeedMoves);
}

void BM_CheckHalfCircles(benchmark::State& state)
{
    Check(state, ProgramShapes::Shape::HalfCircles);
}

void BM_CheckSubroutineLoop(benchmark::State& state)
{
    Check(state, ProgramShapes::Shape::SubroutineLoop);
}
} // namespace

// One iteration each: a check starts the engine, whose start-up and shut-down
// are part of what a user waits for.
BENCHMARK(BM_CheckFeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CheckHalfCircles)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CheckSubroutineLoop)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
