/*
 * Checks the arithmetic of running times, which hold a feed part, its minimum and a non-feed part.
 * Each operator must work on the three parts separately.
 */
#include "tarvex/generator/RunningTime.h"

#include <gtest/gtest.h>

namespace
{
// The minimum has no constructor argument and goes in through its setter; note that it comes
// second here.
FRunningTime Make(double feed, double feedMin, double nonFeed)
{
    FRunningTime time(feed, nonFeed);
    time.SetFeedrateTimeMin(feedMin);
    return time;
}

void ExpectParts(const FRunningTime& time, double feed, double feedMin, double nonFeed)
{
    EXPECT_DOUBLE_EQ(time.GetFeedrateTime(), feed);
    EXPECT_DOUBLE_EQ(time.GetFeedrateTimeMin(), feedMin);
    EXPECT_DOUBLE_EQ(time.GetNonFeedrateTime(), nonFeed);
}
} // namespace

TEST(FRunningTime, TwoArgumentConstructorLeavesTheMinimumAtZero)
{
    ExpectParts(FRunningTime(2.0, 3.0), 2.0, 0.0, 3.0);
    ExpectParts(FRunningTime(), 0.0, 0.0, 0.0);
}

TEST(FRunningTime, SumAddsEachPartAndTheTotalLeavesTheMinimumOut)
{
    const FRunningTime sum = Make(2.0, 1.0, 3.0) + Make(1.0, 0.5, 0.0);
    ExpectParts(sum, 3.0, 1.5, 3.0);
    // 3.0 feed plus 3.0 non-feed gives 6.0; counting the minimum would give 7.5.
    EXPECT_DOUBLE_EQ(sum.GetTotalTime(), 6.0);
}

TEST(FRunningTime, DifferenceSubtractsEachPartAndLeavesTheOperandsAlone)
{
    const FRunningTime a = Make(5.0, 2.0, 4.0);
    const FRunningTime b = Make(1.5, 0.5, 1.0);
    ExpectParts(a - b, 3.5, 1.5, 3.0);
    ExpectParts(a, 5.0, 2.0, 4.0);
    ExpectParts(a - a, 0.0, 0.0, 0.0);
}

TEST(FRunningTime, CompoundOperatorsChangeTheTargetAndChain)
{
    // The chained += must return the target itself. With a returned copy the second addition would
    // be lost and feed would stay at 1.0.
    FRunningTime total;
    (total += Make(1.0, 0.5, 2.0)) += Make(1.0, 0.5, 2.0);
    ExpectParts(total, 2.0, 1.0, 4.0);
    total -= Make(2.0, 1.0, 4.0);
    ExpectParts(total, 0.0, 0.0, 0.0);
}
