#include "tarvex/geometry/GeometryThread.h"

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <algorithm>

FGeometryThread::FGeometryThread(int highWaterMark)
    : m_iHighWaterMark(std::max(highWaterMark, 1)),
      m_iLowWaterMark(std::min(LOW_WATER_MARK, m_iHighWaterMark / 2))
{
}

FGeometryThread::~FGeometryThread() = default;

void FGeometryThread::AddCommandSet(const FCommandSet& set)
{
    AddCommandSet(std::make_unique<FCommandSet>(set));
}

void FGeometryThread::AddCommandSet(std::unique_ptr<FCommandSet> set)
{
    std::lock_guard lock(m_mtxQueue);
    m_lstQueue.push_back(std::move(set));
    if (static_cast<int>(m_lstQueue.size()) >= m_iHighWaterMark)
    {
        m_bAccepting = false;
        throw FMessage(FMessageId::QUEUE_FULL);
    }
}

FCommandSet* FGeometryThread::TakeCommandSet()
{
    std::unique_ptr<FCommandSet> set;
    bool drained = false;
    {
        std::lock_guard lock(m_mtxQueue);
        if (m_lstQueue.empty())
            return nullptr;
        set = std::move(m_lstQueue.front());
        m_lstQueue.pop_front();
        if (!m_bAccepting && static_cast<int>(m_lstQueue.size()) <= m_iLowWaterMark)
        {
            m_bAccepting = true;
            drained = true;
        }
    }
    if (drained)
        Notify(FMessage(FMessageId::QUEUE_DRAINED));
    return set.release();
}

void FGeometryThread::Unload()
{
    std::lock_guard lock(m_mtxQueue);
    m_lstQueue.clear();
    m_lstSwappedOut.clear();
    m_bAccepting = true;
}

void FGeometryThread::SwapOut()
{
    std::lock_guard lock(m_mtxQueue);
    for (auto& set : m_lstQueue)
        m_lstSwappedOut.push_back(std::move(set));
    m_lstQueue.clear();
    m_bAccepting = true;
}

void FGeometryThread::SwapIn()
{
    std::lock_guard lock(m_mtxQueue);
    m_lstQueue = std::move(m_lstSwappedOut);
    m_lstSwappedOut.clear();
    m_bAccepting = true;
}

int FGeometryThread::GetQueuedCount() const
{
    std::lock_guard lock(m_mtxQueue);
    return static_cast<int>(m_lstQueue.size());
}
