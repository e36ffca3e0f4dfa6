#include "tarvex/utilities/STimer.h"

#include "SThreadFailure.h"
#include "SWorker.h"

#include <chrono>

using SteadyClock = std::chrono::steady_clock;

// Everything the timer's thread touches; see SWorkerState.
struct STimer::Clock : SWorkerState
{
    Clock(STimer& timer, unsigned long intervalMs, bool oneShot)
        : pTimer(&timer), interval(std::chrono::milliseconds(intervalMs == 0 ? 1 : intervalMs)),
          bOneShot(oneShot)
    {
    }

    STimer* const pTimer; // only dereferenced while the timer cannot be destroyed elsewhere
    const SteadyClock::duration interval;
    const bool bOneShot;

    // Guarded by lock:
    bool bArmed = true;
    SteadyClock::time_point deadline = SteadyClock::now() + interval;
    unsigned long uTicks = 0;

    void Run();
    // With the lock held: the tick is due now; sets up the next one.
    void Advance(SteadyClock::time_point now);
};

void STimer::Clock::Advance(SteadyClock::time_point now)
{
    ++uTicks;
    if (bOneShot)
    {
        bArmed = false;
        return;
    }
    deadline += interval;
    if (deadline <= now)
        deadline = now + interval; // an Update ran late: drop the missed ticks
}

void STimer::Clock::Run()
{
    std::unique_lock held(lock);
    while (!bStopping)
    {
        if (!bArmed)
        {
            cvChanged.wait(held);
            continue;
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if (now < deadline)
        {
            cvChanged.wait_until(held, deadline);
            continue; // woken early by Reset or the destructor, or the time has come
        }
        Advance(now);
        const STimerMessage tick(*pTimer, pTimer->GetUserValue(), uTicks);
        held.unlock();
        try
        {
            pTimer->Notify(tick);
        }
        catch (...)
        {
            TrackEscapedException("STimer", std::current_exception(), TRACK_CHANNEL);
        }
        // From here on the timer may be gone: only the shared state is touched.
        held.lock();
    }
}

STimer::STimer(SObserver& target, unsigned long intervalMs, bool oneShot, unsigned long userValue)
    : m_uIntervalMs(intervalMs), m_bOneShot(oneShot), m_uUserValue(userValue),
      m_pClock(std::make_shared<Clock>(*this, intervalMs, oneShot))
{
    Attach(target);
    m_thread = StartWorker(m_pClock);
}

STimer::~STimer()
{
    StopWorker(*m_pClock, m_thread);
}

void STimer::Reset()
{
    {
        std::lock_guard held(m_pClock->lock);
        m_pClock->deadline = SteadyClock::now() + m_pClock->interval;
        m_pClock->bArmed = true;
    }
    m_pClock->cvChanged.notify_all();
}

void STimer::SetPriority(int priority)
{
    SetWorkerPriority(*m_pClock, priority);
}

int STimer::GetPriority() const
{
    return GetWorkerPriority(*m_pClock);
}

uint32_t STimer::GetThreadId() const
{
    return m_pClock->uThreadId;
}
