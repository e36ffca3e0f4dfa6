/*
 * Checks arc geometry against values that can be worked out by hand, mostly on a radius-5 circle
 * about the origin. Tables of cases drive the parameterised tests, and AtAngle turns their degrees
 * into points. The rules for locating a point come first, since choosing between intersections and
 * moving an end build on the same idea: a point off the sweep belongs to whichever end is nearer
 * around the circle. A last test covers the point comparisons that the others rely on.
 */
#include "tarvex/ccengine/Arc.h"
#include "EngineFixture.h"
#include "tarvex/ccengine/Line.h"

#include "tarvex/common/Numeric.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct ArcCase
{
    const char* szName;
    FPoint ptStart, ptEnd, ptCenter;
    bool bClockwise;
    // The sweep is in radians and positive in both directions; the length is the sweep times the
    // radius.
    double dSweep, dLength;
};

// The same ends give a quarter or three quarters of the circle depending on direction. In the row
// across the negative axis the start angle is about -pi + 0.001 and the end pi - 0.001, so the raw
// clockwise difference is near -2 pi and has to be brought back to 0.002.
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
        // The start lies 3 across and 4 down from the centre, so its radius is exactly 5. The end,
        // 5e-8 higher, is about 4e-8 closer, which the radius check would notice.
        const FArc arc({1, 1}, {1, 1 + 5e-8}, {4, 5}, clockwise);
        EXPECT_TRUE(arc.IsFullCircle());
        EXPECT_DOUBLE_EQ(arc.GetRadius(), 5.0);
        EXPECT_NEAR(arc.Length(), DBL_TWO_PI * 5.0, 1e-6);
    }
}

TEST(ArcFullCircle, EndsApartByTheToleranceAreNotAFullCircle)
{
    // At 1e-7 apart the ends count as distinct, and the arc is the tiny step between them instead
    // of a whole turn.
    const FArc arc({1, 0}, {1, 1e-7}, {0, 0}, false);
    EXPECT_FALSE(arc.IsFullCircle());
    EXPECT_LT(arc.Length(), 1e-6);
}

// Degrees run counter-clockwise from the positive first axis. Results carry rounding: 90 degrees
// gives a first coordinate near zero, not exactly zero.
FPoint AtAngle(double radius, double degrees, FPoint centre = {0, 0})
{
    const double a = DegreesToRadians(degrees);
    return FPoint(centre.GetX() + radius * std::cos(a), centre.GetY() + radius * std::sin(a));
}

class ArcRules : public ::testing::Test
{
protected:
    // Declared first, so it is built before the arc and outlives it.
    FEngineFixture m_engine;
    // The quarter from (5,0) to (0,5) about the origin, counter-clockwise.
    const FArc m_quarter{{5, 0}, {0, 5}, {0, 0}, false};
};

struct ArcLocateCase
{
    const char* szName;
    bool bClockwise;
    double dStart, dEnd, dProbe; // degrees on a radius-5 circle
    int iExpected;
};

// Outside the sweep, the shorter way round decides the code. For the arc from 0 to 90, a probe at
// 143.13 is 53.13 past the end and 216.87 before the start, so it is beyond the end; 270 is 180
// past the end but 90 before the start. The clockwise rows measure the same gaps the other way
// round.
const ArcLocateCase ARC_LOCATE_CASES[] = {
    {"counter-clockwise, inside", false, 0, 90, 45, FMove::LocOn},
    {"counter-clockwise, an end itself", false, 0, 90, 90, FMove::LocOn},
    {"counter-clockwise, just past the end", false, 0, 90, 143.13, FMove::LocBeyondEnd},
    {"counter-clockwise, nearer the start", false, 0, 90, 270, FMove::LocBeyondStart},
    {"counter-clockwise through zero, inside", false, 300, 30, 350, FMove::LocOn},
    {"counter-clockwise through zero, past the end", false, 300, 30, 100, FMove::LocBeyondEnd},
    {"counter-clockwise through zero, before the start", false, 300, 30, 250, FMove::LocBeyondStart},
    {"clockwise, inside", true, 90, 0, 45, FMove::LocOn},
    {"clockwise, past the end", true, 90, 0, 300, FMove::LocBeyondEnd},
    {"clockwise, before the start", true, 90, 0, 120, FMove::LocBeyondStart},
    {"clockwise through zero, past the end", true, 30, 300, 260, FMove::LocBeyondEnd},
    {"clockwise through zero, before the start", true, 30, 300, 60, FMove::LocBeyondStart},
};

// ArcRules already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class ArcLocate : public ArcRules, public ::testing::WithParamInterface<ArcLocateCase>
{
};

