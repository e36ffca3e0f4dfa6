#include "tarvex/services/CommDataTracker.h"
#include "tarvex/utilities/STracker.h"

#include <benchmark/benchmark.h>

// Recording happens for every data word on the link to the motion hardware,
// so it must stay a few nanoseconds, allocation-free, whatever the ring size.
static void BM_TrackOneWord(benchmark::State& state)
{
    FCommDataTracker tracker(static_cast<int>(state.range(0)));
    tracker.AddChannel(8, 0);
    int value = 0;
    for (auto _ : state)
        tracker.Track(true, ++value, 8);
}
BENCHMARK(BM_TrackOneWord)->Arg(2000)->Arg(64000);

// Several comm threads recording on their own channels at once.
static void BM_TrackFromThreads(benchmark::State& state)
{
    static FCommDataTracker& tracker = []() -> FCommDataTracker&
    {
        static FCommDataTracker shared(2000);
        for (int channel = 0; channel < 8; ++channel)
            shared.AddChannel(channel, 0);
        return shared;
    }();
    int value = 0;
    for (auto _ : state)
        tracker.Track(false, ++value, state.thread_index() % 8);
}
BENCHMARK(BM_TrackFromThreads)->Threads(1)->Threads(4);

// A dump formats a whole ring: the cost an engine pays once, after a fatal
// error or at exit.
static void BM_DumpFullRing(benchmark::State& state)
{
    STracker::SetMessageHistoryLength(9, 2000);
    FCommDataTracker tracker(2000);
    tracker.AddChannel(9, 0);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 2000; ++i)
            tracker.Track(false, i, 9);
        state.ResumeTiming();
        tracker.DumpTrackingInfo();
    }
}
BENCHMARK(BM_DumpFullRing)->Unit(benchmark::kMillisecond);
