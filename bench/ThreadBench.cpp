#include "tarvex/utilities/SEvent.h"
#include "tarvex/utilities/SMessage.h"
#include "tarvex/utilities/SObservable.h"
#include "tarvex/utilities/SObserver.h"
#include "tarvex/utilities/SProcessor.h"
#include "tarvex/utilities/SThread.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace
{
class Tiny : public SMessage
{
public:
    Tiny* Clone() const override { return new Tiny(*this); }
};

class Counter : public SProcessor
{
public:
    void Process(const SMessage&) override
    {
        if (++m_iSeen == m_iWanted)
            m_done.Set();
    }
    std::atomic<int> m_iSeen{0};
    int m_iWanted = 0;
    SEvent m_done{SEvent::AUTO_RESET};
};

class Silent : public SObserver
{
public:
    void Update(const SObservable&, const SMessage&) override { benchmark::ClobberMemory(); }
};
} // namespace

// Posting and processing a batch of messages: the cost every hop of the
// pipeline pays per message (clone, queue, wake-up, delete).
static void BM_PostAndProcess(benchmark::State& state)
{
    const int batch = static_cast<int>(state.range(0));
    Counter counter;
    SThread thread(&counter);
    for (auto _ : state)
    {
        counter.m_iSeen = 0;
        counter.m_iWanted = batch;
        for (int i = 0; i < batch; ++i)
            thread.PostMessage(Tiny());
        counter.m_done.Wait();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostAndProcess)->Arg(1)->Arg(1000);

// One notification to a few observers, as every update takes on its way to the host.
static void BM_Notify(benchmark::State& state)
{
    SObservable subject;
    Silent observers[4];
    for (Silent& observer : observers)
        subject.Attach(observer);
    const Tiny message;
    for (auto _ : state)
        subject.Notify(message);
}
BENCHMARK(BM_Notify);
