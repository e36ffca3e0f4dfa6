#include "tarvex/utilities/SEvent.h"
#include "TestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

TEST(SEvent, AutoResetEventIsConsumedByOneWait)
{
    SEvent event(SEvent::AUTO_RESET);
    event.Set();
    EXPECT_TRUE(event.IsSet()) << "set with nobody waiting, it stays set";
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.Wait(0));
}

TEST(SEvent, ManualResetEventStaysSetUntilReset)
{
    SEvent event(SEvent::MANUAL_RESET, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
}

TEST(SEvent, WaitRunsOutOnAClearEvent)
{
    SEvent event(SEvent::MANUAL_RESET);
    EXPECT_FALSE(event.Wait(20));
}

struct ReleaseCase
{
    const char* szName;
    SEvent::Mode iMode;
    int iReleasedBySet; // of three waiters
};

const ReleaseCase RELEASE_CASES[] = {
    {"auto reset lets one waiter through", SEvent::AUTO_RESET, 1},
    {"manual reset lets every waiter through", SEvent::MANUAL_RESET, 3},
};

class SEventReleaseTest : public ::testing::TestWithParam<ReleaseCase>
{
};

TEST_P(SEventReleaseTest, OneSetReleases)
{
    constexpr int WAITERS = 3;
    SEvent event(GetParam().iMode);
    std::atomic<int> waiting{0};
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < WAITERS; ++i)
        waiters.emplace_back(
            [&]
            {
                ++waiting;
                event.Wait();
                ++released;
            });
    ASSERT_TRUE(test::WaitUntil([&] { return waiting == WAITERS; }));
    event.Set();
    EXPECT_TRUE(test::WaitUntil([&] { return released == GetParam().iReleasedBySet; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(released.load(), GetParam().iReleasedBySet) << "one Set released too many";
    while (released < WAITERS) // free the rest
    {
        event.Set();
        std::this_thread::sleep_for(1ms);
    }
    for (auto& waiter : waiters)
        waiter.join();
}

INSTANTIATE_TEST_SUITE_P(Modes, SEventReleaseTest, ::testing::ValuesIn(RELEASE_CASES), CaseName());
} // namespace
