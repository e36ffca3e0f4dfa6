/*
 * Set arms a deadline, Satisfy disarms it, and a tick that comes first turns the state to expired,
 * which IsOkay reports until Clear. Callers and the timer's tick share the state under m_mtxState.
 */
#include "tarvex/controller/Watchdog.h"

#include "tarvex/utilities/STimer.h"

namespace
{
std::mutex g_mtxInstance; // guards the instance pointer
constexpr double MS_PER_SECOND = 1000.0;
} // namespace

std::unique_ptr<FWatchdog> FWatchdog::m_pInstance;

FWatchdog& FWatchdog::Instance()
{
    std::lock_guard<std::mutex> guard(g_mtxInstance);
    if (!m_pInstance)
        m_pInstance.reset(new FWatchdog());
    return *m_pInstance;
}

void FWatchdog::Destroy()
{
    // Declared outside the locked block, so the watchdog is deleted after g_mtxInstance is
    // released.
    std::unique_ptr<FWatchdog> instance;
    {
        std::lock_guard<std::mutex> guard(g_mtxInstance);
        instance = std::move(m_pInstance);
    }
}

// The timer is taken out under the lock and destroyed outside it, since its
// destructor waits for a tick that may be waiting for the lock.
FWatchdog::~FWatchdog()
{
    std::unique_ptr<STimer> timer;
    {
        std::lock_guard<std::mutex> guard(m_mtxState);
        timer = std::move(m_pTimer);
    }
}

void FWatchdog::Set(double seconds)
{
    std::unique_ptr<STimer> old;
    {
        std::lock_guard<std::mutex> guard(m_mtxState);
        old = std::move(m_pTimer);
    }
    // Destroyed without the lock, for the same reason as in the destructor.
    old.reset();
    std::lock_guard<std::mutex> guard(m_mtxState);
    // The old timer may have expired between the two locks; that expiry is kept, and no new timer
    // starts before Clear.
    if (m_iState == StateExpired)
        return;
    m_iState = StateArmed;
    // Whole milliseconds: 0.25 s gives 250.
    m_pTimer = std::make_unique<STimer>(*this, static_cast<unsigned long>(seconds * MS_PER_SECOND), true, 0);
}

void FWatchdog::Update(const SObservable& source, const SMessage&)
{
    std::lock_guard<std::mutex> guard(m_mtxState);
    // A tick from a timer already taken out or replaced fails this comparison.
    if (m_iState == StateArmed && m_pTimer && &source == m_pTimer.get())
        m_iState = StateExpired;
}

void FWatchdog::Satisfy()
{
    std::lock_guard<std::mutex> guard(m_mtxState);
    if (m_iState == StateArmed)
        m_iState = StateIdle;
}

void FWatchdog::Clear()
{
    std::lock_guard<std::mutex> guard(m_mtxState);
    m_iState = StateIdle;
}

bool FWatchdog::IsOkay() const
{
    std::lock_guard<std::mutex> guard(m_mtxState);
    return m_iState != StateExpired;
}

FWatchdog::State FWatchdog::GetState() const
{
    std::lock_guard<std::mutex> guard(m_mtxState);
    return m_iState;
}
