#pragma once

#include "SObservable.h"

#include <deque>
#include <memory>
#include <mutex>

class FCommandSet;

// The stage after the command generator. It queues a copy of every command
// set it is given and hands the sets on in order. When the queue is full it
// refuses more by throwing message 201, and once a refused queue has drained
// to half its capacity it notifies 202 so that the generator sends again.
//
// This class does not own a downstream stage yet: the controller takes the
// queued sets with TakeCommandSet. Cutter compensation and lookahead come with
// the controller.
//
// Threads: every operation may be called from any thread; the queue lock is
// never held while observers are notified.
class FGeometryThread : public SObservable
{
public:
    static constexpr int DEFAULT_CAPACITY = 500;

    explicit FGeometryThread(int capacity = DEFAULT_CAPACITY);
    FGeometryThread(const FGeometryThread&) = delete;
    FGeometryThread& operator=(const FGeometryThread&) = delete;
    ~FGeometryThread() override;

    // Queues a copy; throws FMessage(201) when full.
    virtual void AddCommandSet(const FCommandSet& set);
    // The oldest set, owned by the caller; null when the queue is empty.
    virtual FCommandSet* TakeCommandSet();
    // Drops every queued set (a program is unloaded).
    virtual void Unload();
    // Before an engine sequence runs: the queued program sets are dropped so
    // that the sequence's sets are the next ones out.
    virtual void SwapOut();

    int GetQueuedCount() const;

private:
    mutable std::mutex m_mtxQueue;
    std::deque<std::unique_ptr<FCommandSet>> m_lstQueue;
    int m_iCapacity;
    bool m_bRefused = false;
};
