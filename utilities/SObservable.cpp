#include "tarvex/utilities/SObservable.h"

#include "tarvex/utilities/SObserver.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Shared between the observable and its running notifications, so that a
// notification can finish safely when an observer destroys the observable.
struct SObservable::State
{
    std::mutex lock;
    std::condition_variable cvIdle; // a notification has finished
    std::vector<SObserver*> observers;
    // Notifications in progress, by the sequence number they started with.
    std::map<uint64_t, std::thread::id> active;
    uint64_t uNextSequence = 0;
    bool bDestroyed = false;

    bool IsAttached(const SObserver* observer) const
    {
        return std::find(observers.begin(), observers.end(), observer) != observers.end();
    }

    // Waits until every notification that started before `limit` on another
    // thread has finished. Notifications of this thread are further up its own
    // stack and cannot be waited for.
    void WaitForOtherThreads(std::unique_lock<std::mutex>& held, uint64_t limit)
    {
        const std::thread::id self = std::this_thread::get_id();
        cvIdle.wait(held,
                    [&]
                    {
                        for (const auto& [sequence, thread] : active)
                            if (sequence < limit && thread != self)
                                return false;
                        return true;
                    });
    }
};

SObservable::SObservable() : m_pState(std::make_shared<State>()) {}

SObservable::SObservable(const SObservable&) : m_pState(std::make_shared<State>()) {}

SObservable& SObservable::operator=(const SObservable&)
{
    return *this;
}

SObservable::~SObservable()
{
    std::unique_lock held(m_pState->lock);
    m_pState->bDestroyed = true;
    m_pState->observers.clear();
    m_pState->WaitForOtherThreads(held, m_pState->uNextSequence);
}

void SObservable::Attach(SObserver& observer)
{
    std::lock_guard held(m_pState->lock);
    if (!m_pState->IsAttached(&observer))
        m_pState->observers.push_back(&observer);
}

void SObservable::Detach(SObserver& observer)
{
    std::unique_lock held(m_pState->lock);
    auto& observers = m_pState->observers;
    observers.erase(std::remove(observers.begin(), observers.end(), &observer), observers.end());
    m_pState->WaitForOtherThreads(held, m_pState->uNextSequence);
}

void SObservable::Notify(const SMessage& message) const
{
    // Our own reference: an observer may destroy *this inside Update.
    const std::shared_ptr<State> state = m_pState;
    std::vector<SObserver*> snapshot;
    uint64_t sequence = 0;
    {
        std::lock_guard held(state->lock);
        if (state->bDestroyed)
            return;
        snapshot = state->observers;
        sequence = state->uNextSequence++;
        state->active.emplace(sequence, std::this_thread::get_id());
    }
    // Ends the notification however Update leaves, exceptions included.
    struct Finish
    {
        State& state;
        uint64_t sequence;
        ~Finish()
        {
            std::lock_guard held(state.lock);
            state.active.erase(sequence);
            state.cvIdle.notify_all();
        }
    } finish{*state, sequence};

    for (SObserver* observer : snapshot)
    {
        {
            std::lock_guard held(state->lock);
            if (state->bDestroyed)
                return;
            if (!state->IsAttached(observer))
                continue;
        }
        observer->Update(*this, message);
    }
}
