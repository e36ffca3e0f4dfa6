/*
 * Checks the numeric helpers from tolerant comparison and rounding up to the swept angle of an
 * arc. Most rules are tables: a row holds a case name, the inputs and the expected result, and a
 * parameterised test runs once per row. The later tests build on the earlier rules, as PlaneAxes
 * picks the two axes in which ArcSweep then measures. The last test joins them by placing random
 * points on circles and asking for the swept angle back.
 */
#include "tarvex/common/Numeric.h"

#include "tarvex/common/Enums.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace
{
// The pointer type takes three arguments, so one table can drive all five comparisons, but each
// row must state its tolerance. Calls that leave the tolerance out are checked separately below.
struct CompareCase
{
    const char* szName;
    bool (*compare)(double, double, double);
    double dA, dB, dTol;
    bool bExpected;
};

// Differences of 5e-8 and 2e-7 lie on either side of the 1e-7 tolerance. The strict case starts
// from 0.0 so that the difference is exactly 1e-7; starting from 1.0, the sum would be rounded and
// the boundary missed.
const CompareCase COMPARE_CASES[] = {
    {"equal within tolerance", IsEqual, 1.0, 1.0 + 5e-8, DBL_STD_TOLERANCE, true},
    {"equal fails beyond tolerance", IsEqual, 1.0, 1.0 + 2e-7, DBL_STD_TOLERANCE, false},
    {"equal is strict at exactly the tolerance", IsEqual, 0.0, 1e-7, DBL_STD_TOLERANCE, false},
    {"equal is symmetric", IsEqual, 1.0 + 5e-8, 1.0, DBL_STD_TOLERANCE, true},
    {"equal with a wide tolerance", IsEqual, 1.0, 1.05, 0.1, true},
    {"less needs more than the tolerance", IsLess, 1.0, 1.0 + 5e-8, DBL_STD_TOLERANCE, false},
    {"less beyond tolerance", IsLess, 1.0, 1.0 + 2e-7, DBL_STD_TOLERANCE, true},
    {"greater needs more than the tolerance", IsGreater, 1.0 + 5e-8, 1.0, DBL_STD_TOLERANCE, false},
    {"greater beyond tolerance", IsGreater, 1.0 + 2e-7, 1.0, DBL_STD_TOLERANCE, true},
    {"less or equal accepts a hair above", IsLessOrEqual, 1.0 + 5e-8, 1.0, DBL_STD_TOLERANCE, true},
    {"less or equal refuses clearly above", IsLessOrEqual, 1.0 + 2e-7, 1.0, DBL_STD_TOLERANCE, false},
    {"greater or equal accepts a hair below", IsGreaterOrEqual, 1.0 - 5e-8, 1.0, DBL_STD_TOLERANCE, true},
    {"greater or equal refuses clearly below", IsGreaterOrEqual, 1.0 - 2e-7, 1.0, DBL_STD_TOLERANCE, false},
};

class ToleranceTest : public ::testing::TestWithParam<CompareCase>
{
};

TEST_P(ToleranceTest, ComparesWithAbsoluteTolerance)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(c.compare(c.dA, c.dB, c.dTol), c.bExpected);
}

INSTANTIATE_TEST_SUITE_P(Comparisons, ToleranceTest, ::testing::ValuesIn(COMPARE_CASES), CaseName());

TEST(Tolerance, DefaultsToTheStandardTolerance)
{
    // The calls omit the tolerance, and 9e-8 and 1.1e-7 bracket the value that must then apply.
    EXPECT_TRUE(IsEqual(2.0, 2.0 + 9e-8));
    EXPECT_FALSE(IsEqual(2.0, 2.0 + 1.1e-7));
    EXPECT_TRUE(IsLess(2.0, 2.0 + 1.1e-7));
    EXPECT_FALSE(IsGreater(2.0 + 9e-8, 2.0));
}

TEST(Tolerance, InRangeWidensBothEnds)
{
    // With the limits 0 and 1, a value may miss either end by less than the tolerance: -5e-8 is
    // still inside, -2e-7 is not.
    EXPECT_TRUE(IsInRange(-5e-8, 0.0, 1.0));
    EXPECT_TRUE(IsInRange(1.0 + 5e-8, 0.0, 1.0));
    EXPECT_FALSE(IsInRange(-2e-7, 0.0, 1.0));
    EXPECT_FALSE(IsInRange(1.0 + 2e-7, 0.0, 1.0));
}

