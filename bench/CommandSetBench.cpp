#include "tarvex/Engine.h"

#include <benchmark/benchmark.h>

// Every pipeline stage queues its own copy of each command set, so a deep
// copy is paid two or three times per set on the way to the machine.
static void BM_CopyCommandSet(benchmark::State& state)
{
    FCommandSet set;
    for (int i = 0; i < state.range(0); ++i)
    {
        auto* line = new FCmdLine();
        FPosSparse end;
        end.SetValue(FEnum::AxisX, i * 0.1);
        end.SetValue(FEnum::AxisY, i * 0.2);
        line->SetEnd(end);
        line->SetMoveMode(FSysEnum::MoveFeed);
        set.AddTail(line);
    }
    for (auto _ : state)
    {
        FCommandSet copy(set);
        benchmark::DoNotOptimize(copy.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyCommandSet)->Arg(1)->Arg(100);

// The generator resolves the centre of every radius-form arc a program gives.
static void BM_ResolveRadiusArc(benchmark::State& state)
{
    FCmdArc arc;
    arc.SetBegin(FPosition(0, 0, 0, 0));
    FPosSparse end;
    end.SetValue(FEnum::AxisX, 2.0);
    end.SetValue(FEnum::AxisY, 1.0);
    arc.SetEnd(end);
    for (auto _ : state)
    {
        FCmdArc copy(arc);
        copy.SetRadius(-1.5);
        benchmark::DoNotOptimize(copy.GetCtr());
    }
}
BENCHMARK(BM_ResolveRadiusArc);
