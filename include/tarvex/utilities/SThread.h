#pragma once

#include <cstdint>
#include <memory>
#include <thread>

class SMessage;
class SProcessor;

// One worker thread serving one processor.
//
// Threads: `PostMessage` and `SetPriority` may be called from any thread,
// including the worker itself. The worker calls `processor->Process` once per
// message, in posting order (messages from different threads in the order
// their posts took the queue lock), one at a time, never holding a lock.
//
// An exception that escapes `Process` is written to the tracking log as
// "FATAL ERROR (SThread [0x%08X]) -- " plus "GENERAL EXCEPTION" (with the
// exception's text) or "UNKNOWN EXCEPTION", on TRACK_CHANNEL, the tracking
// history is dumped, and the worker goes on with the next message. Engine
// processors catch everything themselves; this only keeps a thread alive.
//
// Destruction stops the worker after the message in progress, if any, and
// joins it. Messages still queued, and messages posted from then on, are
// deleted without being processed. A processor may destroy its own thread from
// inside `Process`: the worker then ends when `Process` returns.
class SThread
{
public:
    static constexpr int TRACK_CHANNEL = 10;

    // The processor is not owned and must outlive the thread; null throws
    // std::invalid_argument.
    explicit SThread(SProcessor* processor);
    SThread(const SThread&) = delete;
    SThread& operator=(const SThread&) = delete;
    virtual ~SThread();

    // Queues a clone of the message and returns at once.
    void PostMessage(const SMessage& message);
    // Stores the priority and applies it to the worker (see SProcess); a
    // refusal by the system is ignored.
    void SetPriority(int priority);
    int GetPriority() const;
    // The worker's system-wide thread identifier.
    uint32_t GetThreadId() const;

private:
    struct Worker;
    std::shared_ptr<Worker> m_pWorker;
    std::thread m_thread;
};
