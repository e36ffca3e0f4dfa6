#pragma once

#include "tarvex/utilities/SObserver.h"

#include <memory>
#include <mutex>

class STimer;

// A one-shot alarm the controller side arms and satisfies: armed with `Set`,
// it expires when its time runs out before `Satisfy` or `Clear`. An expired
// watchdog stays expired, and `Set` does nothing, until `Clear`.
//
// Threads: every operation may be called from any thread; the timer's thread
// runs `Update`. m_mtxState guards the state and the timer pointer; a timer is
// never destroyed while the lock is held, since its destructor waits for
// `Update`.
class FWatchdog : public SObserver
{
public:
    enum State : int
    {
        StateIdle = 0,
        StateArmed = 1,
        StateExpired = 2,
    };

    static FWatchdog& Instance();
    // Forgets the instance (tests and shutdown); the next Instance() starts idle.
    static void Destroy();

    FWatchdog(const FWatchdog&) = delete;
    FWatchdog& operator=(const FWatchdog&) = delete;
    ~FWatchdog() override;

    // Arms the watchdog for `seconds` (truncated to whole milliseconds)
    // unless it has expired.
    void Set(double seconds);
    // An armed watchdog becomes idle.
    void Satisfy();
    // Idle, whatever the state was.
    void Clear();
    // False once expired.
    bool IsOkay() const;
    State GetState() const;

    // The timer's tick: an armed watchdog with a timer expires.
    void Update(const SObservable& source, const SMessage& message) override;

private:
    FWatchdog() = default;

    static std::unique_ptr<FWatchdog> m_pInstance;

    mutable std::mutex m_mtxState; // guards the two members below
    State m_iState = StateIdle;
    std::unique_ptr<STimer> m_pTimer;
};
