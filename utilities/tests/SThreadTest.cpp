/*
 * Runs SThread with real worker threads and checks order, ownership, destruction, escaping
 * exceptions and priority. A posted message is cloned into a queue, handed by the worker to the
 * processor's Process, and deleted afterwards. Recorder is that processor: it notes value and
 * thread, then calls a hook through which a test can block, throw or destroy the thread. The live
 * count of CountedMessage is shared by the whole process, so a leaked clone in one test would
 * upset the counts in later ones.
 */
#include "tarvex/utilities/SThread.h"
#include "TestSupport.h"
#include "tarvex/utilities/SEvent.h"
#include "tarvex/utilities/SProcess.h"
#include "tarvex/utilities/SProcessor.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <sched.h>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

namespace
{
using test::CountedMessage;

// Records the value of every message it processes and the thread it ran on;
// `onProcess`, set before the first post, runs after the record.
class Recorder : public SProcessor
{
public:
    void Process(const SMessage& message) override
    {
        // The reference cast throws std::bad_cast if anything but a CountedMessage arrives.
        const int value = dynamic_cast<const CountedMessage&>(message).GetValue();
        {
            // The lock covers only the record and is gone before the hook runs. A hook that
            // blocks, as in BlockedThreadTest, therefore leaves Count and Values usable from the
            // test thread.
            std::lock_guard held(m_lock);
            m_aiValues.push_back(value);
            m_auThreads.push_back(SProcess::CurrentThreadId());
        }
        if (onProcess)
            onProcess(value);
    }
    // Returns a copy made under the lock, so callers can loop over it while the worker goes on
    // appending.
    std::vector<int> Values() const
    {
        std::lock_guard held(m_lock);
        return m_aiValues;
    }
    std::vector<uint32_t> Threads() const
    {
        std::lock_guard held(m_lock);
        return m_auThreads;
    }
    // Takes the lock through Values; the mutex is not recursive, so this must not be called with
    // m_lock held.
    size_t Count() const { return Values().size(); }

    std::function<void(int)> onProcess;

private:
    mutable std::mutex m_lock;
    std::vector<int> m_aiValues;
    std::vector<uint32_t> m_auThreads;
};

TEST(SThread, ProcessesEveryMessageOnItsWorkerInPostingOrder)
{
    Recorder recorder;
    {
        SThread thread(&recorder);
        for (int i = 0; i < 200; ++i)
            thread.PostMessage(CountedMessage(i));
        ASSERT_TRUE(test::WaitUntil([&] { return recorder.Count() == 200; }));
        std::vector<int> expected(200);
        for (int i = 0; i < 200; ++i)
            expected[i] = i;
        EXPECT_EQ(recorder.Values(), expected);
        for (uint32_t id : recorder.Threads())
            EXPECT_EQ(id, thread.GetThreadId());
        EXPECT_NE(thread.GetThreadId(), SProcess::CurrentThreadId());
    }
    // Checked after the inner block has destroyed the thread: the 200th value is recorded inside
    // Process, when its clone is still alive.
    EXPECT_EQ(CountedMessage::Live(), 0);
}

TEST(SThread, KeepsEachPostingThreadsOrder)
{
    constexpr int PRODUCERS = 4;
    constexpr int PER_PRODUCER = 300;
    Recorder recorder;
    // Declared after the recorder and so destroyed before it; the worker must not outlive the
    // processor it calls.
    SThread thread(&recorder);
    std::vector<std::thread> producers;
    for (int p = 0; p < PRODUCERS; ++p)
        producers.emplace_back(
            [&thread, p]
            {
                // The value carries its producer: producer 2 posts 605 as its sixth message, and
                // 605 / 300 gives 2 again.
                for (int i = 0; i < PER_PRODUCER; ++i)
                    thread.PostMessage(CountedMessage(p * PER_PRODUCER + i));
            });
    // Joined before the assertion below, because a failing ASSERT returns at once and destroying a
    // joinable std::thread ends the program.
    for (auto& producer : producers)
        producer.join();
    ASSERT_TRUE(test::WaitUntil([&] { return recorder.Count() == PRODUCERS * PER_PRODUCER; }));
    // Starts at -1 so that producer 0's first value, 0, counts as an increase. Values of different
    // producers may interleave freely; only the order within each one is checked.
    std::vector<int> last(PRODUCERS, -1);
    for (int value : recorder.Values())
    {
        const int producer = value / PER_PRODUCER;
        EXPECT_LT(last[producer], value) << "producer " << producer << " was reordered";
        last[producer] = value;
    }
}

// A thread whose processor blocks inside the first message until released,
// so that later posts are still queued when the test acts.
class BlockedThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_recorder.onProcess = [this](int value)
        {
            // Only the first message blocks; later ones pass straight through once the worker gets
            // to them.
            if (value == FIRST)
            {
                m_started.Set();
                m_release.Wait();
            }
        };
        m_pThread = std::make_unique<SThread>(&m_recorder);
        m_pThread->PostMessage(CountedMessage(FIRST));
        // From here on message 1 is recorded and its Process call is waiting on m_release, so
        // whatever a test posts stays in the queue.
        ASSERT_TRUE(m_started.Wait(10000));
    }
    void TearDown() override
    {
        // The worker has to be let out of its wait before the thread is destroyed, even when a
        // test failed before releasing it. A second Set does no harm, and the reset does nothing
        // if the test has already given the thread away.
        m_release.Set();
        m_pThread.reset();
    }

    static constexpr int FIRST = 1;
    Recorder m_recorder;
    SEvent m_started{SEvent::MANUAL_RESET};
    SEvent m_release{SEvent::MANUAL_RESET};
    // Last member, so it is destroyed before the events and the recorder that its worker uses.
    std::unique_ptr<SThread> m_pThread;
};