struct RoundCase
{
    const char* szName;
    double dX;
    int iRound, iCeil;
};

// Ties go towards positive infinity, so -2.5 gives -2, where std::round would give -3. Values that
// an int cannot hold are clamped to INT_MAX or INT_MIN and a NaN gives 0, because a plain cast of
// such values is undefined behaviour.
const RoundCase ROUND_CASES[] = {
    {"positive tie goes up", 2.5, 3, 3},
    {"negative tie goes up", -2.5, -2, -2},
    {"just below a positive tie", 2.4999999, 2, 3},
    {"just beyond a negative tie", -2.5000001, -3, -2},
    {"half below zero", -0.5, 0, 0},
    {"whole number", 3.0, 3, 3},
    {"negative fraction", -2.9, -3, -2},
    {"saturates above int", 1e12, INT_MAX, INT_MAX},
    {"saturates below int", -1e12, INT_MIN, INT_MIN},
    {"not a number gives zero", std::numeric_limits<double>::quiet_NaN(), 0, 0},
};

class RoundToIntTest : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundToIntTest, RoundsAndCeils)
{
    EXPECT_EQ(RoundToInt(GetParam().dX), GetParam().iRound);
    EXPECT_EQ(CeilToInt(GetParam().dX), GetParam().iCeil);
}

INSTANTIATE_TEST_SUITE_P(Integers, RoundToIntTest, ::testing::ValuesIn(ROUND_CASES), CaseName());

struct MultipleCase
{
    const char* szName;
    double (*round)(double, double);
    double dX, dStep, dExpected;
};

// Several rows have quotients that miss the exact result in binary. 0.15 / 0.1 comes out just
// under 1.5, and plain rounding would give 0.1 instead of 0.2. 0.07 / 0.01 comes out just above 7,
// and a plain ceil would give 0.08. Both functions must therefore forgive a tiny error in the
// quotient. A zero step returns the value unchanged instead of dividing by it.
const MultipleCase MULTIPLE_CASES[] = {
    {"tie despite the division's rounding goes up", RoundToMultiple, 0.15, 0.1, 0.2},
    {"below the tie goes down", RoundToMultiple, 0.14, 0.1, 0.1},
    {"negative tie goes up", RoundToMultiple, -0.15, 0.1, -0.1},
    {"exact tie goes up", RoundToMultiple, 0.25, 0.5, 0.5},
    {"fine grid", RoundToMultiple, 1.23456, 0.0001, 1.2346},
    {"fine grid tie", RoundToMultiple, 1.23455, 0.0001, 1.2346},
    {"negative step acts as its size", RoundToMultiple, 0.15, -0.1, 0.2},
    {"zero step keeps the value", RoundToMultiple, 0.123, 0.0, 0.123},
    {"ceil of a multiple whose quotient comes out above it", CeilToMultiple, 0.07, 0.01, 0.07},
    {"ceil raises to the next multiple", CeilToMultiple, 0.00011, 0.0001, 0.0002},
    {"ceil of a negative value goes toward zero", CeilToMultiple, -0.15, 0.1, -0.1},
    {"ceil of a quotient a hair below a multiple", CeilToMultiple, 0.3, 0.1, 0.3},
    {"ceil with zero step keeps the value", CeilToMultiple, 0.123, 0.0, 0.123},
};

class RoundToMultipleTest : public ::testing::TestWithParam<MultipleCase>
{
};

