#pragma once

#include "tarvex/utilities/SObservable.h"

#include <deque>
#include <memory>
#include <mutex>

class FCommandSet;

// The stage after the command generator. It queues every command set it is
// given (a copy of one the caller keeps, the set itself when the caller hands
// it over) and hands the sets on in order. It paces the producer:
// once the queue holds the high-water mark, AddCommandSet still queues the
// set and then throws message 201, and once such a refused queue has drained
// to the low-water mark it notifies 202 so that the producer sends again.
// A 201 therefore never means that a set was lost.
//
// This class does not own a downstream stage yet: whoever runs the next
// stage takes the queued sets with TakeCommandSet. Cutter compensation and
// lookahead come with the controller.
//
// Threads: every operation may be called from any thread. The queue lock
// guards the queue, the parked sets and the accepting flag; it is never held
// while observers are notified.
class FGeometryThread : public SObservable
{
public:
    // At or above this count the producer is refused.
    static constexpr int HIGH_WATER_MARK = 5000;
    // At or below this count a refused producer is told to resume.
    static constexpr int LOW_WATER_MARK = 100;

    // A smaller high-water mark than the default lowers the low-water mark
    // to half of it, so that a small queue still resumes before it is empty.
    explicit FGeometryThread(int highWaterMark = HIGH_WATER_MARK);
    FGeometryThread(const FGeometryThread&) = delete;
    FGeometryThread& operator=(const FGeometryThread&) = delete;
    ~FGeometryThread() override;

    // Queues a copy; throws FMessage(201) after queuing it when the queue has
    // reached the high-water mark.
    virtual void AddCommandSet(const FCommandSet& set);
    // The oldest set, owned by the caller; null when the queue is empty.
    virtual FCommandSet* TakeCommandSet();
    // Drops every queued and parked set (a program is unloaded).
    virtual void Unload();
    // Before an engine sequence runs: the queued program sets are parked, in
    // order, so that the sequence's sets are the next ones out.
    virtual void SwapOut();
    // After the sequence: what it left queued is dropped and the parked sets
    // come back, in order, ahead of anything sent later.
    virtual void SwapIn();

    // Queues the set itself: the caller gives it up, so no copy is made.
    // Throws FMessage(201) after queuing it, as the copying form does.
    virtual void AddCommandSet(std::unique_ptr<FCommandSet> set);

    int GetQueuedCount() const;
    int GetHighWaterMark() const { return m_iHighWaterMark; }
    int GetLowWaterMark() const { return m_iLowWaterMark; }

private:
    using SetQueue = std::deque<std::unique_ptr<FCommandSet>>;

    const int m_iHighWaterMark;
    const int m_iLowWaterMark;
    mutable std::mutex m_mtxQueue;
    SetQueue m_lstQueue;
    SetQueue m_lstSwappedOut;
    // False from a refusal until the queue has drained to the low-water mark.
    bool m_bAccepting = true;
};
