#pragma once

#include "tarvex/utilities/SProcess.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// What an SThread and an STimer share about their one thread. Internal to the
// library.
//
// The state is held by the owner and by the thread through a shared_ptr, so
// that the thread can finish safely when its owner is destroyed from a
// callback running on the thread itself.
struct SWorkerState
{
    std::mutex lock; // guards the members below and those of the derived state
    std::condition_variable cvChanged;
    bool bStarted = false;
    bool bStopping = false;
    int iPriority = 0;
    uint32_t uThreadId = 0; // set before StartWorker returns, then constant
};

// Starts a thread that runs `state->Run()` and returns once the thread has
// published its identifier, so that priorities can reach it at once.
template <class State> std::thread StartWorker(const std::shared_ptr<State>& state)
{
    std::thread thread(
        [state]
        {
            {
                std::lock_guard held(state->lock);
                state->uThreadId = SProcess::CurrentThreadId();
                state->bStarted = true;
            }
            state->cvChanged.notify_all();
            state->Run();
        });
    std::unique_lock held(state->lock);
    state->cvChanged.wait(held, [&state] { return state->bStarted; });
    return thread;
}

// Asks the thread to stop and joins it; on the thread itself (the owner is
// being destroyed from a callback) it detaches instead and the thread ends
// when the callback returns.
void StopWorker(SWorkerState& state, std::thread& thread);

// Stores the priority and applies it to the running thread; a refusal by the
// system is ignored.
void SetWorkerPriority(SWorkerState& state, int priority);
int GetWorkerPriority(SWorkerState& state);
