/*
 * A waitable flag built on a mutex and a condition variable. In manual mode Set wakes all waiters
 * and the flag stays up until Reset; in automatic mode a successful wait lowers it again.
 */
#include "tarvex/utilities/SEvent.h"

#include <chrono>

void SEvent::Set()
{
    {
        std::lock_guard held(m_lock);
        m_bSignalled = true;
    }
    if (m_iMode == MANUAL_RESET)
        m_cvSignalled.notify_all();
    else
        m_cvSignalled.notify_one();
}

void SEvent::Reset()
{
    std::lock_guard held(m_lock);
    m_bSignalled = false;
}

bool SEvent::IsSet() const
{
    std::lock_guard held(m_lock);
    return m_bSignalled;
}

void SEvent::Wait()
{
    std::unique_lock held(m_lock);
    // The predicate covers spurious wake-ups and a Set that came before the wait.
    m_cvSignalled.wait(held, [this] { return m_bSignalled; });
    // Lowered under the lock that saw it raised, so one Set releases one waiter.
    if (m_iMode == AUTO_RESET)
        m_bSignalled = false;
}

bool SEvent::Wait(unsigned long timeoutMs)
{
    std::unique_lock held(m_lock);
    // A timeout of 0 only tests the flag.
    if (!m_cvSignalled.wait_for(held, std::chrono::milliseconds(timeoutMs), [this] { return m_bSignalled; }))
        return false;
    if (m_iMode == AUTO_RESET)
        m_bSignalled = false;
    return true;
}
