/*
 * Walks the shared FWatchdog instance through its idle, armed and expired states. Satisfy returns
 * an armed watchdog to idle, whereas an expired one stays expired until Clear. Each test ends with
 * Destroy, so an expiry doesn't leak into the next test.
 */
#include "tarvex/controller/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
class WatchdogTest : public ::testing::Test
{
protected:
    void TearDown() override { FWatchdog::Destroy(); }

    // Arms a 1 ms watchdog and waits (bounded) for it to expire.
    static bool ExpireIt()
    {
        FWatchdog& watchdog = FWatchdog::Instance();
        watchdog.Set(0.001);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (watchdog.GetState() != FWatchdog::StateExpired)
        {
            // Gives up after 10 seconds, so a watchdog that fails to expire fails the test instead
            // of hanging it.
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(WatchdogTest, StartsIdleAndOkay)
{
    EXPECT_EQ(FWatchdog::Instance().GetState(), FWatchdog::StateIdle);
    EXPECT_TRUE(FWatchdog::Instance().IsOkay());
}

TEST_F(WatchdogTest, SatisfyDisarmsIt)
{
    FWatchdog& watchdog = FWatchdog::Instance();
    // Set takes seconds; 1000 is far longer than the test runs, so expiry can't interfere.
    watchdog.Set(1000.0);
    EXPECT_EQ(watchdog.GetState(), FWatchdog::StateArmed);
    watchdog.Satisfy();
    EXPECT_EQ(watchdog.GetState(), FWatchdog::StateIdle);
}

TEST_F(WatchdogTest, ItExpiresWhenNotSatisfiedInTime)
{
    ASSERT_TRUE(ExpireIt());
    EXPECT_FALSE(FWatchdog::Instance().IsOkay());
}

TEST_F(WatchdogTest, SetAndSatisfyAfterExpiryHaveNoEffectUntilClear)
{
    ASSERT_TRUE(ExpireIt());
    FWatchdog& watchdog = FWatchdog::Instance();
    watchdog.Set(1000.0);
    watchdog.Satisfy();
    // Had Set worked, the state would now be armed, or idle after Satisfy.
    EXPECT_EQ(watchdog.GetState(), FWatchdog::StateExpired);
    watchdog.Clear();
    EXPECT_TRUE(watchdog.IsOkay());
    watchdog.Set(1000.0);
    EXPECT_EQ(watchdog.GetState(), FWatchdog::StateArmed);
}
} // namespace
