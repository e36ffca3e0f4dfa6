#include "GeometryThread.h"

#include "CommandSet.h"
#include "Message.h"

namespace
{
constexpr unsigned int MSG_QUEUE_FULL = 201;
constexpr unsigned int MSG_QUEUE_DRAINED = 202;
} // namespace

FGeometryThread::FGeometryThread(int capacity) : m_iCapacity(capacity < 1 ? 1 : capacity) {}

FGeometryThread::~FGeometryThread() = default;

void FGeometryThread::AddCommandSet(const FCommandSet& set)
{
    auto copy = std::make_unique<FCommandSet>(set);
    std::lock_guard lock(m_mtxQueue);
    if (static_cast<int>(m_lstQueue.size()) >= m_iCapacity)
    {
        m_bRefused = true;
        throw FMessage(MSG_QUEUE_FULL);
    }
    m_lstQueue.push_back(std::move(copy));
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
        // Half the capacity free again before the sender is called back, so
        // that it does not bounce off a queue that is still nearly full.
        if (m_bRefused && static_cast<int>(m_lstQueue.size()) <= m_iCapacity / 2)
        {
            m_bRefused = false;
            drained = true;
        }
    }
    if (drained)
        Notify(FMessage(MSG_QUEUE_DRAINED));
    return set.release();
}

void FGeometryThread::Unload()
{
    std::lock_guard lock(m_mtxQueue);
    m_lstQueue.clear();
    m_bRefused = false;
}

void FGeometryThread::SwapOut()
{
    Unload();
}

int FGeometryThread::GetQueuedCount() const
{
    std::lock_guard lock(m_mtxQueue);
    return static_cast<int>(m_lstQueue.size());
}
