#include "tarvex/ccengine/Arc.h"

#include "tarvex/common/Numeric.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ArcCase
{
    const char* szName;
    FPoint ptStart, ptEnd, ptCenter;
    bool bClockwise;
    double dSweep, dLength;
};

const ArcCase ARC_CASES[] = {
    {"quarter counter-clockwise", {2, 0}, {0, 2}, {0, 0}, false, DBL_PI / 2, DBL_PI},
    {"quarter clockwise goes the long way", {2, 0}, {0, 2}, {0, 0}, true, 3 * DBL_PI / 2, 3 * DBL_PI},
    {"three quarters counter-clockwise", {0, 2}, {2, 0}, {0, 0}, false, 3 * DBL_PI / 2, 3 * DBL_PI},
    {"half circle through the negative axis", {0, 1}, {0, -1}, {0, 0}, false, DBL_PI, DBL_PI},
    {"clockwise across the negative first axis", {-1, -0.001}, {-1, 0.001}, {0, 0}, true, 0.002, 0.002},
    {"off-origin centre", {4, 3}, {3, 4}, {3, 3}, false, DBL_PI / 2, DBL_PI / 2},
};

class ArcMeasure : public ::testing::TestWithParam<ArcCase>
{
};

TEST_P(ArcMeasure, SweepAndLengthFollowTheDirection)
{
    const ArcCase& c = GetParam();
    const FArc arc(c.ptStart, c.ptEnd, c.ptCenter, c.bClockwise);
    EXPECT_NEAR(arc.Sweep(), c.dSweep, 1e-5);
    EXPECT_NEAR(arc.Length(), c.dLength, 1e-5);
    EXPECT_FALSE(arc.IsFullCircle());
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcMeasure, ::testing::ValuesIn(ARC_CASES), CaseName());

TEST(ArcFullCircle, CoincidentEndsGoAllTheWayRoundInBothDirections)
{
    for (const bool clockwise : {false, true})
    {
        const FArc arc({1, 1}, {1, 1 + 5e-8}, {4, 5}, clockwise);
        EXPECT_TRUE(arc.IsFullCircle());
        EXPECT_DOUBLE_EQ(arc.GetRadius(), 5.0);
        EXPECT_NEAR(arc.Length(), DBL_TWO_PI * 5.0, 1e-6);
    }
}

TEST(ArcFullCircle, EndsApartByTheToleranceAreNotAFullCircle)
{
    const FArc arc({1, 0}, {1, 1e-7}, {0, 0}, false);
    EXPECT_FALSE(arc.IsFullCircle());
    EXPECT_LT(arc.Length(), 1e-6);
}

TEST(Point, NearnessIsStrictAtTheTolerance)
{
    const FPoint origin;
    EXPECT_TRUE(origin.IsNear({0.5, 0.5}, 1.0));
    EXPECT_FALSE(origin.IsNear({1.0, 0.0}, 1.0));
    EXPECT_FALSE(origin.IsNear({0.8, 0.8}, 1.0)) << "inside the square but outside the circle";
    EXPECT_DOUBLE_EQ(origin.DistanceTo({3, 4}), 5.0);
}
} // namespace
