#include "BenchCounters.h"
#include "tarvex/program/ProgramFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

// Reading a long part program: the indexing pass a load makes, and the lines
// the interpreter and the progress display ask for by number afterwards.
namespace
{

constexpr int LINE_COUNT = 1000000;

class FBenchProgramFile : public FProgramFile
{
public:
    using FProgramFile::FProgramFile;
    FBenchProgramFile* Clone() const override { return new FBenchProgramFile(*this); }
    bool GetNextLine(std::string& line, int& number) override
    {
        return GetNextLinePrivate(line, number, true);
    }
    FProgramFile* MakeIncludedFile(const std::string& path) const override
    {
        return new FBenchProgramFile(path);
    }

protected:
    void OnReset() override {}
};

// One million short feed moves as a CAM system writes them, generated once
// and removed when the benchmark ends.
class FProgramOnDisk
{
public:
    FProgramOnDisk()
        : m_strPath((std::filesystem::temp_directory_path() /
                     ("tarvex_bench_" + std::to_string(::getpid()) + ".nc"))
                        .string())
    {
        std::FILE* out = std::fopen(m_strPath.c_str(), "wb");
        for (int n = 1; n <= LINE_COUNT; ++n)
            std::fprintf(out, "N%d G1 X%.3f Y%.3f F500\r\n", n, (n % 1000) * 0.01, (n % 777) * 0.02);
        std::fclose(out);
    }
    ~FProgramOnDisk() { std::filesystem::remove(m_strPath); }

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

const FProgramOnDisk& Program()
{
    static const FProgramOnDisk program;
    return program;
}

std::unique_ptr<FBenchProgramFile> IndexedProgram()
{
    auto file = std::make_unique<FBenchProgramFile>(Program().Path());
    file->Open();
    std::string line;
    int number = 0;
    while (file->GetNextLine(line, number))
    {
    }
    return file;
}

void BM_IndexProgram(benchmark::State& state)
{
    Program();
    double bytesPerLine = 0;
    for (auto _ : state)
    {
        const std::unique_ptr<FBenchProgramFile> file = IndexedProgram();
        const FProgramFile::LineIndexInfo info = FProgramFile::GetLineIndexInfo(file->GetFileName());
        bytesPerLine = static_cast<double>(info.uBytes) / file->GetLineCount();
        benchmark::DoNotOptimize(bytesPerLine);
    }
    ReportLineRate(state, static_cast<double>(state.iterations()) * LINE_COUNT);
    state.counters["index_bytes_per_line"] = bytesPerLine;
}
BENCHMARK(BM_IndexProgram)->Unit(benchmark::kMillisecond);

void BM_GetLineInOrder(benchmark::State& state)
{
    const std::unique_ptr<FBenchProgramFile> file = IndexedProgram();
    int n = 0;
    for (auto _ : state)
    {
        n = n % LINE_COUNT + 1;
        benchmark::DoNotOptimize(file->GetLine(n));
    }
    ReportLineRate(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GetLineInOrder);

void BM_GetLineAtRandom(benchmark::State& state)
{
    const std::unique_ptr<FBenchProgramFile> file = IndexedProgram();
    std::mt19937 random(1);
    std::uniform_int_distribution<int> pick(1, LINE_COUNT);
    for (auto _ : state)
        benchmark::DoNotOptimize(file->GetLine(pick(random)));
    ReportLineRate(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GetLineAtRandom);

// A line far beyond the longest a program may have, such as endless data
// without a line end would give: reading past it should cost the same per
// byte however long it is, and keep only the line's limit in memory.
void BM_ReadPastHugeLine(benchmark::State& state)
{
    const long length = state.range(0) * 1024 * 1024;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tarvex_bench_huge_" + std::to_string(::getpid()) + ".nc"))
            .string();
    {
        // Zero bytes, mostly a hole in the file, then one short line.
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fseek(out, length, SEEK_SET);
        std::fputs("\nG1 X1\n", out);
        std::fclose(out);
    }
    size_t kept = 0;
    for (auto _ : state)
    {
        FBenchProgramFile file(path);
        file.Open();
        std::string line;
        int number = 0;
        while (file.GetNextLine(line, number))
            kept = std::max(kept, line.size());
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
    state.counters["longest_line_kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_ReadPastHugeLine)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
