#include "EngineScenario.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"

#include <benchmark/benchmark.h>

#include <cmath>

// Compensated moves per second, with the engine called as the geometry thread
// calls it: fill the window, apply, take one command's motions, give back the
// next. Goal: a million moves a second on one core at the default window
// (12498).

namespace
{
FCfgCCEngine Settings()
{
    FCfgCCEngine config;
    config.SetJoinTolerance(0.001);
    return config;
}

// A long open profile: a wave of lines and tangent arcs with sharp corners
// between the waves.
FEngineScenario OpenProfile(int moves)
{
    std::vector<std::unique_ptr<FMove>> path;
    FPoint at(0, 0);
    for (int i = 0; static_cast<int>(path.size()) < moves; ++i)
    {
        const FPoint up(at.GetX() + 2, at.GetY() + 1.5);
        path.push_back(std::make_unique<FLine>(at, up));
        const FPoint over(up.GetX() + 2, up.GetY());
        path.push_back(std::make_unique<FArc>(up, over, FPoint(up.GetX() + 1, up.GetY()), true));
        const FPoint down(over.GetX() + 2, at.GetY());
        path.push_back(std::make_unique<FLine>(over, down));
        at = down;
    }
    return FEngineScenario(FPoint(-3, -3), std::move(path));
}

// A pocket of many shapes: a row of square contours, each entered from below
// at a corner, closed where it began, and left downwards again.
FEngineScenario Pocket(int moves)
{
    std::vector<std::unique_ptr<FMove>> path;
    FPoint at(-5, -5);
    for (int i = 0; static_cast<int>(path.size()) < moves; ++i)
    {
        const double x = 20.0 * i;
        const FPoint corners[] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}};
        path.push_back(std::make_unique<FLine>(at, corners[0]));
        for (int side = 0; side < 4; ++side)
            path.push_back(std::make_unique<FLine>(corners[side], corners[(side + 1) % 4]));
        at = FPoint(x + 5, -5);
        path.push_back(std::make_unique<FLine>(corners[0], at));
    }
    return FEngineScenario(FPoint(-8, -8), std::move(path));
}

void Compensate(benchmark::State& state, FEngineScenario (*make)(int))
{
    const int limit = static_cast<int>(state.range(0));
    const int moves = static_cast<int>(state.range(1));
    FEngineScenario scenario = make(moves);
    FCCEngine::Destroy();
    FCCEngine::Instance()->Configure(Settings());
    size_t taken = 0;
    for (auto _ : state)
    {
        const auto motions = scenario.RunInThreadOrder(*FCCEngine::Instance(), 0.5, 1, limit);
        taken += motions.size();
        benchmark::DoNotOptimize(motions.data());
        FCCEngine::Instance()->TakeGougeEntries();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(scenario.GetMoveCount()));
    state.counters["motions_out"] =
        benchmark::Counter(static_cast<double>(taken), benchmark::Counter::kAvgIterations);
    FCCEngine::Destroy();
}

void BM_OpenProfile(benchmark::State& state)
{
    Compensate(state, OpenProfile);
}

void BM_PocketOfShapes(benchmark::State& state)
{
    Compensate(state, Pocket);
}
} // namespace

BENCHMARK(BM_OpenProfile)->Args({12498, 30000})->Args({125, 30000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocketOfShapes)->Args({12498, 30000})->Args({125, 30000})->Unit(benchmark::kMillisecond);
