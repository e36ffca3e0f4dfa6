#pragma once

#include <mutex>
#include <utility>

// One replaceable handler (a std::function or a struct of them) with its
// default, safe to replace while other threads call it: callers take a copy
// under the lock and call it with no lock held. Internal to the library.
template <class Handler> class SHandlerSlot
{
public:
    explicit SHandlerSlot(Handler defaultHandler)
        : m_default(defaultHandler), m_current(std::move(defaultHandler))
    {
    }

    Handler Get() const
    {
        std::lock_guard held(m_lock);
        return m_current;
    }

    // Installs `handler`, or the default when `useDefault`; returns the one
    // installed before.
    Handler Exchange(Handler handler, bool useDefault)
    {
        std::lock_guard held(m_lock);
        Handler previous = std::move(m_current);
        m_current = useDefault ? m_default : std::move(handler);
        return previous;
    }

private:
    const Handler m_default;
    mutable std::mutex m_lock; // guards m_current
    Handler m_current;
};
