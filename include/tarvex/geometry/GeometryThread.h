#pragma once

#include "tarvex/utilities/SObservable.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex/utilities/SProcessor.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class FCommandSet;
class FController;
class SThread;

// The stage after the command generator. It queues every command set it is
// given (a copy of one the caller keeps, the set itself when the caller hands
// it over) and hands the sets on in order. It paces the producer:
// once the queue holds the high-water mark, AddCommandSet still queues the
// set and then throws message 201, and once such a refused queue has drained
// to the low-water mark it notifies 202 so that the producer sends again.
// A 201 therefore never means that a set was lost.
//
// Built on a controller, it hands the sets on itself: a worker thread of its
// own runs passes (messages 200 and 203) that give each queued set, in
// order, to FController::AddCommandSet. A 201 from the controller stops the
// passes (that set was queued by the controller and is never sent again);
// the controller's 202 comes back as 203 and the worker, handling it, lets
// the passes go on. Cutter compensation and lookahead come later.
// Built without a controller, it has no worker: whoever runs the next stage
// takes the queued sets with TakeCommandSet.
//
// Threads: the producer (the command generator) calls AddCommandSet; the
// controller's notifying threads call Update; the worker runs Process; the
// UI manager calls Unload, SwapOut, SwapIn and the destructor. The
// processing lock is held by a whole pass and by Unload, SwapOut and SwapIn;
// the queue lock, always taken after it, guards the queue, the parked sets,
// the accepting flag and the moments busy changes; it is never held while
// observers are notified or the controller is called. A pass holds the
// processing lock while it calls the controller's AddCommandSet, so that
// lock comes before every lock of the controller. Ready, busy and the
// posted-pass flag are atomics.
class FGeometryThread : public SObservable, public SObserver, public SProcessor
{
public:
    // At or above this count the producer is refused.
    static constexpr int HIGH_WATER_MARK = 5000;
    // At or below this count a refused producer is told to resume.
    static constexpr int LOW_WATER_MARK = 100;

    // A smaller high-water mark than the default lowers the low-water mark
    // to half of it, so that a small queue still resumes before it is empty.
    explicit FGeometryThread(int highWaterMark = HIGH_WATER_MARK);
    // Attached to the controller, which it feeds from its worker thread; the
    // controller is not owned and must outlive this object.
    explicit FGeometryThread(FController& controller);
    FGeometryThread(const FGeometryThread&) = delete;
    FGeometryThread& operator=(const FGeometryThread&) = delete;
    ~FGeometryThread() override;

    // Queues a copy and, with a controller that is ready and no pass running,
    // posts 200; throws FMessage(201) after queuing it when the queue has
    // reached the high-water mark.
    virtual void AddCommandSet(const FCommandSet& set);
    // The oldest set, owned by the caller; null when the queue is empty.
    virtual FCommandSet* TakeCommandSet();
    // Drops every queued and parked set (a program is unloaded); a running
    // pass stops after the set in hand.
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

    // The controller's 202 (from the controller only) becomes 203.
    void Update(const SObservable& source, const SMessage& message) override;
    // The worker: 200 and 203 run a pass, 21 is notified, anything else is
    // printed.
    void Process(const SMessage& message) override;

    int GetQueuedCount() const;
    // False from a 201 of the controller until the worker handled its 202.
    bool IsReady() const { return m_bReady; }
    int GetHighWaterMark() const { return m_iHighWaterMark; }
    int GetLowWaterMark() const { return m_iLowWaterMark; }

private:
    using SetQueue = std::deque<std::unique_ptr<FCommandSet>>;

    // The processing pass: each queued set, in order, to the controller.
    void Continue();
    // Posts a pass unless one is waiting already.
    void PostPass(unsigned int id);
    // The oldest set, and whether a refused producer may send again; clears
    // busy when the queue is empty.
    std::unique_ptr<FCommandSet> TakeNext(bool& drained);

    const int m_iHighWaterMark;
    const int m_iLowWaterMark;
    mutable std::mutex m_mtxQueue;
    SetQueue m_lstQueue;
    SetQueue m_lstSwappedOut;
    // False from a refusal until the queue has drained to the low-water mark.
    bool m_bAccepting = true;

    // Null without a controller; not owned.
    FController* m_pController = nullptr;
    std::mutex m_mtxProcessing;
    std::atomic<bool> m_bReady{true};
    // A pass is running; clearing it asks the pass to stop.
    std::atomic<bool> m_bBusy{false};
    std::atomic<bool> m_bPassPosted{false};
    // Last: the worker goes first when this object is destroyed.
    std::unique_ptr<SThread> m_pThread;
};