TEST_F(BlockedThreadTest, PostReturnsWhileTheWorkerIsBusy)
{
    // Each argument is a temporary that dies at the end of its statement, which leaves only the
    // clones in the live count.
    for (int i = 2; i <= 5; ++i)
        m_pThread->PostMessage(CountedMessage(i));
    EXPECT_EQ(CountedMessage::Live(), 5); // the one in progress and four queued clones
    m_release.Set();
    ASSERT_TRUE(test::WaitUntil([&] { return m_recorder.Count() == 5; }));
    EXPECT_EQ(m_recorder.Values(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(BlockedThreadTest, DestructionDeletesQueuedMessagesUnprocessed)
{
    for (int i = 2; i <= 5; ++i)
        m_pThread->PostMessage(CountedMessage(i));
    // Ownership moves to the destroyer thread; otherwise TearDown would delete the object a second
    // time.
    SThread* thread = m_pThread.release();
    std::thread destroyer([thread] { delete thread; });
    // Once the destructor has begun, a post is deleted before it returns.
    EXPECT_TRUE(test::WaitUntil(
        [thread]
        {
            // A post that is still accepted leaves a clone behind, say 5 before and 6 after, and
            // the polling goes on. An unchanged count shows that the destructor has begun.
            const int before = CountedMessage::Live();
            thread->PostMessage(CountedMessage(99));
            return CountedMessage::Live() == before;
        }));
    // Released only now, because a worker freed before the destructor began could go on to process
    // message 2.
    m_release.Set();
    destroyer.join();
    // The extra 99s queued while polling must vanish as well, so the first message is the only one
    // recorded.
    EXPECT_EQ(m_recorder.Values(), std::vector<int>{FIRST});
    EXPECT_EQ(CountedMessage::Live(), 0);
}

TEST(SThread, MayBeDestroyedFromItsOwnProcess)
{
    Recorder recorder;
    SEvent destroyed(SEvent::MANUAL_RESET);
    SEvent queued(SEvent::MANUAL_RESET);
    auto thread = std::make_unique<SThread>(&recorder);
    recorder.onProcess = [&](int)
    {
        // Holds the first message until all three are posted. The reset then finds two messages in
        // the queue, and the test thread is no longer using the pointer.
        queued.Wait();
        thread.reset();
        destroyed.Set();
    };
    thread->PostMessage(CountedMessage(1));
    thread->PostMessage(CountedMessage(2));
    thread->PostMessage(CountedMessage(3));
    queued.Set();
    ASSERT_TRUE(destroyed.Wait(10000));
    // The message in progress goes when Process returns; the queued ones are gone already.
    EXPECT_TRUE(test::WaitUntil([] { return CountedMessage::Live() == 0; }));
    // A live count of zero also means that Process has returned, so the worker has left the
    // recorder and the hook before these locals go.
    EXPECT_EQ(recorder.Values(), std::vector<int>{1});
}

struct EscapeCase
{
    const char* szName;
    std::function<void()> fThrow;
    const char* szExpected; // after "FATAL ERROR (SThread [0x........]) -- "
};

// The percent row shows that the exception's text is not treated as a format: its %d must come out
// unchanged.
const EscapeCase ESCAPE_CASES[] = {
    {"standard exception", [] { throw std::runtime_error("queue broke"); },
     "GENERAL EXCEPTION (queue broke)"},
    {"percent in the text is kept", [] { throw std::runtime_error("100%d done"); },
     "GENERAL EXCEPTION (100%d done)"},
    {"anything else", [] { throw 42; }, "UNKNOWN EXCEPTION"},
};

class SThreadEscapeTest : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(SThreadEscapeTest, TracesTheExceptionAndGoesOn)
{
    // Tracker histories are static state; clearing them keeps a line traced by an earlier row from
    // satisfying the search below.
    STracker::Destroy();
    Recorder recorder;
    recorder.onProcess = [](int value)
    {
        if (value == 1)
            GetParam().fThrow();
    };
    SThread thread(&recorder);
    thread.PostMessage(CountedMessage(1));
    thread.PostMessage(CountedMessage(2));
    // The second message is processed only after the first one's exception has been dealt with. A
    // count of 2 thus shows both that the worker survived and that the trace is written.
    ASSERT_TRUE(test::WaitUntil([&] { return recorder.Count() == 2; }));

    char id[16];
    // Eight digits with leading zeros, as in the trace: id 0x1A2B becomes 00001A2B.
    std::snprintf(id, sizeof id, "%08X", thread.GetThreadId());
    const std::string expected =
        std::string("FATAL ERROR (SThread [0x") + id + "]) -- " + GetParam().szExpected + "\n";
    const std::string history = STracker::HistoryText(SThread::TRACK_CHANNEL);
    EXPECT_NE(history.find(expected), std::string::npos) << history;
    STracker::Destroy();
}

INSTANTIATE_TEST_SUITE_P(Exceptions, SThreadEscapeTest, ::testing::ValuesIn(ESCAPE_CASES), CaseName());

struct PriorityCase
{
    const char* szName;
    int iPriority;
    int iPolicy;
    int iNice; // checked for the normal policy only
};

// Nice values run against priorities, so -2 becomes nice 2. The rows only lower the priority,
// which Linux allows without special rights.
const PriorityCase PRIORITY_CASES[] = {
    {"below normal lowers the nice value by one", -1, SCHED_OTHER, 1},
    {"lowest", -2, SCHED_OTHER, 2},
    {"idle becomes the idle class", SProcess::PRIORITY_IDLE, SCHED_IDLE, 0},
};

class SThreadPriorityTest : public ::testing::TestWithParam<PriorityCase>
{
};

TEST_P(SThreadPriorityTest, ReachesTheWorker)
{
    Recorder recorder;
    SThread thread(&recorder);
    thread.SetPriority(GetParam().iPriority);
    EXPECT_EQ(thread.GetPriority(), GetParam().iPriority);
    // Linux accepts a thread id in both calls below, so they report on the worker alone and not on
    // the whole process.
    const auto tid = static_cast<pid_t>(thread.GetThreadId());
    EXPECT_EQ(sched_getscheduler(tid), GetParam().iPolicy);
    if (GetParam().iPolicy == SCHED_OTHER)
    {
        EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(tid)), GetParam().iNice);
    }
}

INSTANTIATE_TEST_SUITE_P(Priorities, SThreadPriorityTest, ::testing::ValuesIn(PRIORITY_CASES), CaseName());

TEST(SThread, NeedsAProcessor)
{
    // The null processor is refused in the constructor, before there is a thread that could call
    // it.
    EXPECT_THROW(SThread(nullptr), std::invalid_argument);
}
} // namespace
