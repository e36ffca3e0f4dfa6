// The controller's preview pass alone: a program's sets are queued while the
// controller is paused (so nothing walks them), then the walk runs over the
// whole queue to the program complete, on the one core the engine pins
// itself to. Reports lines per second and the resident memory the queued
// sets take per line. Goals: 2 million feed-move lines per second, at most
// 150 bytes per queued line; arcs are reported too.
#include "BenchCounters.h"
#include "TestController.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdate.h"
#include "tarvex/services/Sys.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace
{
// Waits for the program-loaded update.
class FLoadedWaiter : public SObserver
{
public:
    void Update(const SObservable&, const SMessage& message) override
    {
        const auto* update = dynamic_cast<const FMsgUpdate*>(&message);
        if (!update || update->GetUpdateID() != FMessageId::UPDATE_PROGRAM_LOADED)
            return;
        std::lock_guard<std::mutex> guard(m_mtx);
        m_bLoaded = true;
        m_cv.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mtx);
        m_cv.wait(lock, [&] { return m_bLoaded; });
        m_bLoaded = false;
    }

private:
    std::mutex m_mtx;
    std::condition_variable m_cv;
    bool m_bLoaded = false;
};

// The resident set in bytes.
long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * 4096;
}

void PinToOneCore()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set))
        {
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof set, &set);
            return;
        }
}

FCommandSet MoveSet(int line, bool arc)
{
    FCommandSet set;
    FCommand* command;
    const double x = (line % 2) ? 1.0 : 0.0;
    if (arc)
    {
        auto* move = new FCmdArc();
        move->SetBegin(FPosition(1.0 - x, 0, 0, 0));
        FPosSparse end;
        end.SetValue(0, x);
        end.SetValue(1, 0.0);
        move->SetEnd(end);
        FOffset centre;
        centre.SetValue(0, x - 0.5);
        move->SetCtr(centre);
        move->SetFeedrate(10.0);
        command = move;
    }
    else
    {
        auto* move = new FCmdLine();
        FPosSparse end;
        end.SetValue(0, x);
        end.SetValue(1, line * 1e-4);
        move->SetEnd(end);
        move->SetMoveMode(FSysEnum::MoveFeed);
        move->SetFeedrate(10.0);
        command = move;
    }
    command->SetLineNumber(line);
    set.AddTail(command);
    set.SetBeginLineNumber(line);
    set.SetLastLineNumber(line);
    return set;
}

void Walk(benchmark::State& state, bool arcs)
{
    PinToOneCore();
    const int lines = static_cast<int>(state.range(0));
    FSys::CfgMain().m_bPreprocess = true;
    FMachine::Instance().SetInitialState();
    FTestController controller;
    FLoadedWaiter waiter;
    controller.Attach(waiter);
    controller.SetPreviewOnly(true);
    static double bytesPerLine = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Paused without a backup context, the controller queues and waits.
        controller.SetMode(FController::Running);
        controller.SetMode(FController::Pausing);
        controller.SetMode(FController::Paused);
        const long before = ResidentBytes();
        for (int line = 1; line <= lines; ++line)
            controller.AddCommandSet(MoveSet(line, arcs));
        FCommandSet complete;
        complete.AddTail(new FCmdProgramComplete());
        complete.SetBeginLineNumber(lines + 1);
        controller.AddCommandSet(complete);
        // Freed blocks are reused by later fills: the first fill of the
        // process shows what a queue of this length costs.
        if (bytesPerLine == 0.0)
            bytesPerLine = static_cast<double>(ResidentBytes() - before) / lines;
        controller.SetMode(FController::Idle);
        state.ResumeTiming();
        controller.RefreshPreview();
        waiter.Wait();
    }
    controller.Detach(waiter);
    ReportLineRate(state, static_cast<double>(lines) * state.iterations());
    state.counters["queued_bytes_per_line"] = bytesPerLine;
}

void BM_WalkFeedMoves(benchmark::State& state)
{
    Walk(state, false);
}

void BM_WalkArcs(benchmark::State& state)
{
    Walk(state, true);
}
} // namespace

BENCHMARK(BM_WalkFeedMoves)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkArcs)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