TEST_P(ArcLocate, GivesTheLocationCode)
{
    const ArcLocateCase& c = GetParam();
    const FArc arc(AtAngle(5, c.dStart), AtAngle(5, c.dEnd), {0, 0}, c.bClockwise);
    EXPECT_EQ(arc.LocatePoint(AtAngle(5, c.dProbe)), c.iExpected);
    // Being 0.001 off the radius outweighs the angle: even a probe inside the sweep is then off.
    EXPECT_EQ(arc.LocatePoint(AtAngle(5.001, c.dProbe)), FMove::LocOff) << "off the circle";
}

INSTANTIATE_TEST_SUITE_P(Points, ArcLocate, ::testing::ValuesIn(ARC_LOCATE_CASES), CaseName());

TEST_F(ArcRules, TheQuarterMeetsTheHorizontalLineOnceOnItselfAndOnceBeyondItsEnd)
{
    const FLine line({-10, 3}, {10, 3});
    EXPECT_EQ(m_quarter.LocatePoint({4, 3}), FMove::LocOn);
    EXPECT_EQ(m_quarter.LocatePoint({-4, 3}), FMove::LocBeyondEnd);
    EXPECT_EQ(m_quarter.LocatePoint({0, -5}), FMove::LocBeyondStart);
    FPoint first, second, one;
    // Intersect works on the whole circle: y = 3 cuts it at x = -4 and 4, and both come back
    // although the first lies past the arc's end. IntersectOne must keep the one on the arc,
    // whichever of the two moves is asked.
    ASSERT_TRUE(m_quarter.Intersect(line, first, second));
    EXPECT_TRUE(PointIs(first, -4, 3));
    EXPECT_TRUE(PointIs(second, 4, 3));
    ASSERT_TRUE(line.IntersectOne(m_quarter, one));
    EXPECT_TRUE(PointIs(one, 4, 3));
    ASSERT_TRUE(m_quarter.IntersectOne(line, one));
    EXPECT_TRUE(PointIs(one, 4, 3));
}

struct TangentCase
{
    const char* szName;
    double dRadius, dLineY;
    int iPoints; // 0 none, 1 tangent, 2 two
};

// Tangency is decided on the centre's distance from the line.
const TangentCase TANGENT_CASES[] = {
    {"missing a radius-5 circle by 0.0005 touches it", 5, 5.0005, 1},
    {"0.0005 inside a radius-5 circle touches it", 5, 4.9995, 1},
    {"missing a radius-5 circle by 0.002 misses", 5, 5.002, 0},
    {"through the centre of a radius-0.01 circle cuts it twice", 0.01, 0, 2},
    {"vertical line missing by 0.0005 touches", 5, -1, 1},
};

class ArcTangent : public ArcRules, public ::testing::WithParamInterface<TangentCase>
{
};

