/*
 * Checks the geometry of a single line: where a point lies on it, where it crosses another, and
 * how it offsets, turns, extends and compares with other moves. Locating and crossing run from
 * tables, the rest as separate tests. The line reads its join tolerance from the engine, so each
 * test object holds an engine fixture, and the table tests inherit it with the same 0.001.
 */
#include "tarvex/ccengine/Line.h"
#include "EngineFixture.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/common/Numeric.h"
#include "tarvex_test/CaseName.h"

#include <memory>

namespace
{
class LineTest : public ::testing::Test
{
protected:
    FEngineFixture m_engine;
};

struct LocateCase
{
    const char* szName;
    FPoint ptStart, ptEnd, ptProbe;
    int iExpected;
};

// The horizontal rows lie on both sides of the tolerance 0.001: a probe 0.0005 aside is on the
// line, one 0.0015 aside is off. The vertical line is stricter, as 0.0005 aside already counts as
// off.
const LocateCase LOCATE_CASES[] = {
    {"before the start", {0, 0}, {10, 0}, {-1, 0}, FMove::LocBeyondStart},
    {"after the end", {0, 0}, {10, 0}, {11, 0}, FMove::LocBeyondEnd},
    {"in the middle", {0, 0}, {10, 0}, {5, 0}, FMove::LocOn},
    {"off the line", {0, 0}, {10, 0}, {5, 1}, FMove::LocOff},
    {"within the join tolerance of the line", {0, 0}, {10, 0}, {5, 0.0005}, FMove::LocOn},
    {"beyond the join tolerance of the line", {0, 0}, {10, 0}, {5, 0.0015}, FMove::LocOff},
    {"vertical line, point on it", {2, 0}, {2, 4}, {2, 3}, FMove::LocOn},
    {"vertical line, point aside", {2, 0}, {2, 4}, {2.0005, 3}, FMove::LocOff},
    {"vertical line, below the start", {2, 0}, {2, 4}, {2, -3}, FMove::LocBeyondStart},
    {"sloped line past its end", {0, 0}, {1, 1}, {2, 2}, FMove::LocBeyondEnd},
};

// TestWithParam would bring in a second ::testing::Test beside the one from LineTest;
// WithParamInterface adds only the parameter.
class LineLocate : public LineTest, public ::testing::WithParamInterface<LocateCase>
{
};

TEST_P(LineLocate, GivesTheLocationCode)
{
    const LocateCase& c = GetParam();
    EXPECT_EQ(FLine(c.ptStart, c.ptEnd).LocatePoint(c.ptProbe), c.iExpected);
}

INSTANTIATE_TEST_SUITE_P(Points, LineLocate, ::testing::ValuesIn(LOCATE_CASES), CaseName());

struct IntersectCase
{
    const char* szName;
    FPoint ptA0, ptA1, ptB0, ptB1;
    bool bFound;
    FPoint ptExpected;
};

// Lines are crossed as if endless: y=0 and x=5 meet at (5,0), although the first segment ends at
// x=1 and the second starts at y=1. Collinear lines with a gap from x=1 to x=3 give its middle,
// x=2, whichever way the second one runs. Where nothing is found, the expected point is a filler
// that is not read.
const IntersectCase INTERSECT_CASES[] = {
    {"crossing a vertical line without a slope", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}},
    {"vertical line first", {5, -5}, {5, 5}, {0, 0}, {10, 0}, true, {5, 0}},
    {"sloped lines", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
    {"collinear and apart give the middle of the gap", {0, 0}, {1, 0}, {3, 0}, {5, 0}, true, {2, 0}},
    {"collinear, the other reversed", {0, 0}, {1, 0}, {5, 0}, {3, 0}, true, {2, 0}},
    {"overlapping lines do not intersect", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, {0, 0}},
    {"parallel apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {0, 0}},
    {"opposite parallel apart", {0, 0}, {4, 0}, {4, 1}, {0, 1}, false, {0, 0}},
    {"infinite lines meet beyond the segments", {0, 0}, {1, 0}, {5, 1}, {5, 2}, true, {5, 0}},
};

class LineIntersect : public LineTest, public ::testing::WithParamInterface<IntersectCase>
{
};

TEST_P(LineIntersect, FindsTheOnePoint)
{
    const IntersectCase& c = GetParam();
    const FLine a(c.ptA0, c.ptA1);
    const FLine b(c.ptB0, c.ptB1);
    FPoint one, first, second;
    ASSERT_EQ(a.IntersectOne(b, one), c.bFound);
    ASSERT_EQ(a.Intersect(b, first, second), c.bFound);
    // Without a crossing the points carry no meaning, so only the two return values are checked.
    if (!c.bFound)
        return;
    EXPECT_TRUE(PointIs(one, c.ptExpected.GetX(), c.ptExpected.GetY()));
    EXPECT_TRUE(first.IsSame(one));
    // Two lines cross only once, so the form with two results has to give the same point in both.
    EXPECT_TRUE(second.IsSame(one));
}

INSTANTIATE_TEST_SUITE_P(Pairs, LineIntersect, ::testing::ValuesIn(INTERSECT_CASES), CaseName());

TEST_F(LineTest, OffsetMovesBothEndsAlongTheNormal)
{
    FLine left({0, 0}, {10, 0});
    left.Offset(1, true);
    EXPECT_TRUE(PointIs(left.GetStart(), 0, 1));
    EXPECT_TRUE(PointIs(left.GetEnd(), 10, 1));
    FLine right({0, 0}, {10, 0});
    right.Offset(1, false);
    EXPECT_TRUE(PointIs(right.GetStart(), 0, -1));
    EXPECT_TRUE(PointIs(right.GetEnd(), 10, -1));
    // A line without length has no direction and therefore no normal to move along, so the offset
    // must leave it in place.
    FLine point({3, 3}, {3, 3});
    point.Offset(1, true);
    EXPECT_TRUE(point.GetStart().IsSame({3, 3}));
    EXPECT_TRUE(point.GetEnd().IsSame({3, 3}));
}

TEST_F(LineTest, TurnsBetweenLinesAndIntoArcs)
{
    const FLine east({0, 0}, {10, 0});
    // Turns are signed and in radians: from east to north, a left turn, is plus a quarter turn,
    // and from east to south is minus one.
    EXPECT_NEAR(east.TurnAngle(FLine({10, 0}, {10, 5}), {10, 0}), DBL_PI / 2, 1e-12);
    EXPECT_NEAR(east.TurnAngle(FLine({10, 0}, {10, -5}), {10, 0}), -DBL_PI / 2, 1e-12);
    EXPECT_EQ(east.TurnAngle(FLine({10, 0}, {10, 0}), {10, 0}), 0.0) << "a degenerate line does not turn";
    // Counter-clockwise arc about (10,5) starting at (10,0) heads east: no turn.
    EXPECT_NEAR(east.TurnAngle(FArc({10, 0}, {15, 5}, {10, 5}, false), {10, 0}), 0.0, 1e-12);
}

TEST_F(LineTest, LeadsAndExtensionsRunAlongTheDirection)
{
    // The line has length 5 and direction (0.6,0.8), so 5 units along it are again (3,4). That
    // puts the far end of the lead-in at (-3,-4) and that of the lead-out at (6,8).
    FLine line({0, 0}, {3, 4});
    const std::unique_ptr<FLine> in(line.NewLeadIn(5));
    const std::unique_ptr<FLine> out(line.NewLeadOut(5));
    EXPECT_TRUE(PointIs(in->GetStart(), -3, -4));
    EXPECT_TRUE(in->GetEnd().IsSame({0, 0}));
    EXPECT_TRUE(out->GetStart().IsSame({3, 4}));
    EXPECT_TRUE(PointIs(out->GetEnd(), 6, 8));
    // Extending changes the line itself, so the leads had to be made before, while its ends were
    // still at (0,0) and (3,4).
    line.ExtendStart(5);
    line.ExtendEnd(5);
    EXPECT_TRUE(PointIs(line.GetStart(), -3, -4));
    EXPECT_TRUE(PointIs(line.GetEnd(), 6, 8));
}

TEST_F(LineTest, DirectionOverlapAndNearness)
{
    const FLine a({0, 0}, {4, 0});
    EXPECT_TRUE(a.Overlaps(FLine({2, 0}, {6, 0})));
    EXPECT_TRUE(a.Overlaps(FLine({-2, 0}, {6, 0}))) << "this one lies inside the other";
    EXPECT_FALSE(a.Overlaps(FLine({6, 0}, {2, 0}))) << "opposite directions";
    EXPECT_FALSE(a.Overlaps(FArc({4, 0}, {0, 4}, {0, 0}, false)));
    // Both run west, one 1 long and the other 6, so neither length nor place matters for the
    // direction.
    EXPECT_TRUE(FLine({0, 0}, {-1, 0}).SameDirection(FLine({5, 0}, {-1, 0})));
    EXPECT_FALSE(a.SameDirection(FLine({4, 0}, {0, 0})));
    EXPECT_TRUE(a.SameDirection(FArc({4, 0}, {0, 4}, {0, 0}, true))) << "a line agrees with any arc";
    EXPECT_TRUE(a.NearerToStart({1, 0}, {3, 0}, false).IsSame({1, 0}));
    EXPECT_TRUE(a.NearerToEnd({1, 0}, {3, 0}, false).IsSame({3, 0}));
    // Both candidates lie at distance 1 from the start, so only the order of the arguments
    // decides.
    EXPECT_TRUE(a.NearerToStart({1, 0}, {-1, 0}, false).IsSame({1, 0})) << "a tie gives the first";
}

TEST_F(LineTest, MayTouchLooksAtTheOtherEnds)
{
    const FLine a({0, 0}, {10, 10});
    // The other line has an end at (5,5), inside the range 0 to 10 that this one spans on both
    // axes. In the next check both ends lie at x=11 or more, past this line's largest x.
    EXPECT_TRUE(a.MayTouch(FLine({5, 5}, {20, 20})));
    EXPECT_FALSE(a.MayTouch(FLine({11, 0}, {20, 0})));
}
} // namespace
