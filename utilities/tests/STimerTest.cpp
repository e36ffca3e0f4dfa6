/*
 * Runs STimer against a recording observer and checks ticking, resetting, destruction, exceptions
 * and priority. The timer's own thread calls Update on the observer, which stores the tick and
 * then runs a hook that can block, throw or destroy the timer. Tests wait by polling the recorded
 * count and use fixed sleeps to show that something does not happen. The recorder is declared
 * before the timer so that it outlives the ticking thread.
 */
#include "tarvex/utilities/STimer.h"
#include "TestSupport.h"
#include "tarvex/utilities/SEvent.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex/utilities/SProcess.h"
#include "tarvex/utilities/STracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;

struct Tick
{
    // This pointer and the next are kept for comparing addresses only, so a tick may be read after
    // its timer is gone.
    const SObservable* pSource;
    const STimer* pTimer;
    unsigned long uUserValue;
    unsigned long uTick;
    uint32_t uThread;
};

// Records every tick; `onTick`, set before the timer starts, runs after the record.
class TickRecorder : public SObserver
{
public:
    void Update(const SObservable& source, const SMessage& message) override
    {
        const auto& tick = dynamic_cast<const STimerMessage&>(message);
        {
            // Released before the hook runs. The tick is already counted when the hook blocks or
            // throws, and the count can still be read meanwhile.
            std::lock_guard held(m_lock);
            m_ticks.push_back(
                {&source, tick.GetTimer(), tick.GetUserValue(), tick.GetTick(), SProcess::CurrentThreadId()});
        }
        if (onTick)
            onTick();
    }
    std::vector<Tick> Ticks() const
    {
        std::lock_guard held(m_lock);
        return m_ticks;
    }
    size_t Count() const { return Ticks().size(); }
    bool WaitForTicks(size_t count) const
    {
        // Asks for at least the count, since a periodic timer may tick again between two polls.
        return test::WaitUntil([&] { return Count() >= count; });
    }

    std::function<void()> onTick;

private:
    mutable std::mutex m_lock;
    std::vector<Tick> m_ticks;
};

TEST(STimer, PeriodicTimerTicksOnItsThreadWithItselfAsSource)
{
    TickRecorder recorder;
    STimer timer(recorder, 5, false, 77);
    ASSERT_TRUE(recorder.WaitForTicks(3));
    // A snapshot: the timer keeps ticking and may append to the recorder during the checks.
    const std::vector<Tick> ticks = recorder.Ticks();
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ticks[i].pSource, &timer);
        EXPECT_EQ(ticks[i].pTimer, &timer);
        EXPECT_EQ(ticks[i].uUserValue, 77u);
        // Tick numbers start at 1, so index 0 holds tick 1.
        EXPECT_EQ(ticks[i].uTick, i + 1);
        EXPECT_EQ(ticks[i].uThread, timer.GetThreadId());
    }
    EXPECT_NE(timer.GetThreadId(), SProcess::CurrentThreadId());
}

TEST(STimer, OneShotTimerTicksOnce)
{
    TickRecorder recorder;
    STimer timer(recorder, 5, true, 0);
    ASSERT_TRUE(recorder.WaitForTicks(1));
    std::this_thread::sleep_for(100ms); // twenty intervals
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(STimer, ResetPostponesTheTick)
{
    TickRecorder recorder;
    STimer timer(recorder, 250, true, 0);
    for (int i = 0; i < 40; ++i) // 800 ms, resetting ten times per interval
    {
        std::this_thread::sleep_for(20ms);
        timer.Reset();
    }
    // Left alone, the timer would have ticked after 250 ms. Each reset starts the interval again,
    // so the tick awaited next comes a full interval after the last reset.
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_TRUE(recorder.WaitForTicks(1));
}

TEST(STimer, ResetRearmsAOneShotTimerThatTicked)
{
    TickRecorder recorder;
    STimer timer(recorder, 5, true, 0);
    ASSERT_TRUE(recorder.WaitForTicks(1));
    timer.Reset();
    ASSERT_TRUE(recorder.WaitForTicks(2));
    // The reset rearms the timer but does not restart its numbering: the second tick is 2.
    EXPECT_EQ(recorder.Ticks()[1].uTick, 2u);
}

TEST(STimer, DestructionWaitsForATickInProgressAndEndsTheTicks)
{
    TickRecorder recorder;
    SEvent entered(SEvent::MANUAL_RESET);
    // Stays signalled once set, so a further tick that gets in before the destruction passes
    // through without blocking.
    SEvent release(SEvent::MANUAL_RESET);
    recorder.onTick = [&]
    {
        entered.Set();
        release.Wait();
    };
    auto* timer = new STimer(recorder, 5, false, 0);
    ASSERT_TRUE(entered.Wait(10000));
    std::atomic<bool> destroyed{false};
    std::thread destroyer(
        [&]
        {
            delete timer;
            // Set only after the delete has returned, so the flag tells whether the destructor is
            // still waiting.
            destroyed = true;
        });
    // Gives the destroyer time to reach the delete while Update is held in the hook.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(destroyed.load()) << "the timer went while its target was still in Update";
    release.Set();
    destroyer.join();
    const size_t ticks = recorder.Count();
    // Ten intervals; a timer thread still alive would raise the count.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.Count(), ticks);
}

TEST(STimer, MayBeDestroyedFromItsOwnTick)
{
    TickRecorder recorder;
    std::unique_ptr<STimer> timer;
    SEvent stored(SEvent::MANUAL_RESET);
    std::atomic<bool> destroyed{false};
    recorder.onTick = [&]
    {
        // The timer starts in its constructor, so a tick can arrive before make_unique's result is
        // stored. Without this wait the reset would meet a null pointer and the timer would live
        // on.
        stored.Wait();
        timer.reset();
        destroyed = true;
    };
    timer = std::make_unique<STimer>(recorder, 5, false, 0);
    stored.Set();
    ASSERT_TRUE(test::WaitUntil([&] { return destroyed.load(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(STimer, TracesAnExceptionEscapingUpdateAndGoesOn)
{
    STracker::Destroy();
    TickRecorder recorder;
    std::atomic<bool> thrown{false};
    recorder.onTick = [&]
    {
        // exchange returns the old value: false on the first tick, which throws, and true on later
        // ones.
        if (!thrown.exchange(true))
            throw std::runtime_error("tick failed");
    };
    STimer timer(recorder, 5, false, 0);
    // The second tick shows that the timer thread survived, and it comes after the first tick's
    // exception was traced.
    ASSERT_TRUE(recorder.WaitForTicks(2));
    const std::string history = STracker::HistoryText(STimer::TRACK_CHANNEL);
    // Searched in two pieces because the thread id stands between them.
    EXPECT_NE(history.find("FATAL ERROR (STimer [0x"), std::string::npos) << history;
    EXPECT_NE(history.find("]) -- GENERAL EXCEPTION (tick failed)"), std::string::npos) << history;
    STracker::Destroy();
}

TEST(STimer, SetPriorityReachesTheTimerThread)
{
    TickRecorder recorder;
    // The long interval keeps ticks out of this test, which needs only the thread.
    STimer timer(recorder, 10000, false, 0);
    timer.SetPriority(-1);
    EXPECT_EQ(timer.GetPriority(), -1);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(timer.GetThreadId())), 1);
}
} // namespace
