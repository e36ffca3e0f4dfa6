// The generator steps a program of short feed moves from the interpreter into
// the geometry queue; reports lines per second and the peak resident memory.
#include "BenchCounters.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/messages/MsgRequests.h"
#include "tarvex_test/FakeInterpreter.h"

#include <benchmark/benchmark.h>

namespace
{
// Makes each line's set on demand, as an interpreter reading a file would.
FFakeInterpreter::FSetMaker FeedMoves(int lines)
{
    return [lines, next = 0]() mutable
    {
        auto* set = new FCommandSet;
        set->SetBeginLineNumber(next + 1);
        if (next == 0)
        {
            set->AddTail(new FCmdMoveMode(FSysEnum::MotionModeFeed));
            set->AddTail(new FCmdFeedrate(20.0));
        }
        else if (next > lines)
            set->AddTail(new FCmdProgramComplete);
        else
        {
            auto* line = new FCmdLine;
            FPosSparse end;
            end.SetValue(0, 0.01 * (next % 100));
            end.SetValue(1, 0.01 * (next % 37));
            line->SetEnd(end);
            set->AddTail(line);
        }
        ++next;
        return set;
    };
}

void BM_StepFeedMoves(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        FGeometryThread geometry(1 << 30);
        FCommandGenerator generator(geometry);
        dynamic_cast<FFakeInterpreter&>(FCommandGenerator::GetInterpreter()).MakeSetsWith(FeedMoves(lines));
        generator.Process(FMsgLoadProgram("bench.nc"));
        benchmark::DoNotOptimize(geometry.GetQueuedCount());
        state.PauseTiming();
        geometry.Unload();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
    ReportLineRate(state, static_cast<double>(lines) * state.iterations());
    ReportPeakMemory(state);
}
} // namespace

BENCHMARK(BM_StepFeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