// In the row 0.0005 inside the circle, exact geometry gives two crossings about 0.14 apart, yet
// one touching point is expected. The small circle shows the opposite case: its crossings are only
// 0.02 apart and must stay two.
TEST_P(ArcTangent, CountsThePointsByDistance)
{
    const TangentCase& c = GetParam();
    const FArc circle({c.dRadius, 0}, {-c.dRadius, 0}, {0, 0}, false);
    // The last row uses a vertical line at x = radius + 0.0005.
    const bool vertical = c.dLineY < 0;
    const FLine line = vertical ? FLine({c.dRadius + 0.0005, -20}, {c.dRadius + 0.0005, 20})
                                : FLine({-20, c.dLineY}, {20, c.dLineY});
    FPoint first, second;
    const bool found = circle.Intersect(line, first, second);
    ASSERT_EQ(found, c.iPoints > 0);
    if (found)
    {
        // A touch is reported as two coinciding points, so the count comes from whether they
        // differ.
        EXPECT_EQ(first.IsNear(second, 1e-9) ? 1 : 2, c.iPoints);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ArcTangent, ::testing::ValuesIn(TANGENT_CASES), CaseName());

TEST_F(ArcRules, OffsetGrowsOrShrinksByTheSide)
{
    const FArc ccw(AtAngle(5, 0), AtAngle(5, 90), {0, 0}, false);
    FArc left = ccw;
    left.Offset(1, true);
    EXPECT_NEAR(left.GetRadius(), 4, 1e-12);
    // The end has to move with the radius, or the arc would no longer lie on its own circle.
    EXPECT_NEAR(left.GetCenter().DistanceTo(left.GetEnd()), 4, 1e-12);
    FArc right = ccw;
    right.Offset(1, false);
    EXPECT_NEAR(right.GetRadius(), 6, 1e-12);
    FArc tooFar = ccw;
    // Shrinking by the whole radius would leave a single point, so the arc stays exactly as it
    // was; IsSame allows no tolerance.
    tooFar.Offset(5, true);
    EXPECT_TRUE(tooFar.GetStart().IsSame(ccw.GetStart())) << "the arc cannot shrink by its radius";
    // Left of a clockwise arc is the outside, so the same side that shrank the first arc grows
    // this one to 6.
    FArc clockwise(AtAngle(5, 90), AtAngle(5, 0), {0, 0}, true);
    clockwise.Offset(1, true);
    EXPECT_NEAR(clockwise.GetRadius(), 6, 1e-12);
}

TEST_F(ArcRules, AFullCircleHasItsWholeLengthAndHoldsEveryPoint)
{
    const FArc circle({3, 0}, {3, 0}, {0, 0}, true);
    EXPECT_NEAR(circle.Length(), DBL_TWO_PI * 3, 1e-12);
    // No probe may come back as beyond an end, since the sweep leaves no gap.
    for (const double degrees : {0.0, 91.0, 180.0, 271.0})
        EXPECT_EQ(circle.LocatePoint(AtAngle(3, degrees)), FMove::LocOn) << degrees;
}

struct SetEndCase
{
    const char* szName;
    bool bStartSide; // SetStart instead of SetEnd
    double dNewAngle;
    bool bClockwiseAfter;
    double dSweepAfter; // degrees
};

// A unit counter-clockwise 175 degree arc (offset to radius 0.5) whose ends a
// join moves.
const SetEndCase SET_END_CASES[] = {
    {"end extended past a half circle keeps its direction", false, 187.9, false, 187.9},
    {"end trimmed back on the arc", false, 100, false, 100},
    {"end moved beyond the start runs backwards", false, -20, true, 20},
    {"start extended backwards keeps its direction", true, -12, false, 187},
    {"start trimmed on the arc", true, 50, false, 125},
    {"start moved beyond the end runs backwards", true, 200, true, 25},
};

class ArcSetEnd : public ArcRules, public ::testing::WithParamInterface<SetEndCase>
{
};

// The nearer end decides. An end moved to 187.9 is 12.9 past the old one, so the arc grows and
// stays counter-clockwise. Moved to -20, it is 20 before the start but 165 past the old end, so
// the arc turns clockwise with a sweep of 20. A start moved to 200 is 25 past the end and flips in
// the same way.
TEST_P(ArcSetEnd, DecidesByWhereTheNewEndLies)
{
    const SetEndCase& c = GetParam();
    FArc arc(AtAngle(0.5, 0), AtAngle(0.5, 175), {0, 0}, false);
    if (c.bStartSide)
        arc.SetStart(AtAngle(0.5, c.dNewAngle));
    else
        arc.SetEnd(AtAngle(0.5, c.dNewAngle));
    EXPECT_EQ(arc.IsClockwise(), c.bClockwiseAfter);
    EXPECT_NEAR(arc.Sweep(), DegreesToRadians(c.dSweepAfter), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Joins, ArcSetEnd, ::testing::ValuesIn(SET_END_CASES), CaseName());

TEST_F(ArcRules, LeadsFollowTheTangentsAndVerticalOnesKeepTheirX)
{
    // The caller owns the returned lines, hence the smart pointers.
    const std::unique_ptr<FLine> in(m_quarter.NewLeadIn(2));
    EXPECT_TRUE(in->GetEnd().IsSame({5, 0}));
    // Exact equality: computing the tangent by cosine must not leave a trace of rounding in the
    // first coordinate.
    EXPECT_EQ(in->GetStart().GetX(), 5.0) << "the start tangent points straight up";
    EXPECT_DOUBLE_EQ(in->GetStart().GetY(), -2.0);
    const std::unique_ptr<FLine> out(m_quarter.NewLeadOut(2));
    // The arc arrives at (0,5) heading in the negative first direction, so a lead of 2 ends at
    // (-2,5).
    EXPECT_TRUE(PointIs(out->GetEnd(), -2, 5));
    FArc extended = m_quarter;
    // The argument is a length along the arc: 5 pi / 2 on radius 5 is another quarter, taking the
    // end from 90 to 180 degrees. The same length takes the start back from 0 to -90.
    extended.ExtendEnd(5 * DBL_PI / 2);
    EXPECT_TRUE(PointIs(extended.GetEnd(), -5, 0));
    extended.ExtendStart(5 * DBL_PI / 2);
    EXPECT_TRUE(PointIs(extended.GetStart(), 0, -5));
}

TEST_F(ArcRules, TurnsAreTangentDifferences)
{
    // Leaving the quarter at (0,5) heading west (pi), then going south: the
    // raw difference, left for the caller to reduce.
    EXPECT_NEAR(m_quarter.TurnAngle(FLine({0, 5}, {0, 0}), {0, 5}), -DBL_PI / 2 - DBL_PI, 1e-12);
    // The second arc carries on along the same circle, so the tangents agree at the junction.
    const FArc onward({0, 5}, {-5, 0}, {0, 0}, false);
    EXPECT_NEAR(m_quarter.TurnAngle(onward, {0, 5}), 0.0, 1e-12);
}

struct CircleCase
{
    const char* szName;
    FPoint ptCentre;
    double dRadius;
    int iPoints;
};

// The first circle has radius 5 about the origin. A centre 6 away with equal radius gives
// crossings at (3,4) and (3,-4). At 10.0005 the gap of 0.0005 still counts as one touch, while at
// 11 the gap is 1. The last two circles lie wholly inside the first.
const CircleCase CIRCLE_CASES[] = {
    {"two crossings", {6, 0}, 5, 2}, {"touching from outside within the tolerance", {10.0005, 0}, 5, 1},
    {"apart", {11, 0}, 5, 0},        {"one inside the other", {1, 0}, 1, 0},
    {"concentric", {0, 0}, 3, 0},
};

class ArcCircles : public ArcRules, public ::testing::WithParamInterface<CircleCase>
{
};

TEST_P(ArcCircles, MeetWherePointsLieOnBothCircles)
{
    const CircleCase& c = GetParam();
    // Both arcs are upper halves, yet the crossing at (3,-4) counts too: the points are those of
    // the circles, not of the sweeps.
    const FArc a({5, 0}, {-5, 0}, {0, 0}, false);
    const FArc b({c.ptCentre.GetX() + c.dRadius, c.ptCentre.GetY()},
                 {c.ptCentre.GetX() - c.dRadius, c.ptCentre.GetY()}, c.ptCentre, false);
    FPoint first, second;
    const bool found = a.Intersect(b, first, second);
    ASSERT_EQ(found, c.iPoints > 0);
    if (!found)
        return;
    EXPECT_EQ(first.IsNear(second, 1e-9) ? 1 : 2, c.iPoints);
    for (const FPoint& p : {first, second})
    {
        // The wide tolerance is needed for the touching row, where no point lies exactly on both
        // circles.
        EXPECT_NEAR(p.DistanceTo(a.GetCenter()), 5, 1e-3);
        EXPECT_NEAR(p.DistanceTo(c.ptCentre), c.dRadius, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ArcCircles, ::testing::ValuesIn(CIRCLE_CASES), CaseName());

struct ChooseCase
{
    const char* szName;
    double dP1, dP2; // degrees on the radius-5 circle of the quarter 0 .. 90
    bool bFromStart;
    int iExpected; // 1 or 2
};

// The other move is the line through both points unless a row says so; the
// line of this table runs from p1 to p2, so both points lie on it.
const ChooseCase CHOOSE_CASES[] = {
    {"both on the arc, from the start", 60, 20, true, 2},
    {"both on the arc, towards the end", 20, 60, false, 2},
    {"first on, second beyond the start", 30, 300, true, 1},
    {"first beyond the end, second on", 120, 30, true, 2},
    {"both beyond the start: the one nearer backwards", 200, 300, true, 2},
    {"both beyond the end: the one nearer forwards", 100, 160, true, 1},
    {"beyond the start and beyond the end, from the start", 300, 100, true, 1},
    {"beyond the start and beyond the end, towards the end", 300, 100, false, 2},
};

class ArcChoose : public ArcRules, public ::testing::WithParamInterface<ChooseCase>
{
};

// A point on the arc beats one off it: 30 is kept against 300. With 60 and 20 both on the arc,
// choosing from the start keeps 20. With 300 and 100, one on either side of the arc, the flag
// alone decides: 300 from the start, 100 towards the end.
TEST_P(ArcChoose, KeepsThePointTheTableGives)
{
    const ChooseCase& c = GetParam();
    const FPoint p1 = AtAngle(5, c.dP1);
    const FPoint p2 = AtAngle(5, c.dP2);
    const FLine other(p1, p2);
    const FPoint chosen = m_quarter.ChoosePoint(other, p1, p2, c.bFromStart);
    EXPECT_TRUE(chosen.IsSame(c.iExpected == 1 ? p1 : p2));
}

INSTANTIATE_TEST_SUITE_P(Rows, ArcChoose, ::testing::ValuesIn(CHOOSE_CASES), CaseName());

TEST_F(ArcRules, ChoosesThePointOnTheOtherMoveWhenOnlyOneIs)
{
    const FPoint p1 = AtAngle(5, 20);
    const FPoint p2 = AtAngle(5, 60);
    // This line runs outwards from the circle at 60 degrees, so it holds p2 but not p1. That
    // outweighs p1 being nearer the start.
    const FLine throughSecondOnly(AtAngle(5, 60), AtAngle(6, 60));
    EXPECT_TRUE(m_quarter.ChoosePoint(throughSecondOnly, p1, p2, true).IsSame(p2));
    EXPECT_TRUE(m_quarter.ChoosePoint(throughSecondOnly, {50, 50}, p1, true).IsSame(p1)) << "off the circle";
}

TEST_F(ArcRules, BeyondComparesTheSweepsPastTheEnd)
{
    // 30 degrees on the arc against 20 degrees before its start.
    EXPECT_TRUE(m_quarter.Beyond(AtAngle(5, 30), AtAngle(5, 340), true).IsSame(AtAngle(5, 340)));
    // The smaller sweep from the start wins on either side of it: 10 degrees along the arc beats
    // 20 degrees before it.
    EXPECT_TRUE(m_quarter.Beyond(AtAngle(5, 10), AtAngle(5, 340), true).IsSame(AtAngle(5, 10)));
    // 30 degrees short of the end against 10 past it.
    EXPECT_TRUE(m_quarter.Beyond(AtAngle(5, 60), AtAngle(5, 100), false).IsSame(AtAngle(5, 100)));
}

TEST_F(ArcRules, NearerToStartMeasuresSweepsSoTheStartItselfIsNearest)
{
    // The start must measure as 0 from itself, not as a whole turn.
    EXPECT_TRUE(
        m_quarter.NearerToStart(m_quarter.GetStart(), AtAngle(5, 10), true).IsSame(m_quarter.GetStart()));
    // Going forwards from 90, the point at 10 is 280 away and the one at 80 is 350.
    EXPECT_TRUE(m_quarter.NearerToEnd(AtAngle(5, 10), AtAngle(5, 80), true).IsSame(AtAngle(5, 10)))
        << "forwards from the end, 10 degrees is reached first";
    // Going backwards the order turns round: 80 is 10 away and 10 is 80 away.
    EXPECT_TRUE(m_quarter.NearerToEnd(AtAngle(5, 10), AtAngle(5, 80), false).IsSame(AtAngle(5, 80)));
}

TEST_F(ArcRules, OverlapNeedsTheSameCircleAndASharedPoint)
{
    EXPECT_TRUE(m_quarter.Overlaps(FArc(AtAngle(5, 45), AtAngle(5, 135), {0, 0}, false)));
    // The same span as above travelled the other way: direction plays no part in overlapping, and
    // the shared part is again 45 to 90.
    EXPECT_TRUE(m_quarter.Overlaps(FArc(AtAngle(5, 135), AtAngle(5, 45), {0, 0}, true)));
    EXPECT_FALSE(m_quarter.Overlaps(FArc(AtAngle(5, 120), AtAngle(5, 200), {0, 0}, false)));
    EXPECT_FALSE(m_quarter.Overlaps(FArc(AtAngle(4, 45), AtAngle(4, 135), {0, 0}, false)));
    // A line joining the arc's own ends shares two points with it but does not overlap it.
    EXPECT_FALSE(m_quarter.Overlaps(FLine({5, 0}, {0, 5})));
    // Only the sense of rotation is compared, so a different radius does not matter.
    EXPECT_TRUE(m_quarter.SameDirection(FArc({1, 0}, {0, 1}, {0, 0}, false)));
    EXPECT_FALSE(m_quarter.SameDirection(FArc({0, 1}, {1, 0}, {0, 0}, true)));
}

TEST(Point, NearnessIsStrictAtTheTolerance)
{
    const FPoint origin;
    EXPECT_TRUE(origin.IsNear({0.5, 0.5}, 1.0));
    // At exactly the tolerance along an axis the point is already not near.
    EXPECT_FALSE(origin.IsNear({1.0, 0.0}, 1.0));
    EXPECT_FALSE(origin.IsNear({0.8, 0.8}, 1.0)) << "inside the square but outside the circle";
    EXPECT_DOUBLE_EQ(origin.DistanceTo({3, 4}), 5.0);
    EXPECT_TRUE(FPoint(1, 2).IsSame({1, 2}));
    EXPECT_FALSE(FPoint(1, 2).IsSame({1, 2 + 1e-12})) << "sameness has no tolerance";
}
} // namespace
