#include "tarvex/utilities/SProcess.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace
{
// Restores the process's affinity however a test leaves.
class SProcessAffinityTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SProcess::GetAffinityMasks(m_uOriginal, m_uSystem)); }
    void TearDown() override { SProcess::SetAffinityMask(m_uOriginal); }

    uint64_t m_uOriginal = 0;
    uint64_t m_uSystem = 0;
};

TEST_F(SProcessAffinityTest, AllowedSetStandsForTheSystemMask)
{
    EXPECT_NE(m_uOriginal, 0u);
    EXPECT_EQ(m_uSystem, m_uOriginal);
}

TEST_F(SProcessAffinityTest, PinsTheProcessToOneProcessor)
{
    const uint64_t lowest = m_uSystem & (~m_uSystem + 1);
    ASSERT_TRUE(SProcess::SetAffinityMask(lowest));
    uint64_t process = 0;
    uint64_t system = 0;
    ASSERT_TRUE(SProcess::GetAffinityMasks(process, system));
    EXPECT_EQ(process, lowest);
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(CPU_COUNT(&set), 1);
}

TEST_F(SProcessAffinityTest, EmptyMaskIsRefused)
{
    EXPECT_FALSE(SProcess::SetAffinityMask(0));
    uint64_t process = 0;
    uint64_t system = 0;
    ASSERT_TRUE(SProcess::GetAffinityMasks(process, system));
    EXPECT_EQ(process, m_uOriginal);
}

TEST(SProcess, AboveNormalIsNiceMinusFiveWhenAllowed)
{
    const int before = getpriority(PRIO_PROCESS, 0);
    const bool accepted = SProcess::SetPriorityAboveNormal();
    const int after = getpriority(PRIO_PROCESS, 0);
    if (accepted)
        EXPECT_EQ(after, SProcess::NICE_ABOVE_NORMAL);
    else
        EXPECT_EQ(after, before) << "a refusal must leave the priority alone";
    setpriority(PRIO_PROCESS, 0, before);
}

TEST(SProcess, ThreadPriorityLeavesTheIdleClassForANiceValue)
{
    uint32_t worker = 0;
    int idlePolicy = -1;
    int laterPolicy = -1;
    int laterNice = 99;
    std::thread thread(
        [&]
        {
            worker = SProcess::CurrentThreadId();
            SProcess::SetThreadPriority(worker, SProcess::PRIORITY_IDLE);
            idlePolicy = sched_getscheduler(0);
            SProcess::SetThreadPriority(worker, -1);
            laterPolicy = sched_getscheduler(0);
            laterNice = getpriority(PRIO_PROCESS, 0);
        });
    thread.join();
    EXPECT_EQ(idlePolicy, SCHED_IDLE);
    EXPECT_EQ(laterPolicy, SCHED_OTHER);
    EXPECT_EQ(laterNice, 1);
}

TEST(SProcess, ThreadIdentifierIsTheSystemsPerThreadNumber)
{
    EXPECT_EQ(SProcess::CurrentThreadId(), static_cast<uint32_t>(getpid()))
        << "the main thread's id is the pid";
    uint32_t other = 0;
    std::thread thread([&] { other = SProcess::CurrentThreadId(); });
    thread.join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, SProcess::CurrentThreadId());
}
} // namespace
