// Interpreter throughput on the program shapes users run, streamed from
// files: a million short three-axis feed moves, 200,000 half circles, and
// 200,000 moves through a subroutine called in a loop. Goal: at least 5
// million feed-move lines per second on one core, with memory that does not
// grow with the program beyond the line index (8 bytes a line). Nothing
// decoded is kept. The feed moves also go through the plug-in into engine
// command sets, the way the generator reads them.
#include "BenchCounters.h"
#include "GcodeFileSource.h"
#include "GcodeInterpreter.h"
#include "GcodeRunner.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex_test/ProgramShapes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
void Interpret(benchmark::State& state, ProgramShapes::Shape shape)
{
    const long lines = state.range(0);
    std::string path = ProgramShapes::Write(shape, lines);
    long actions = 0;
    for (auto _ : state)
    {
        FGcodeFileSource source(path);
        FGcodeRunner runner;
        FGcodeSettings settings;
        settings.m_iUnitsSetup = 1;
        runner.Configure(settings);
        runner.Load(source, true);
        FGcodeBlockResult block;
        while (runner.Next(block))
            actions += static_cast<long>(block.m_vActions.size());
    }
    benchmark::DoNotOptimize(actions);
    ReportLineRate(state, static_cast<double>(lines) * state.iterations());
    ReportPeakMemory(state);
    std::remove(path.c_str());
}

void BM_FeedMoves(benchmark::State& state)
{
    Interpret(state, ProgramShapes::Shape::FeedMoves);
}
BENCHMARK(BM_FeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PluginFeedMoves(benchmark::State& state)
{
    const long lines = state.range(0);
    std::string path = ProgramShapes::Write(ProgramShapes::Shape::FeedMoves, lines);
    long commands = 0;
    for (auto _ : state)
    {
        FGcodeInterpreter interpreter;
        interpreter.Load(path, false);
        try
        {
            while (std::unique_ptr<FCommandSet> set{interpreter.GetNextCommandSet()})
                commands += set->GetCount();
        }
        catch (const FMessage&)
        {
            // Program done.
        }
    }
    benchmark::DoNotOptimize(commands);
    ReportLineRate(state, static_cast<double>(lines) * state.iterations());
    ReportPeakMemory(state);
    std::remove(path.c_str());
}
BENCHMARK(BM_PluginFeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Arcs(benchmark::State& state)
{
    Interpret(state, ProgramShapes::Shape::HalfCircles);
}
BENCHMARK(BM_Arcs)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_SubroutineLoop(benchmark::State& state)
{
    Interpret(state, ProgramShapes::Shape::SubroutineLoop);
}
BENCHMARK(BM_SubroutineLoop)->Arg(200000)->Unit(benchmark::kMillisecond);
} // namespace
