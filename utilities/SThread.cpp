#include "SThread.h"

#include "SMessage.h"
#include "SProcess.h"
#include "SProcessor.h"
#include "SThreadFailure.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

// Everything the worker touches, shared with it so that the worker can finish
// safely when its thread object is destroyed from inside `Process`.
struct SThread::Worker
{
    explicit Worker(SProcessor* processor) : pProcessor(processor) {}

    SProcessor* const pProcessor;
    uint32_t uThreadId = 0; // written before the constructor returns, then constant

    std::mutex lock; // guards everything below
    std::condition_variable cvChanged;
    std::deque<std::unique_ptr<SMessage>> queue;
    bool bStarted = false;
    bool bStopping = false;
    int iPriority = 0;

    void Run();
};

void SThread::Worker::Run()
{
    {
        std::lock_guard held(lock);
        uThreadId = SProcess::CurrentThreadId();
        bStarted = true;
    }
    cvChanged.notify_all();
    for (;;)
    {
        std::unique_ptr<SMessage> message;
        {
            std::unique_lock held(lock);
            cvChanged.wait(held, [this] { return bStopping || !queue.empty(); });
            if (bStopping)
                return;
            message = std::move(queue.front());
            queue.pop_front();
        }
        try
        {
            pProcessor->Process(*message);
        }
        catch (...)
        {
            TrackEscapedException("SThread", std::current_exception(), TRACK_CHANNEL);
        }
    }
}

SThread::SThread(SProcessor* processor)
{
    if (processor == nullptr)
        throw std::invalid_argument("SThread needs a processor");
    m_pWorker = std::make_shared<Worker>(processor);
    m_thread = std::thread([worker = m_pWorker] { worker->Run(); });
    // Wait for the worker's identifier, so SetPriority can reach it at once.
    std::unique_lock held(m_pWorker->lock);
    m_pWorker->cvChanged.wait(held, [this] { return m_pWorker->bStarted; });
}

SThread::~SThread()
{
    std::deque<std::unique_ptr<SMessage>> unprocessed;
    {
        std::lock_guard held(m_pWorker->lock);
        m_pWorker->bStopping = true;
        unprocessed.swap(m_pWorker->queue);
    }
    m_pWorker->cvChanged.notify_all();
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // destroyed from inside Process: the worker ends on its own
    else
        m_thread.join();
}

void SThread::PostMessage(const SMessage& message)
{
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
    std::lock_guard held(m_pWorker->lock);
    m_pWorker->iPriority = priority;
    if (!m_pWorker->bStopping)
        SProcess::SetThreadPriority(m_pWorker->uThreadId, priority);
}

int SThread::GetPriority() const
{
    std::lock_guard held(m_pWorker->lock);
    return m_pWorker->iPriority;
}

uint32_t SThread::GetThreadId() const
{
    return m_pWorker->uThreadId;
}
