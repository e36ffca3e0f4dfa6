/*
 * Stops a worker thread and hands priorities to it, using the lock of the state it shares with its
 * owner.
 */
#include "SWorker.h"

void StopWorker(SWorkerState& state, std::thread& thread)
{
    {
        std::lock_guard held(state.lock);
        state.bStopping = true;
    }
    state.cvChanged.notify_all();
    // A thread cannot join itself, which would be a deadlock.
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

void SetWorkerPriority(SWorkerState& state, int priority)
{
    std::lock_guard held(state.lock);
    state.iPriority = priority;
    // Once stopping, the thread may have ended and the system may have given its id to another
    // thread.
    if (!state.bStopping)
        SProcess::SetThreadPriority(state.uThreadId, priority);
}

int GetWorkerPriority(SWorkerState& state)
{
    std::lock_guard held(state.lock);
    return state.iPriority;
}
