#include "tarvex/geometry/GeometryThread.h"

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Message.h"
#include "tarvex/controller/Controller.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MessageTexts.h"
#include "tarvex/utilities/SThread.h"

#include <algorithm>
#include <cstdio>

FGeometryThread::FGeometryThread(int highWaterMark)
    : m_iHighWaterMark(std::max(highWaterMark, 1)),
      m_iLowWaterMark(std::min(LOW_WATER_MARK, m_iHighWaterMark / 2))
{
}

FGeometryThread::FGeometryThread(FController& controller)
    : m_iHighWaterMark(HIGH_WATER_MARK), m_iLowWaterMark(LOW_WATER_MARK), m_pController(&controller),
      m_pThread(std::make_unique<SThread>(this))
{
    controller.Attach(*this);
}

// Detached first, so that no 202 posts to a worker that is going away. The
// worker is taken out under the processing lock, so a pass either ended
// before or finds it gone and posts nothing; it is then stopped and joined
// with no lock held.
FGeometryThread::~FGeometryThread()
{
    if (m_pController)
        m_pController->Detach(*this);
    m_bBusy = false;
    std::unique_ptr<SThread> thread;
    {
        std::lock_guard processing(m_mtxProcessing);
        thread = std::move(m_pThread);
    }
    thread.reset();
}

void FGeometryThread::AddCommandSet(const FCommandSet& set)
{
    AddCommandSet(std::make_unique<FCommandSet>(set));
}

void FGeometryThread::AddCommandSet(std::unique_ptr<FCommandSet> set)
{
    bool full;
    bool pass;
    {
        std::lock_guard lock(m_mtxQueue);
        m_lstQueue.push_back(std::move(set));
        full = static_cast<int>(m_lstQueue.size()) >= m_iHighWaterMark;
        if (full)
            m_bAccepting = false;
        // Read under the queue lock: a pass clears busy under it when it
        // finds the queue empty, so no set is left without a pass.
        pass = m_pThread && !m_bBusy && m_bReady;
    }
    if (pass)
        PostPass(FMessageId::COMMANDS_READY);
    if (full)
        throw FMessage(FMessageId::QUEUE_FULL);
}

void FGeometryThread::PostPass(unsigned int id)
{
    if (!m_pThread || (id == FMessageId::COMMANDS_READY && m_bPassPosted.exchange(true)))
        return;
    m_pThread->PostMessage(FMessage(id));
}

FCommandSet* FGeometryThread::TakeCommandSet()
{
    bool drained = false;
    std::unique_ptr<FCommandSet> set = TakeNext(drained);
    if (drained)
        Notify(FMessage(FMessageId::QUEUE_DRAINED));
    return set.release();
}

std::unique_ptr<FCommandSet> FGeometryThread::TakeNext(bool& drained)
{
    std::lock_guard lock(m_mtxQueue);
    drained = false;
    if (m_lstQueue.empty())
    {
        m_bBusy = false;
        return nullptr;
    }
    std::unique_ptr<FCommandSet> set = std::move(m_lstQueue.front());
    m_lstQueue.pop_front();
    if (!m_bAccepting && static_cast<int>(m_lstQueue.size()) <= m_iLowWaterMark)
    {
        m_bAccepting = true;
        drained = true;
    }
    return set;
}

// ---- The worker ----

void FGeometryThread::Update(const SObservable& source, const SMessage& message)
{
    const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
    if (m_pController && &source == m_pController && engineMessage &&
        engineMessage->GetID() == FMessageId::QUEUE_DRAINED)
        PostPass(FMessageId::CONTINUE);
}

void FGeometryThread::Process(const SMessage& message)
{
    const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
    const unsigned int id = engineMessage ? engineMessage->GetID() : 0;
    switch (id)
    {
    case FMessageId::CONTINUE:
        // Set here, after any 201 of the pass before: a 202 that overtook
        // its 201 still lets the passes go on.
        m_bReady = true;
        Continue();
        break;
    case FMessageId::COMMANDS_READY:
        m_bPassPosted = false;
        Continue();
        break;
    case FMessageId::CONTEXT_RESTORED:
        Notify(message);
        break;
    default:
        std::printf("Processed message: %s\n", GetMessageText(id));
        break;
    }
}

// Without compensation every set is handled as it comes: it leaves the queue
// (a refused producer hears 202 at the low-water mark) and goes to the
// controller. A 201 from the controller means the set was queued there and
// the controller is full: the pass ends until its 202.
void FGeometryThread::Continue()
{
    std::lock_guard processing(m_mtxProcessing);
    bool wasEmpty;
    {
        std::lock_guard lock(m_mtxQueue);
        wasEmpty = m_lstQueue.empty();
        m_bBusy = true;
    }
    while (m_bReady && m_bBusy)
    {
        bool drained = false;
        std::unique_ptr<FCommandSet> set = TakeNext(drained);
        if (!set)
            break;
        if (drained)
            Notify(FMessage(FMessageId::QUEUE_DRAINED));
        try
        {
            m_pController->AddCommandSet(*set);
        }
        catch (const FMessage& error)
        {
            if (error.GetID() == FMessageId::QUEUE_FULL)
                m_bReady = false;
        }
    }
    m_bBusy = false;
    if (!wasEmpty && m_bReady)
        PostPass(FMessageId::COMMANDS_READY);
}

// ---- Unloading and swapping ----

void FGeometryThread::Unload()
{
    // First: a running pass stops after its set, and lets go of the lock.
    m_bBusy = false;
    std::lock_guard processing(m_mtxProcessing);
    std::lock_guard lock(m_mtxQueue);
    m_lstQueue.clear();
    m_lstSwappedOut.clear();
    m_bAccepting = true;
    m_bReady = true;
}

void FGeometryThread::SwapOut()
{
    std::lock_guard processing(m_mtxProcessing);
    std::lock_guard lock(m_mtxQueue);
    for (auto& set : m_lstQueue)
        m_lstSwappedOut.push_back(std::move(set));
    m_lstQueue.clear();
    m_bAccepting = true;
    m_bReady = true;
}

void FGeometryThread::SwapIn()
{
    {
        std::lock_guard processing(m_mtxProcessing);
        std::lock_guard lock(m_mtxQueue);
        m_lstQueue = std::move(m_lstSwappedOut);
        m_lstSwappedOut.clear();
        m_bAccepting = true;
        m_bReady = true;
    }
    // The sets brought back go on without waiting for another one.
    PostPass(FMessageId::CONTINUE);
}

int FGeometryThread::GetQueuedCount() const
{
    std::lock_guard lock(m_mtxQueue);
    return static_cast<int>(m_lstQueue.size());
}
