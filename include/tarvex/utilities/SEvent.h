#pragma once

#include <condition_variable>
#include <mutex>

// A signal one thread sets and others wait for.
//
// An auto-reset event lets exactly one waiter through per `Set` and is clear
// again once that waiter is through; set with nobody waiting, it stays set
// until the next `Wait`. A manual-reset event stays set, letting every waiter
// through, until `Reset`. Every operation may be called from any thread.
class SEvent
{
public:
    enum Mode
    {
        AUTO_RESET,
        MANUAL_RESET,
    };

    explicit SEvent(Mode mode, bool signalled = false) : m_iMode(mode), m_bSignalled(signalled) {}
    SEvent(const SEvent&) = delete;
    SEvent& operator=(const SEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    void Wait();
    // False when the time ran out before the event was set.
    bool Wait(unsigned long timeoutMs);

private:
    const Mode m_iMode;
    mutable std::mutex m_lock; // guards m_bSignalled
    std::condition_variable m_cvSignalled;
    bool m_bSignalled;
};
