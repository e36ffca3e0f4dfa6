// A whole program check: the G-code plug-in reads a million short feed moves,
// the generator steps them and the check drains the geometry queue as the
// controller would; reports lines per second and the peak resident memory.
#include "BenchCounters.h"
#include "ProgramCheck.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
std::string WriteProgram(long lines)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tarvex_check_bench.ngc";
    std::ofstream out(path);
    out << "G20 G90 G1 F50\n";
    char text[64];
    for (long line = 0; line < lines; ++line)
    {
        std::snprintf(text, sizeof text, "X%.3f Y%.3f\n", 0.001 * (line % 1000), 0.001 * (line / 1000));
        out << text;
    }
    out << "M30\n";
    return path.string();
}

void BM_CheckFeedMoves(benchmark::State& state)
{
    const long lines = state.range(0);
    FCheckOptions options;
    options.m_strProgram = WriteProgram(lines);
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(FProgramCheck(options, sink, sink).Run());
    std::fclose(sink);
    std::filesystem::remove(options.m_strProgram);
    ReportLineRate(state, static_cast<double>(lines) * state.iterations());
    ReportPeakMemory(state);
}
} // namespace

BENCHMARK(BM_CheckFeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
