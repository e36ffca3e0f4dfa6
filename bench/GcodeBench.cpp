// Interpreter throughput on long programs, streamed from files: one million
// short feed moves, and 200,000 arcs. Goal: at least 2 million plain lines
// per second on one core, with memory that does not grow with the program
// beyond the line index (8 bytes a line). Nothing decoded is kept.
// The same feed moves also go through the plug-in into engine command sets,
// the way the generator reads them.
#include "BenchCounters.h"
#include "GcodeFileSource.h"
#include "GcodeInterpreter.h"
#include "GcodeRunner.h"
#include "tarvex/commands/CommandSet.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
std::string WriteProgram(const char* name, long lines, bool arcs)
{
    std::string path = "/tmp/tarvex_bench_" + std::to_string(getpid()) + "_" + name + ".ngc";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("G21 G90 G17 F500\n", file);
    for (long i = 0; i < lines; ++i)
    {
        if (arcs)
            std::fprintf(file, i % 2 ? "G3 X0 Y0 I-1 J0\n" : "G2 X2 Y0 I1 J0\n");
        else
            std::fprintf(file, "G1 X%.3f Y%.3f\n", (i % 1000) * 0.013, (i % 777) * 0.021);
    }
    std::fputs("M30\n", file);
    std::fclose(file);
    return path;
}

void Interpret(benchmark::State& state, const char* name, bool arcs)
{
    const long lines = state.range(0);
    std::string path = WriteProgram(name, lines, arcs);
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
    Interpret(state, "moves", false);
}
BENCHMARK(BM_FeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PluginFeedMoves(benchmark::State& state)
{
    const long lines = state.range(0);
    std::string path = WriteProgram("plugin_moves", lines, false);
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
    Interpret(state, "arcs", true);
}
BENCHMARK(BM_Arcs)->Arg(200000)->Unit(benchmark::kMillisecond);
} // namespace
