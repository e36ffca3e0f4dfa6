#pragma once

#include "tarvex/utilities/SMessage.h"
#include "tarvex/utilities/SObservable.h"

#include <cstdint>
#include <memory>
#include <thread>

class SObserver;
class STimer;

// What a timer passes to its observers at each tick.
class STimerMessage : public SMessage
{
public:
    STimerMessage(const STimer& timer, unsigned long userValue, unsigned long tick)
        : m_pTimer(&timer), m_uUserValue(userValue), m_uTick(tick)
    {
    }
    STimerMessage* Clone() const override { return new STimerMessage(*this); }

    // The timer that ticked; for comparison only once the message has been
    // re-posted, since the timer may be gone by then.
    const STimer* GetTimer() const { return m_pTimer; }
    // The last argument the timer was constructed with.
    unsigned long GetUserValue() const { return m_uUserValue; }
    // 1 for the first tick of the timer, counting on across `Reset`.
    unsigned long GetTick() const { return m_uTick; }

private:
    const STimer* m_pTimer;
    unsigned long m_uUserValue;
    unsigned long m_uTick;
};

// A thread that notifies its observers each time an interval elapses.
//
// The constructor attaches `target` and starts the first interval. Each tick
// calls `Notify(STimerMessage)` on the timer's own thread, so `Update` gets the
// timer as its source. A periodic timer keeps its rhythm (ticks at whole
// multiples of the interval from its start) and drops the ticks it missed while
// an `Update` ran late rather than delivering them in a burst. A one-shot timer
// ticks once and then waits until `Reset` arms it again. An interval of 0 counts
// as 1 ms.
//
// Threads: `Reset`, `SetPriority` and `Attach`/`Detach` may be called from any
// thread, also from inside `Update`. The destructor stops the timer and joins
// its thread; when a tick is being delivered it waits for `Update` to return,
// so never destroy a timer while holding a lock its target's `Update` takes. A
// target may destroy the timer from inside `Update`; no tick follows.
// An exception escaping `Update` is written to the tracking log as for
// `SThread` (owner "STimer") and the timer goes on.
class STimer : public SObservable
{
public:
    static constexpr int TRACK_CHANNEL = 10;

    // `userValue` is handed back in every tick message.
    STimer(SObserver& target, unsigned long intervalMs, bool oneShot, unsigned long userValue);
    STimer(const STimer&) = delete;
    STimer& operator=(const STimer&) = delete;
    ~STimer() override;

    // Starts the interval again from now (postponing the next tick); re-arms a
    // one-shot timer that has already ticked.
    void Reset();
    // Stores the priority and applies it to the timer's thread (see SProcess);
    // a refusal by the system is ignored.
    void SetPriority(int priority);
    int GetPriority() const;

    unsigned long GetInterval() const { return m_uIntervalMs; }
    bool IsOneShot() const { return m_bOneShot; }
    unsigned long GetUserValue() const { return m_uUserValue; }
    // The system-wide identifier of the timer's thread.
    uint32_t GetThreadId() const;

private:
    struct Clock;
    const unsigned long m_uIntervalMs;
    const bool m_bOneShot;
    const unsigned long m_uUserValue;
    std::shared_ptr<Clock> m_pClock;
    std::thread m_thread;
};