TEST_P(RoundToMultipleTest, LandsOnTheGrid)
{
    const MultipleCase& c = GetParam();
    // A multiple such as 12346 * 0.0001 need not be the double nearest to 1.2346, so an exact
    // comparison would be too strict.
    EXPECT_NEAR(c.round(c.dX, c.dStep), c.dExpected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Multiples, RoundToMultipleTest, ::testing::ValuesIn(MULTIPLE_CASES), CaseName());

TEST(NumericConversions, ConvertUnitsAnglesAndDistances)
{
    EXPECT_DOUBLE_EQ(InchesToMm(2.0), 50.8);
    EXPECT_DOUBLE_EQ(MmToInches(50.8), 2.0);
    EXPECT_DOUBLE_EQ(DegreesToRadians(180.0), DBL_PI);
    EXPECT_DOUBLE_EQ(DegreesToRadians(-90.0), -DBL_PI / 2);
    EXPECT_DOUBLE_EQ(Distance2D(1.0, 2.0, 4.0, 6.0), 5.0);
    EXPECT_EQ(Min(-1, 2), -1);
    EXPECT_EQ(Max(-1, 2), 2);
    EXPECT_DOUBLE_EQ(Min(0.5, -0.5), -0.5);
    EXPECT_DOUBLE_EQ(Max(0.5, -0.5), 0.5);
    // The largest argument stands in the middle, then first, then last, so that ignoring any one
    // of the three fails.
    EXPECT_EQ(MaxOf3(1, 7, 3), 7);
    EXPECT_EQ(MaxOf3(9, 7, 3), 9);
    EXPECT_EQ(MaxOf3(1, 7, 8), 8);
}

struct NumericTextCase
{
    const char* szName;
    const char* szText;
    bool bExpected;
};

// Acceptance goes by the characters, not by whether a number can be read: the empty text passes. A
// caller that needs a value must check for that itself.
const NumericTextCase NUMERIC_TEXT_CASES[] = {
    {"exponent", "1.5E+3", true},
    {"empty", "", true},
    {"blanks tabs and a D exponent", " -2.0d1\t", true},
    {"decimal comma", "1,5", false},
    {"letters", "abc", false},
    {"hexadecimal", "0x1F", false},
};

class IsNumericTest : public ::testing::TestWithParam<NumericTextCase>
{
};

TEST_P(IsNumericTest, AcceptsOnlyNumberCharacters)
{
    EXPECT_EQ(IsNumeric(GetParam().szText), GetParam().bExpected);
}

INSTANTIATE_TEST_SUITE_P(Texts, IsNumericTest, ::testing::ValuesIn(NUMERIC_TEXT_CASES), CaseName());

struct PlaneCase
{
    const char* szName;
    int iPlane, iFirst, iSecond, iNormal;
};

// The axes follow the cycle X, Y, Z, X, which is why the second plane is ZX with Z first. Swapping
// its first and second axis would reverse the sense of every angle measured in it.
const PlaneCase PLANE_CASES[] = {
    {"XY", FEnum::PlaneXY, FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ},
    {"ZX", FEnum::PlaneZX, FEnum::AxisZ, FEnum::AxisX, FEnum::AxisY},
    {"YZ", FEnum::PlaneYZ, FEnum::AxisY, FEnum::AxisZ, FEnum::AxisX},
};

class PlaneAxesTest : public ::testing::TestWithParam<PlaneCase>
{
};

TEST_P(PlaneAxesTest, GivesFirstSecondAndNormal)
{
    // No axis has the index -1, so an output that PlaneAxes leaves unwritten fails the comparison.
    int first = -1, second = -1, normal = -1;
    PlaneAxes(GetParam().iPlane, first, second, normal);
    EXPECT_EQ(first, GetParam().iFirst);
    EXPECT_EQ(second, GetParam().iSecond);
    EXPECT_EQ(normal, GetParam().iNormal);
}

INSTANTIATE_TEST_SUITE_P(Planes, PlaneAxesTest, ::testing::ValuesIn(PLANE_CASES), CaseName());

TEST(PlaneAxes, UnknownPlaneIsAnInternalError)
{
    int first, second, normal;
    // The planes are numbered 0 to 2, which makes 3 the first value beyond them.
    EXPECT_EQ(ThrownMessageId([&] { PlaneAxes(3, first, second, normal); }), FMessageId::UNKNOWN_ERROR);
}

struct SweepCase
{
    const char* szName;
    double dStart, dEnd;
    int iRotation;
    double dExpected;
};

// The sweep is a positive size in either direction; rotation 1 is clockwise. From 3 pi / 4 to -3
// pi / 4 counter clockwise the raw difference is -3 pi / 2, and adding 2 pi gives pi / 2. A sweep
// within tolerance of zero means a full circle, so 0 to 5e-8 gives 2 pi + 5e-8. The negative first
// axis needs care because pi and -pi name the same direction: a start at pi - 5e-8 and an end at
// -pi give 2 pi without the surplus.
const SweepCase SWEEP_CASES[] = {
    {"equal angles give a full circle", 0, 0, 0, DBL_TWO_PI},
    {"both ends on the negative first axis clockwise", DBL_PI, -DBL_PI, 1, DBL_TWO_PI},
    {"both ends on the negative first axis counter clockwise", -DBL_PI, DBL_PI, 0, DBL_TWO_PI},
    {"negative first axis within tolerance", DBL_PI - 5e-8, -DBL_PI, 0, DBL_TWO_PI},
    {"quarter counter clockwise", 0, DBL_PI / 2, 0, DBL_PI / 2},
    {"quarter clockwise goes the long way", 0, DBL_PI / 2, 1, 3 * DBL_PI / 2},
    {"quarter clockwise", DBL_PI / 2, 0, 1, DBL_PI / 2},
    {"counter clockwise across the negative first axis", 3 * DBL_PI / 4, -3 * DBL_PI / 4, 0, DBL_PI / 2},
    {"clockwise across the negative first axis", -3 * DBL_PI / 4, 3 * DBL_PI / 4, 1, DBL_PI / 2},
    {"sweep within tolerance of zero is a full circle", 0, 5e-8, 0, DBL_TWO_PI + 5e-8},
    {"sweep beyond tolerance stays small", 0, 2e-7, 0, 2e-7},
    {"any rotation other than clockwise counts as counter clockwise", 0, DBL_PI / 2, 7, DBL_PI / 2},
};

class SweepAngleTest : public ::testing::TestWithParam<SweepCase>
{
};

TEST_P(SweepAngleTest, SweepsInTheDirectionOfRotation)
{
    const SweepCase& c = GetParam();
    EXPECT_NEAR(SweepAngle(c.dStart, c.dEnd, c.iRotation), c.dExpected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SweepAngleTest, ::testing::ValuesIn(SWEEP_CASES), CaseName());

struct QuadrantCase
{
    const char* szName;
    double dX, dY;
    int iExpected;
};

// A zero offset counts as positive on both axes. Hence (-1, 0) falls in the second quadrant, (0,
// -1) in the fourth, and the centre itself in the first.
const QuadrantCase QUADRANT_CASES[] = {
    {"inside the first", 1, 1, 1},     {"inside the second", -1, 1, 2},   {"inside the third", -1, -1, 3},
    {"inside the fourth", 1, -1, 4},   {"the centre", 0, 0, 1},           {"positive first axis", 1, 0, 1},
    {"positive second axis", 0, 1, 1}, {"negative first axis", -1, 0, 2}, {"negative second axis", 0, -1, 4},
};

class QuadrantTest : public ::testing::TestWithParam<QuadrantCase>
{
};

TEST_P(QuadrantTest, PointsOnAnAxisBelongToItsPositiveSide)
{
    // An offset centre, so that a mix-up of point and centre shows.
    EXPECT_EQ(Quadrant(10 + GetParam().dX, 20 + GetParam().dY, 10, 20), GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Quadrants, QuadrantTest, ::testing::ValuesIn(QUADRANT_CASES), CaseName());

TEST(AngleInPlane, MeasuresAroundTheCentreInThePlanesAxes)
{
    // The centre's coordinates all differ, so reading the wrong axis changes the angle. The first
    // point is 0 away in Z and 1 away in X, which is a quarter turn from Z towards X.
    const FPosition centre(1, 2, 3, 0);
    // In the ZX plane the first axis is Z and the second is X.
    EXPECT_DOUBLE_EQ(AngleInPlane(FPosition(2, 2, 3, 0), centre, FEnum::AxisZ, FEnum::AxisX), DBL_PI / 2);
    // One unit below the centre along the first axis, here Z and in the next check Y, is half a
    // turn.
    EXPECT_DOUBLE_EQ(AngleInPlane(FPosition(1, 2, 2, 0), centre, FEnum::AxisZ, FEnum::AxisX), DBL_PI);
    EXPECT_DOUBLE_EQ(AngleInPlane(FPosition(1, 1, 3, 0), centre, FEnum::AxisY, FEnum::AxisZ), DBL_PI);
}

TEST(AngleInPlane, RespectsAbsentAxesOfASparsePoint)
{
    FPosSparse point;
    point.SetValue(FEnum::AxisX, 1.0);
    // Only X is present, so reading Y must throw 5001 instead of measuring with the component
    // hidden behind the absent axis.
    EXPECT_EQ(ThrownMessageId([&] { AngleInPlane(point, FPosition(), FEnum::AxisX, FEnum::AxisY); }), 5001u);
}

TEST(ArcSweep, SignedSweepIsNegativeClockwise)
{
    const FPosition centre;
    const FPosition start(1, 0, 0, 0);
    const FPosition end(0, 1, 0, 0);
    // The start lies at angle 0 and the end at pi / 2. Clockwise the arc goes the long way, 3 pi /
    // 2, and carries a minus sign. Equal ends give a full circle that keeps the sign of its
    // direction.
    EXPECT_DOUBLE_EQ(SignedArcSweep(start, end, centre, FEnum::AxisX, FEnum::AxisY, 0), DBL_PI / 2);
    EXPECT_DOUBLE_EQ(SignedArcSweep(start, end, centre, FEnum::AxisX, FEnum::AxisY, 1), -3 * DBL_PI / 2);
    EXPECT_DOUBLE_EQ(SignedArcSweep(start, start, centre, FEnum::AxisX, FEnum::AxisY, 1), -DBL_TWO_PI);
}

// Points placed on a circle at a known swept angle, in every plane and both
// directions, must give that angle back.
TEST(ArcSweep, RecoversTheSweptAngleOfPointsOnACircle)
{
    // The fixed seed repeats the same trials on each run with the same standard library, so a
    // reported trial number can be reproduced.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_real_distribution<double> radius(0.01, 50.0);
    std::uniform_real_distribution<double> angle(-DBL_PI, DBL_PI);
    // Sweeps near 0 and 2 pi are excluded: there the tolerance decides.
    std::uniform_real_distribution<double> sweep(1e-3, DBL_TWO_PI - 1e-3);
    for (int trial = 0; trial < 2000; ++trial)
    {
        // The plane changes with every trial and the rotation after every three, so six trials in
        // a row cover all combinations. Trial 4, for example, has plane 1 and rotation 1.
        const int plane = trial % 3;
        const int rotation = (trial / 3) % 2;
        int first, second, normal;
        PlaneAxes(plane, first, second, normal);
        const FPosition centre(coordinate(random), coordinate(random), coordinate(random),
                               coordinate(random));
        const double r = radius(random);
        const double a0 = angle(random);
        const double swept = sweep(random);
        // The end angle may leave the range -pi to pi, which does no harm since only its sine and
        // cosine are used. With a start of 3 and a counter clockwise sweep of 1 it is 4, which a
        // measurement sees as about -2.28, so ArcSweep has to undo the wrap.
        const double a1 = rotation == FEnum::RotationClockwise ? a0 - swept : a0 + swept;
        // Both points begin as copies of the centre, so the axes not written below hold valid
        // values.
        FPosition start(centre), end(centre);
        start.SetValue(first, centre.GetValue(first) + r * std::cos(a0));
        start.SetValue(second, centre.GetValue(second) + r * std::sin(a0));
        end.SetValue(first, centre.GetValue(first) + r * std::cos(a1));
        end.SetValue(second, centre.GetValue(second) + r * std::sin(a1));
        end.SetValue(normal, coordinate(random)); // a helix: the normal axis must not matter

        const double found = ArcSweep(start, end, centre, first, second, rotation);
        // The limit is wider than in the tables because rounding in coordinates of up to about 150
        // weighs more on the angle when the radius is as small as 0.01.
        ASSERT_NEAR(found, swept, 1e-6)
            << "trial " << trial << " plane " << plane << " rotation " << rotation;
        ASSERT_NEAR(SignedArcSweep(start, end, centre, first, second, rotation),
                    rotation == FEnum::RotationClockwise ? -swept : swept, 1e-6)
            << "trial " << trial;
    }
}
} // namespace
