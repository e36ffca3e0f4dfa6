// The hand-off from the geometry thread to the controller: every set reaches
// the controller once, in order, however often the controller refuses.
#include "TestController.h"

#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
// A controller whose queue fills at random: it keeps the set it refuses with
// 201 (as the real one does) and says 202 when the test drains it. Some
// 202s are sent before their 201 is thrown, as a plug-in thread draining the
// queue at once would.
class FRefusingController : public FTestController
{
public:
    // Whether a refusal's 202 comes before its 201.
    enum class Overtake
    {
        Never,
        Sometimes,
        Always,
    };

    FRefusingController(unsigned int seed, int refusePercent, Overtake overtake)
        : m_rng(seed), m_iRefusePercent(refusePercent), m_iOvertake(overtake)
    {
    }

    void AddCommandSet(const FCommandSet& set) override
    {
        bool refuse, overtake;
        {
            std::lock_guard<std::mutex> lock(m_mtx);
            if (m_bFull)
                ++m_iSentWhileFull;
            m_vecLines.push_back(set.GetBeginLineNumber());
            m_cv.notify_all();
            refuse = !m_bFull && static_cast<int>(m_rng() % 100) < m_iRefusePercent;
            overtake = refuse && (m_iOvertake == Overtake::Always ||
                                  (m_iOvertake == Overtake::Sometimes && m_rng() % 2 == 0));
            m_bFull = refuse && !overtake;
        }
        if (overtake)
            Notify(FMessage(FMessageId::QUEUE_DRAINED));
        if (refuse)
            throw FMessage(FMessageId::QUEUE_FULL);
    }

    // The queue drains: 202 for a refusal still standing.
    void Drain()
    {
        {
            std::lock_guard<std::mutex> lock(m_mtx);
            if (!m_bFull)
                return;
            m_bFull = false;
        }
        Notify(FMessage(FMessageId::QUEUE_DRAINED));
    }

    // Drains (unless told not to) until `count` sets have arrived; false when
    // they did not come.
    bool DrainUntil(std::size_t count, bool drain = true)
    {
        const auto limit = std::chrono::steady_clock::now() + FRecordingObserver::WAIT_LIMIT;
        while (std::chrono::steady_clock::now() < limit)
        {
            if (drain)
                Drain();
            std::unique_lock<std::mutex> lock(m_mtx);
            if (m_cv.wait_for(lock, std::chrono::milliseconds(1), [&] { return m_vecLines.size() >= count; }))
                return true;
        }
        return false;
    }

    std::vector<int> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        return m_vecLines;
    }
    int SentWhileFull() const
    {
        std::lock_guard<std::mutex> lock(m_mtx);
        return m_iSentWhileFull;
    }

private:
    mutable std::mutex m_mtx; // guards every member below
    std::condition_variable m_cv;
    std::mt19937 m_rng;
    int m_iRefusePercent;
    Overtake m_iOvertake;
    bool m_bFull = false;
    int m_iSentWhileFull = 0;
    std::vector<int> m_vecLines;
};

FCommandSet LineSet(int line)
{
    FCommandSet set;
    auto* command = new FCmdLine();
    command->SetLineNumber(line);
    set.AddTail(command);
    set.SetBeginLineNumber(line);
    return set;
}

std::vector<int> Iota(int count, int first = 0)
{
    std::vector<int> lines(count);
    for (int i = 0; i < count; ++i)
        lines[i] = first + i;
    return lines;
}

class HandOffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSys::Destroy();
        FMachine::Destroy();
    }
    void TearDown() override
    {
        FMachine::Destroy();
        FSys::Destroy();
    }
};

TEST_F(HandOffTest, EverySetArrivesOnceInOrderThroughRandomRefusals)
{
    const unsigned int firstSeed = std::random_device()();
    for (unsigned int run = 0; run < 20; ++run)
    {
        const unsigned int seed = firstSeed + run;
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int sets = 50 + static_cast<int>(rng() % 500);
        FRefusingController controller(seed, 5 + static_cast<int>(rng() % 50),
                                       FRefusingController::Overtake::Sometimes);
        {
            FGeometryThread geometry(controller);
            for (int line = 0; line < sets; ++line)
                geometry.AddCommandSet(LineSet(line));
            ASSERT_TRUE(controller.DrainUntil(sets));
            EXPECT_EQ(controller.Lines(), Iota(sets));
            EXPECT_EQ(controller.SentWhileFull(), 0);
        }
        EXPECT_EQ(controller.Lines().size(), static_cast<std::size_t>(sets));
    }
}

TEST_F(HandOffTest, A202BeforeIts201IsNotLost)
{
    // Every set is refused and every refusal answered before it is thrown;
    // the test never drains.
    FRefusingController controller(1, 100, FRefusingController::Overtake::Always);
    FGeometryThread geometry(controller);
    for (int line = 0; line < 200; ++line)
        geometry.AddCommandSet(LineSet(line));
    ASSERT_TRUE(controller.DrainUntil(200, false));
    EXPECT_EQ(controller.Lines(), Iota(200));
}

TEST_F(HandOffTest, UnloadDropsTheWaitingSetsAndTheNextLoadFlows)
{
    // The first set fills the controller, and nothing drains it.
    FRefusingController controller(1, 100, FRefusingController::Overtake::Never);
    FGeometryThread geometry(controller);
    for (int line = 0; line < 1000; ++line)
        geometry.AddCommandSet(LineSet(line));
    // Not drained: a 202 here would let the pass send more before the unload.
    ASSERT_TRUE(controller.DrainUntil(1, false));
    geometry.Unload();
    EXPECT_EQ(geometry.GetQueuedCount(), 0);
    EXPECT_TRUE(geometry.IsReady());
    for (int line = 5000; line < 5003; ++line)
        geometry.AddCommandSet(LineSet(line));
    // The controller refuses again at once; draining lets the rest through.
    ASSERT_TRUE(controller.DrainUntil(4));
    std::vector<int> lines = controller.Lines();
    lines.erase(lines.begin());
    EXPECT_EQ(lines, Iota(3, 5000));
}
} // namespace
