/*
 * Runs a processor on a thread of its own, fed by a queue of cloned messages. PostMessage appends
 * a copy and wakes the worker, whose Run loop takes the oldest message and processes it.
 * Destruction lets the message in progress finish and drops those still queued.
 */
#include "tarvex/utilities/SThread.h"

#include "SThreadFailure.h"
#include "SWorker.h"
#include "tarvex/utilities/SMessage.h"
#include "tarvex/utilities/SProcessor.h"

#include <deque>
#include <stdexcept>

// Everything the worker touches; see SWorkerState.
struct SThread::Worker : SWorkerState
{
    explicit Worker(SProcessor* processor) : pProcessor(processor) {}

    SProcessor* const pProcessor;
    std::deque<std::unique_ptr<SMessage>> queue; // guarded by lock

    void Run();
};

void SThread::Worker::Run()
{
    for (;;)
    {
        std::unique_ptr<SMessage> message;
        {
            std::unique_lock held(lock);
            cvChanged.wait(held, [this] { return bStopping || !queue.empty(); });
            // Tested before the queue is looked at, so a stop does not wait for queued messages.
            if (bStopping)
                return;
            // Taken out under the lock but processed after its release, so Process may itself post
            // to this thread.
            message = std::move(queue.front());
            queue.pop_front();
        }
        try
        {
            pProcessor->Process(*message);
        }
        catch (...)
        {
            // An exception leaving the thread function would call std::terminate; caught here, the
            // loop goes on with the next message.
            TrackEscapedException("SThread", std::current_exception(), TRACK_CHANNEL);
        }
    }
}

SThread::SThread(SProcessor* processor)
{
    if (processor == nullptr)
        throw std::invalid_argument("SThread needs a processor");
    m_pWorker = std::make_shared<Worker>(processor);
    m_thread = StartWorker(m_pWorker);
}

SThread::~SThread()
{
    StopWorker(*m_pWorker, m_thread);
    // Declared before the guard and therefore destroyed after it, so the message destructors run
    // without the lock.
    std::deque<std::unique_ptr<SMessage>> unprocessed;
    std::lock_guard held(m_pWorker->lock);
    unprocessed.swap(m_pWorker->queue);
}

void SThread::PostMessage(const SMessage& message)
{
    // Cloned before locking, so the worker is not held up by the copying.
    std::unique_ptr<SMessage> copy(message.Clone());
    {
        std::lock_guard held(m_pWorker->lock);
        if (m_pWorker->bStopping)
            return; // the copy is deleted here
        m_pWorker->queue.push_back(std::move(copy));
    }
    m_pWorker->cvChanged.notify_one();
}

void SThread::SetPriority(int priority)
{
    SetWorkerPriority(*m_pWorker, priority);
}

int SThread::GetPriority() const
{
    return GetWorkerPriority(*m_pWorker);
}

uint32_t SThread::GetThreadId() const
{
    return m_pWorker->uThreadId;
}
