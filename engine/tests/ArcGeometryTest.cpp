/*
 * Checks how FCmdArc turns a radius or a centre vector into a centre, an angle, a length and
 * bounds, and which program errors it raises when it cannot. The table cases are written in plane
 * coordinates and mapped onto the machine axes by small helpers, so the same numbers run in the
 * XY, ZX and YZ planes. MakeArc stamps fixed line numbers on an arc, and ThrownProgramError
 * expects to find them in the error. Two seeded random tests compare the bounds and the resolved
 * centre with geometry worked out in the test itself.
 */
#include "CommandTestSupport.h"
#include "tarvex/Engine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>

namespace
{
// The two line numbers differ, so an error that mixes them up fails the checks.
constexpr int LINE = 57;
constexpr int MACRO_LINE = 3;

// Places a point given in plane coordinates (first, second, normal) on the
// machine axes of `plane`, so one worked case runs in all three planes.
FPosition InPlane(FEnum::Plane plane, double first, double second, double normal = 0.0, double fourth = 0.0)
{
    int iFirst, iSecond, iNormal;
    PlaneAxes(plane, iFirst, iSecond, iNormal);
    FPosition position;
    position.SetValue(iFirst, first);
    position.SetValue(iSecond, second);
    position.SetValue(iNormal, normal);
    position.SetValue(FEnum::AxisA, fourth);
    return position;
}

// Goes through InPlane so that vectors and points share one axis mapping. The fourth axis of a
// vector is always 0.
FOffset OffsetInPlane(FEnum::Plane plane, double first, double second, double normal = 0.0)
{
    const FPosition position = InPlane(plane, first, second, normal);
    return FOffset(position.GetValue(0), position.GetValue(1), position.GetValue(2), 0.0);
}

// The end of an arc as a program gives it: the two plane axes only, or the
// normal axis too for a helix.
FPosSparse EndInPlane(FEnum::Plane plane, double first, double second, std::optional<double> normal = {})
{
    int iFirst, iSecond, iNormal;
    PlaneAxes(plane, iFirst, iSecond, iNormal);
    FPosSparse end;
    end.SetValue(iFirst, first);
    end.SetValue(iSecond, second);
    // An axis left unset differs from one set to 0: only a normal axis that was given makes the
    // arc a helix.
    if (normal)
        end.SetValue(iNormal, *normal);
    return end;
}

// Leaves out the centre and the radius; each test adds the form it wants to try.
FCmdArc MakeArc(FEnum::Plane plane, FEnum::Rotation rotation, const FPosition& begin, const FPosSparse& end)
{
    FCmdArc arc;
    arc.SetPlane(plane);
    arc.SetRotation(rotation);
    arc.SetBegin(begin);
    arc.SetEnd(end);
    arc.SetLineNumber(LINE);
    arc.SetMacroLineNumber(MACRO_LINE);
    return arc;
}

// The program error `action` throws, checked for everything the stepping
// pass relies on; its identifier, or 0 when nothing is thrown.
template <class Action> unsigned int ThrownProgramError(Action&& action)
{
    try
    {
        action();
    }
    catch (const FMsgErrorProgram& error)
    {
        // These are EXPECT checks, so a wrong severity or line number is reported and the
        // identifier still reaches the caller. Exceptions of any other type pass through and fail
        // the test.
        EXPECT_EQ(error.GetSeverity(), FMsgErrorProgram::Fatal);
        EXPECT_EQ(error.GetLineNumber(), static_cast<unsigned int>(LINE));
        EXPECT_EQ(error.GetLineNumberMacro(), MACRO_LINE);
        EXPECT_EQ(error.GetSubroutineName(), "");
        return error.GetProgramErrorID();
    }
    return 0;
}

const FEnum::Plane PLANES[] = {FEnum::PlaneXY, FEnum::PlaneZX, FEnum::PlaneYZ};

std::string PlaneName(FEnum::Plane plane)
{
    return plane == FEnum::PlaneXY ? "XY" : plane == FEnum::PlaneZX ? "ZX" : "YZ";
}

// ---------------------------------------------------------------------------
// Radius form: the chord from (0, 0) to (2, 0) in plane coordinates.

struct RadiusCase
{
    const char* szName;
    FEnum::Rotation iRotation;
    // The sign chooses the way round: positive for the short arc, negative for the long one.
    double dRadius;
    double dCentreSecond; // the centre is (1, this)
    // Always positive, and equal to the size of the given radius unless that was slightly too
    // short and grew to half the chord.
    double dResolvedRadius;
};

// Distance of the centre from the chord for radius 1.05 and half chord 1: the root of 1.1025 - 1,
// about 0.32.
const double D_105 = std::sqrt(1.05 * 1.05 - 1.0);

// A short counter-clockwise arc has its centre on the positive side of the chord; reversing either
// the direction or the sign of the radius moves it across, and reversing both brings it back. A
// radius of 0.95 misses the half chord of 1 by 0.05 and is raised to 1, with the centre on the
// chord.
const RadiusCase RADIUS_CASES[] = {
    {"HalfCircle", FEnum::RotationCounterClockwise, 1.0, 0.0, 1.0},
    {"ShortCounterClockwise", FEnum::RotationCounterClockwise, 1.05, D_105, 1.05},
    {"LongCounterClockwise", FEnum::RotationCounterClockwise, -1.05, -D_105, 1.05},
    {"ShortClockwise", FEnum::RotationClockwise, 1.05, -D_105, 1.05},
    {"LongClockwise", FEnum::RotationClockwise, -1.05, D_105, 1.05},
    {"SlightlyShortRadiusBecomesHalfTheChord", FEnum::RotationCounterClockwise, 0.95, 0.0, 1.0},
    {"SlightlyShortNegativeRadius", FEnum::RotationClockwise, -0.95, 0.0, 1.0},
    {"LargeRadius", FEnum::RotationClockwise, 5.0, -std::sqrt(24.0), 5.0},
};

class ArcRadiusForm : public FFreshMachineSetup,
                      public ::testing::TestWithParam<std::tuple<RadiusCase, FEnum::Plane>>
{
};

TEST_P(ArcRadiusForm, ResolvesToTheCentreOnTheChosenSide)
{
    const auto& [c, plane] = GetParam();
    // The begin has 4 on the normal axis and 30 on the fourth, values that must reappear in the
    // centre point.
    FCmdArc arc = MakeArc(plane, c.iRotation, InPlane(plane, 0, 0, 4, 30), EndInPlane(plane, 2, 0));
    arc.SetRadius(c.dRadius);
    EXPECT_TRUE(arc.RadiusWasSet());

    // This call resolves the radius into a centre vector, which is why RadiusWasSet is true before
    // it and false after it.
    const FOffset offset = arc.GetCtr();
    // The begin lies at the plane origin, so the vector has the same plane coordinates as the
    // centre itself, and nothing along the normal.
    ExpectSameOffset(OffsetInPlane(plane, 1, c.dCentreSecond), offset);
    EXPECT_FALSE(arc.RadiusWasSet()) << "a resolved arc behaves as a centre-form arc";
    EXPECT_NEAR(arc.GetRadius(), c.dResolvedRadius, 1e-12);
    EXPECT_GT(arc.GetRadius(), 0.0);
    ExpectSamePosition(InPlane(plane, 1, c.dCentreSecond, 4, 30), arc.GetCenterPoint());
    // The short way round never passes half a circle, the long way always does.
    if (c.dRadius > 0)
        EXPECT_LE(arc.GetAngle(), DBL_PI + 1e-9);
    else
        EXPECT_GE(arc.GetAngle(), DBL_PI - 1e-9);
}

// Eight cases in three planes make 24 tests. The plane at the end of the name keeps the names
// unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(WorkedCases, ArcRadiusForm,
                         ::testing::Combine(::testing::ValuesIn(RADIUS_CASES), ::testing::ValuesIn(PLANES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).szName) + "_" +
                                    PlaneName(std::get<1>(info.param));
                         });

class ArcRadiusErrors : public FFreshMachineSetup, public ::testing::Test
{
};

// The half chord is 1, so 0.85 misses it by 0.15, more than the 0.05 that the worked cases still
// accept.
TEST_F(ArcRadiusErrors, ARadiusTooShortForTheChordIsInvalidAndLeavesTheArc)
{
    FCmdArc arc = MakeArc(FEnum::PlaneXY, FEnum::RotationCounterClockwise, FPosition(),
                          EndInPlane(FEnum::PlaneXY, 2, 0));
    arc.SetRadius(0.85);
    // All three calls must fail alike, which also shows that a failed attempt does not leave a
    // half-resolved arc for the next one. For an unreachable radius CheckValidity throws instead
    // of returning the error.
    EXPECT_EQ(ThrownProgramError([&] { arc.GetCtr(); }), FMessageId::ERR_INVALID_RADIUS);
    EXPECT_EQ(ThrownProgramError([&] { arc.GetRadius(); }), FMessageId::ERR_INVALID_RADIUS);
    EXPECT_EQ(ThrownProgramError([&] { arc.CheckValidity(0.1); }), FMessageId::ERR_INVALID_RADIUS);
    // After the failures the arc is still in radius form, with the radius as given and no centre
    // point.
    EXPECT_TRUE(arc.RadiusWasSet());
    EXPECT_EQ(arc.GetSetRadius(), 0.85);
    EXPECT_FALSE(arc.CenterPointSet());
}

TEST_F(ArcRadiusErrors, TheToleranceComesFromTheMachineSetup)
{
    // The same arc as in the test before: a tolerance of 0.2 covers the missing 0.15, so the
    // radius becomes half the chord, 1.
    FSys::CfgMain().m_dArcRadiusTolerance = 0.2;
    FCmdArc arc = MakeArc(FEnum::PlaneXY, FEnum::RotationCounterClockwise, FPosition(),
                          EndInPlane(FEnum::PlaneXY, 2, 0));
    arc.SetRadius(0.85);
    EXPECT_NEAR(arc.GetRadius(), 1.0, 1e-12);
}

// With begin and end at the same point there is no chord to give a direction, and every point at
// distance 2 would fit as a centre.
TEST_F(ArcRadiusErrors, AZeroChordCannotPlaceTheCentre)
{
    FCmdArc arc = MakeArc(FEnum::PlaneXY, FEnum::RotationClockwise, FPosition(1, 1, 0, 0),
                          EndInPlane(FEnum::PlaneXY, 1, 1));
    arc.SetRadius(2.0);
    EXPECT_EQ(ThrownProgramError([&] { arc.GetCtr(); }), FMessageId::ERR_INVALID_RADIUS);
}

TEST_F(ArcRadiusErrors, CheckValidityOfAReachableRadiusChangesNothing)
{
    FCmdArc arc = MakeArc(FEnum::PlaneXY, FEnum::RotationCounterClockwise, FPosition(),
                          EndInPlane(FEnum::PlaneXY, 2, 0));
    arc.SetRadius(-1.05);
    // The check must not resolve the arc on the way: the radius stays pending and keeps its minus
    // sign, which still has to choose the long way round.
    EXPECT_EQ(arc.CheckValidity(0.1), nullptr);
    EXPECT_TRUE(arc.RadiusWasSet());
    EXPECT_EQ(arc.GetSetRadius(), -1.05);
}

// ---------------------------------------------------------------------------
// Plane checks: the centre vector against the plane and the end.

struct PlaneCheckCase
{
    const char* szName;
    double adOffset[3];               // first, second, normal
    double adEnd[2];                  // first, second
    // Empty for a flat arc. A value, even 0, makes the end name the normal axis.
    std::optional<double> dEndNormal; // a helix gives the normal axis
    bool bEndFourth;
    // The radius is set in addition to the vector, not in place of it.
    bool bRadiusForm;
    // The type matches what ThrownProgramError returns, where 0 stands for no error.
    unsigned int uExpected; // 0: passes
};

// The begin is at (0, 0) in the plane, so an end of 0.5 or -0.5 on one axis is already a move. The
// same normal part of 0.2 fails for a flat arc, passes for a helix and is ignored in radius form.
const PlaneCheckCase PLANE_CHECK_CASES[] = {
    {"NoVectorAndNoMovePasses", {0, 0, 0}, {0, 0}, {}, false, false, 0},
    {"NoVectorButTheEndMoves", {0, 0, 0}, {0.5, 0}, {}, false, false, FMessageId::ERR_NO_CENTER_VECTOR},
    {"NoVectorButTheEndMovesOnTheSecondAxis",
     {0, 0, 0},
     {0, -0.5},
     {},
     false,
     false,
     FMessageId::ERR_NO_CENTER_VECTOR},
    {"VectorAlongTheNormal", {1, 0, 0.2}, {2, 0}, {}, false, false, FMessageId::ERR_VECTOR_NOT_IN_PLANE},
    {"VectorAlongTheNormalOfAHelixPasses", {1, 0, 0.2}, {2, 0}, 1.5, false, false, 0},
    {"FourthAxisInTheEnd", {1, 0, 0}, {2, 0}, {}, true, false, FMessageId::ERR_FOURTH_AXIS_IN_ARC},
    {"FourthAxisInAHelix", {1, 0, 0}, {2, 0}, 1.5, true, false, FMessageId::ERR_FOURTH_AXIS_IN_ARC},
    {"RadiusFormIgnoresTheVector", {0, 0, 0.2}, {2, 0}, {}, false, true, 0},
    {"ValidCentreForm", {1, 1, 0}, {2, 0}, {}, false, false, 0},
};

class ArcVerifyPlane : public FFreshMachineSetup,
                       public ::testing::TestWithParam<std::tuple<PlaneCheckCase, FEnum::Plane>>
{
};

TEST_P(ArcVerifyPlane, ThrowsTheErrorOfTheFirstFailedCheck)
{
    const auto& [c, plane] = GetParam();
    FPosSparse end = EndInPlane(plane, c.adEnd[0], c.adEnd[1], c.dEndNormal);
    // The value is of no importance; it is naming the fourth axis in the end that has to be
    // refused.
    if (c.bEndFourth)
        end.SetValue(FEnum::AxisA, 45);
    // The begin is at 1.0 on the normal axis, so a helix that ends at 1.5 really climbs.
    FCmdArc arc = MakeArc(plane, FEnum::RotationClockwise, InPlane(plane, 0, 0, 1.0), end);
    arc.SetCtr(OffsetInPlane(plane, c.adOffset[0], c.adOffset[1], c.adOffset[2]));
    if (c.bRadiusForm)
        arc.SetRadius(1.0);
    // With false, a normal axis in the end excuses a normal part in the vector; the helix test
    // further down covers true.
    EXPECT_EQ(ThrownProgramError([&] { arc.VerifyPlane(false); }), c.uExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ArcVerifyPlane,
    ::testing::Combine(::testing::ValuesIn(PLANE_CHECK_CASES), ::testing::ValuesIn(PLANES)),
    [](const auto& info)
    { return std::string(std::get<0>(info.param).szName) + "_" + PlaneName(std::get<1>(info.param)); });

// The vector and the helix end match a table case that passes with false. With true the normal
// part of 0.2 is refused although the arc climbs.
TEST(ArcVerifyPlaneHelixCheck, TheNormalAxisOfTheEndNoLongerExcusesTheVector)
{
    FCmdArc arc =
        MakeArc(FEnum::PlaneXY, FEnum::RotationClockwise, FPosition(), EndInPlane(FEnum::PlaneXY, 2, 0, 1.5));
    arc.SetCtr(FOffset(1, 0, 0.2, 0));
    EXPECT_EQ(ThrownProgramError([&] { arc.VerifyPlane(true); }), FMessageId::ERR_VECTOR_NOT_IN_PLANE);
}

// ---------------------------------------------------------------------------
// The end against the circle of a centre-form arc.

class ArcCheckValidity : public FFreshMachineSetup, public ::testing::TestWithParam<FEnum::Plane>
{
};

// The begin at (1, 0) and the centre at (0, 0) give a radius of 1, while the end at (0, 1.2) is
// 1.2 away. The gap of 0.2 is over the tolerance of 0.1 and under that of 0.3.
TEST_P(ArcCheckValidity, AnEndOffTheCircleBeyondTheToleranceIsReturned)
{
    const FEnum::Plane plane = GetParam();
    FCmdArc arc =
        MakeArc(plane, FEnum::RotationCounterClockwise, InPlane(plane, 1, 0), EndInPlane(plane, 0, 1.2));
    arc.SetCtr(OffsetInPlane(plane, -1, 0));
    // CheckValidity hands back a raw pointer that the caller has to delete, so the test takes it
    // into a unique_ptr at once.
    std::unique_ptr<FMsgErrorProgram> error(arc.CheckValidity(0.1));
    // ASSERT and not EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetProgramErrorID(), FMessageId::ERR_INVALID_ARC);
    EXPECT_EQ(error->GetSeverity(), FMsgErrorProgram::Fatal);
    EXPECT_EQ(error->GetLineNumber(), static_cast<unsigned int>(LINE));
    EXPECT_EQ(error->GetLineNumberMacro(), MACRO_LINE);
    EXPECT_EQ(arc.CheckValidity(0.3), nullptr);
}

TEST_P(ArcCheckValidity, ASetCentrePointIsWhatTheEndIsMeasuredFrom)
{
    const FEnum::Plane plane = GetParam();
    FCmdArc arc = MakeArc(plane, FEnum::RotationClockwise, InPlane(plane, 1, 0), EndInPlane(plane, -1, 0));
    // No vector is set here. The arc has to derive it from the centre point as centre minus begin,
    // which gives (-1, 0).
    arc.SetCenterPoint(InPlane(plane, 0, 0));
    ExpectSameOffset(OffsetInPlane(plane, -1, 0), arc.GetOffsetToCenter());
    EXPECT_EQ(arc.CheckValidity(1e-7), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Planes, ArcCheckValidity, ::testing::ValuesIn(PLANES),
                         [](const auto& info) { return PlaneName(info.param); });

// ---------------------------------------------------------------------------
// Measures: length, angle, bounds, helix axis.

struct MeasureCase
{
    const char* szName;
    FEnum::Rotation iRotation;
    // All three are absolute positions in the plane; the test turns the centre into a vector from
    // the begin.
    double adBegin[2], adEnd[2], adCentre[2];
    // In radians and without a sign, whichever way the arc turns.
    double dAngle;
    double adMin[2], adMax[2];
};

// An end equal to the begin means a full circle and not an empty arc: radius 2 around (1, 2) gives
// the box from (-1, 0) to (3, 4). The small arc has a radius of about 2.01, the root of 4.04, and
// reaches that far left between its ends, so a box made from the two ends alone would be too
// small.
const MeasureCase MEASURE_CASES[] = {
    {"QuarterCounterClockwise",
     FEnum::RotationCounterClockwise,
     {1, 0},
     {0, 1},
     {0, 0},
     DBL_PI / 2,
     {0, 0},
     {1, 1}},
    {"ThreeQuartersClockwise",
     FEnum::RotationClockwise,
     {1, 0},
     {0, 1},
     {0, 0},
     3 * DBL_PI / 2,
     {-1, -1},
     {1, 1}},
    {"HalfOverTheTop", FEnum::RotationCounterClockwise, {1, 0}, {-1, 0}, {0, 0}, DBL_PI, {-1, 0}, {1, 1}},
    {"HalfUnderTheBottom", FEnum::RotationClockwise, {1, 0}, {-1, 0}, {0, 0}, DBL_PI, {-1, -1}, {1, 0}},
    {"FullCircle", FEnum::RotationClockwise, {3, 2}, {3, 2}, {1, 2}, DBL_TWO_PI, {-1, 0}, {3, 4}},
    {"SmallArcAcrossTheNegativeAxis",
     FEnum::RotationClockwise,
     {-2, -0.2},
     {-2, 0.2},
     {0, 0},
     2 * std::atan(0.1),
     {-std::sqrt(4.04), -0.2},
     {-2, 0.2}},
};

class ArcMeasures : public FFreshMachineSetup,
                    public ::testing::TestWithParam<std::tuple<MeasureCase, FEnum::Plane>>
{
};

TEST_P(ArcMeasures, LengthAngleAndBounds)
{
    const auto& [c, plane] = GetParam();
    // The begin has 7 on the normal axis and 12 on the fourth, and both corners of the box must
    // repeat them.
    FCmdArc arc = MakeArc(plane, c.iRotation, InPlane(plane, c.adBegin[0], c.adBegin[1], 7, 12),
                          EndInPlane(plane, c.adEnd[0], c.adEnd[1]));
    arc.SetCtr(OffsetInPlane(plane, c.adCentre[0] - c.adBegin[0], c.adCentre[1] - c.adBegin[1]));
    const double radius = std::hypot(c.adBegin[0] - c.adCentre[0], c.adBegin[1] - c.adCentre[1]);

    EXPECT_NEAR(arc.GetAngle(), c.dAngle, 1e-9);
    // Arc length is angle times radius: the full circle of radius 2 gives 2 * 2 pi, about 12.57.
    EXPECT_NEAR(arc.GetLength(), c.dAngle * radius, 1e-9);

    FPosition min, max;
    arc.GetBounds(min, max);
    ExpectSamePosition(InPlane(plane, c.adMin[0], c.adMin[1], 7, 12), min);
    ExpectSamePosition(InPlane(plane, c.adMax[0], c.adMax[1], 7, 12), max);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcMeasures,
                         ::testing::Combine(::testing::ValuesIn(MEASURE_CASES), ::testing::ValuesIn(PLANES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).szName) + "_" +
                                    PlaneName(std::get<1>(info.param));
                         });

TEST(ArcGetArc, ReducesToThePlaneAndFollowsTheRotation)
{
    // In the ZX plane Z is the first axis and X the second, so the begin (10, 20, 30, 40) becomes
    // the flat point (30, 10). The vector (1, 1) then puts the centre at (31, 11). Swapped axes
    // would show up because X and Z differ.
    FCmdArc arc = MakeArc(FEnum::PlaneZX, FEnum::RotationClockwise, FPosition(10, 20, 30, 40),
                          EndInPlane(FEnum::PlaneZX, 32, 12));
    arc.SetCtr(OffsetInPlane(FEnum::PlaneZX, 1, 1));
    const FArc flat = FCmdArc::GetArc(arc);
    EXPECT_EQ(flat.GetStart().GetX(), 30);
    EXPECT_EQ(flat.GetStart().GetY(), 10);
    EXPECT_EQ(flat.GetEnd().GetX(), 32);
    EXPECT_EQ(flat.GetEnd().GetY(), 12);
    EXPECT_EQ(flat.GetCenter().GetX(), 31);
    EXPECT_EQ(flat.GetCenter().GetY(), 11);
    EXPECT_TRUE(flat.IsClockwise());
    EXPECT_FALSE(arc.CenterPointSet()) << "GetArc measures a copy";
}

// Seeded arcs of every size and direction in each plane: the box holds
// every point along the arc and each of its sides is reached by one.
TEST(ArcBounds, HoldTheArcTightly)
{
    // The seed is fixed, so a failing arc comes up again under the number in its message.
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_real_distribution<double> angle(-DBL_PI, DBL_PI);
    // The lower limit keeps the radius away from zero, where an arc would have no direction.
    std::uniform_real_distribution<double> size(0.001, 50.0);
    constexpr int SAMPLES = 2000;
    for (int i = 0; i < 3000; ++i)
    {
        // Planes repeat every three arcs and directions every two, so each of the six pairs occurs
        // 500 times. This needs the three plane values to follow one another from PlaneXY.
        const auto plane = static_cast<FEnum::Plane>(FEnum::PlaneXY + i % 3);
        const auto rotation = i % 2 ? FEnum::RotationClockwise : FEnum::RotationCounterClockwise;
        const double cx = coordinate(random), cy = coordinate(random), radius = size(random);
        const double a0 = angle(random), a1 = angle(random);
        const double bx = cx + radius * std::cos(a0), by = cy + radius * std::sin(a0);
        FCmdArc arc = MakeArc(plane, rotation, InPlane(plane, bx, by, 7, 12),
                              EndInPlane(plane, cx + radius * std::cos(a1), cy + radius * std::sin(a1)));
        // The vector is the centre minus the begin, so begin and end lie on the same circle up to
        // rounding.
        arc.SetCtr(OffsetInPlane(plane, cx - bx, cy - by));
        // The sweep comes from the arc under test, without a sign; the direction factor below
        // supplies it.
        const double sweep = arc.GetAngle();
        FPosition min, max;
        arc.GetBounds(min, max);
        int first, second, normal;
        PlaneAxes(plane, first, second, normal);
        // Off the plane both corners stay at the begin's normal and fourth axes.
        for (const FPosition* corner : {&min, &max})
        {
            EXPECT_EQ(corner->GetValue(normal), 7.0) << "arc " << i;
            EXPECT_EQ(corner->GetValue(FEnum::AxisA), 12.0) << "arc " << i;
        }
        // The extremes start at the begin, a point that is known to lie on the arc.
        double seenMin[2] = {bx, by}, seenMax[2] = {bx, by};
        const double direction = rotation == FEnum::RotationClockwise ? -1.0 : 1.0;
        // Comes to 1e-7, room for rounding at coordinates that can reach about 150.
        const double tolerance = 1e-9 * 100.0;
        // Running up to and including SAMPLES puts a sample on both ends of the arc.
        for (int k = 0; k <= SAMPLES; ++k)
        {
            const double at = a0 + direction * sweep * k / SAMPLES;
            const double point[2] = {cx + radius * std::cos(at), cy + radius * std::sin(at)};
            for (int j = 0; j < 2; ++j)
            {
                const int axis = j == 0 ? first : second;
                // ASSERT ends the test at the first point outside the box, instead of repeating
                // the failure for thousands of samples.
                ASSERT_GE(point[j], min.GetValue(axis) - tolerance) << "arc " << i;
                ASSERT_LE(point[j], max.GetValue(axis) + tolerance) << "arc " << i;
                seenMin[j] = std::min(seenMin[j], point[j]);
                seenMax[j] = std::max(seenMax[j], point[j]);
            }
        }
        // The samples fall short of an extreme by at most the sagitta of one step.
        const double step = radius * (1.0 - std::cos(sweep / SAMPLES)) + tolerance;
        // Each side is held from two directions: it may not cut off a sampled point, nor lie
        // further out than one step explains. For a full circle of radius 50 that step is about
        // 0.00025, so a loose box is caught as well.
        for (int j = 0; j < 2; ++j)
        {
            const int axis = j == 0 ? first : second;
            EXPECT_LE(min.GetValue(axis), seenMin[j] + tolerance) << "arc " << i;
            EXPECT_GE(min.GetValue(axis), seenMin[j] - step) << "arc " << i;
            EXPECT_GE(max.GetValue(axis), seenMax[j] - tolerance) << "arc " << i;
            EXPECT_LE(max.GetValue(axis), seenMax[j] + step) << "arc " << i;
        }
    }
}

TEST(ArcHelixAxis, IsTheNormalOfThePlane)
{
    FCmdArc arc;
    // An arc whose plane was never set counts as one in the XY plane.
    EXPECT_EQ(arc.GetHelixAxis(), FEnum::AxisZ);
    arc.SetPlane(FEnum::PlaneZX);
    EXPECT_EQ(arc.GetHelixAxis(), FEnum::AxisY);
    arc.SetPlane(FEnum::PlaneYZ);
    EXPECT_EQ(arc.GetHelixAxis(), FEnum::AxisX);
}

// A helix: the normal axis climbs, the circle in the plane is measured alone.
TEST(ArcHelix, MeasuresItsCircleInThePlane)
{
    // The end repeats the begin in the plane and climbs to 2.5, which makes one full turn. The
    // expected length is 2 pi, about 6.28; counting the climb would give about 6.76.
    FCmdArc arc = MakeArc(FEnum::PlaneXY, FEnum::RotationCounterClockwise, FPosition(1, 0, 0, 0),
                          EndInPlane(FEnum::PlaneXY, 1, 0, 2.5));
    arc.SetCtr(FOffset(-1, 0, 0, 0));
    // Expecting 0 means that no error was thrown: a normal axis in the end is allowed when the
    // vector stays in the plane.
    EXPECT_EQ(ThrownProgramError([&] { arc.VerifyPlane(false); }), 0u);
    EXPECT_EQ(arc.CheckValidity(1e-7), nullptr);
    EXPECT_NEAR(arc.GetLength(), DBL_TWO_PI, 1e-12);
    FPosition min, max;
    // The climb does not enter the box: both corners stay at the begin's height of 0.
    arc.GetBounds(min, max);
    ExpectSamePosition(FPosition(-1, -1, 0, 0), min);
    ExpectSamePosition(FPosition(1, 1, 0, 0), max);
}

// ---------------------------------------------------------------------------
// The cached state: centre points, scaling, invalidation, the original radius.

class ArcState : public FFreshMachineSetup, public ::testing::Test
{
};

TEST_F(ArcState, ScalingScalesThePendingRadiusOrTheVector)
{
    FCmdArc radiusForm =
        MakeArc(FEnum::PlaneXY, FEnum::RotationClockwise, FPosition(), EndInPlane(FEnum::PlaneXY, 4, 0));
    radiusForm.SetRadius(2.0);
    // The radius is still pending, so scaling changes the stored number itself, 2.0 * 1.5 = 3.0,
    // and must not resolve the arc.
    radiusForm.ScaleRadius(1.5);
    EXPECT_EQ(radiusForm.GetSetRadius(), 3.0);
    EXPECT_TRUE(radiusForm.RadiusWasSet());

    FCmdArc centreForm =
        MakeArc(FEnum::PlaneXY, FEnum::RotationClockwise, FPosition(), EndInPlane(FEnum::PlaneXY, 4, 0));
    centreForm.SetCtr(FOffset(2, 0, 0, 0));
    // Reading the radius here makes the arc work it out before the scaling; otherwise a stale
    // value could not be noticed afterwards.
    EXPECT_EQ(centreForm.GetRadius(), 2.0);
    centreForm.ScaleRadius(2.0);
    ExpectSameOffset(FOffset(4, 0, 0, 0), centreForm.GetOffsetToCenter());
    EXPECT_EQ(centreForm.GetRadius(), 4.0) << "scaling forgets the resolved radius";
}

TEST_F(ArcState, SettingTheVectorForgetsTheResolvedRadius)
{
    FCmdArc arc =
        MakeArc(FEnum::PlaneXY, FEnum::RotationClockwise, FPosition(), EndInPlane(FEnum::PlaneXY, 2, 0));
    arc.SetCtr(FOffset(1, 0, 0, 0));
    // This first read matters: it gives the arc a resolved radius that the next call must discard.
    EXPECT_EQ(arc.GetRadius(), 1.0);
    // Changes one component and keeps the other, so the vector becomes (1, 1) with the length root
    // of 2.
    arc.SetCtr(FEnum::AxisY, 1.0);
    EXPECT_NEAR(arc.GetRadius(), std::sqrt(2.0), 1e-12);
}

TEST_F(ArcState, TheCentrePointIsResolvedOnceAndInvalidatedOnRequest)
{
    FCmdArc arc = MakeArc(FEnum::PlaneXY, FEnum::RotationCounterClockwise, FPosition(0, 0, 5, 0),
                          EndInPlane(FEnum::PlaneXY, 2, 0));
    // The chord is 2 long, so a radius of 1 gives a half circle with its centre at (1, 0), at the
    // begin's height of 5.
    arc.SetRadius(1.0);
    EXPECT_FALSE(arc.CenterPointSet());
    ExpectSamePosition(FPosition(1, 0, 5, 0), arc.GetCenterPoint());
    EXPECT_TRUE(arc.CenterPointSet());

    // A new begin does not move a centre point already set ...
    arc.SetBegin(FPosition(0, 2, 5, 0));
    ExpectSamePosition(FPosition(1, 0, 5, 0), arc.GetCenterPoint());
    // ... until the arc is invalidated.
    arc.Invalidate();
    EXPECT_FALSE(arc.CenterPointSet());
    // After the invalidation the centre is begin plus vector again: (0, 2) plus the vector (1, 0)
    // resolved earlier gives (1, 2). The radius is not used a second time to find a new centre.
    ExpectSamePosition(FPosition(1, 2, 5, 0), arc.GetCenterPoint());
}

TEST_F(ArcState, EndAtTheOriginalRadius)
{
    FCmdArc arc = MakeArc(FEnum::PlaneYZ, FEnum::RotationClockwise, FPosition(9, 1, 0, 0),
                          EndInPlane(FEnum::PlaneYZ, 0, 3));
    // Centre and radius are each cached right after they are set, so the original values in this
    // test are the centre (9, 0, 0) and the radius -2.
    arc.SetCenterPoint(FPosition(9, 0, 0, 0));
    arc.CacheOriginalCenter();
    arc.SetRadius(-2.0);
    arc.CacheOriginalRadius();
    // The end lies 3 from the centre along Z and is moved along that line to a distance of 2. The
    // minus sign does not turn it to the other side, yet GetOriginalRadius below still reports it.
    ExpectSamePosition(FPosition(9, 0, 2, 0), arc.CalcEndAtRadius());
    EXPECT_EQ(arc.GetOriginalRadius(), -2.0);
}

// ---------------------------------------------------------------------------
// Seeded random arcs: whatever the plane, direction and radius, the resolved
// centre holds both ends on one circle, and a valid centre form passes.

class ArcRandom : public FFreshMachineSetup, public ::testing::Test
{
};

TEST_F(ArcRandom, CompletedArcsHaveBothEndsOnTheirCircle)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    std::uniform_real_distribution<double> extra(0.0, 40.0);
    // Six equally likely values divide evenly by both 2 and 3, so one distribution serves plane,
    // direction and sign.
    std::uniform_int_distribution<int> pick(0, 5);
    for (int i = 0; i < 2000; ++i)
    {
        const FEnum::Plane plane = PLANES[pick(random) % 3];
        // Relies on the two directions having the values 0 and 1.
        const auto rotation = static_cast<FEnum::Rotation>(pick(random) % 2);
        const double b1 = coordinate(random), b2 = coordinate(random), normal = coordinate(random);
        const double e1 = coordinate(random), e2 = coordinate(random);
        const double halfChord = 0.5 * std::hypot(e1 - b1, e2 - b2);
        // The radius is never below half the chord, so each arc can be resolved and no case should
        // end in an error. The sign is negative about half the time, to cover the long way round.
        const double radius = (pick(random) % 2 == 0 ? 1.0 : -1.0) * (halfChord + extra(random));
        // Adds the case number and the radius to any failure reported in this turn of the loop.
        SCOPED_TRACE(::testing::Message() << "case " << i << ", radius " << radius);

        FCmdArc arc = MakeArc(plane, rotation, InPlane(plane, b1, b2, normal), EndInPlane(plane, e1, e2));
        arc.SetRadius(radius);
        // Asking for the centre point resolves the radius, so the radius read next is the
        // positive, resolved one.
        const FPosition centre = arc.GetCenterPoint();
        const double resolved = arc.GetRadius();
        EXPECT_NEAR(resolved, std::fabs(radius), 1e-9);

        int first, second, axisNormal;
        PlaneAxes(plane, first, second, axisNormal);
        const double c1 = centre.GetValue(first), c2 = centre.GetValue(second);
        // The distances are worked out from the coordinates and not asked from the arc, so a wrong
        // centre cannot confirm itself.
        EXPECT_NEAR(std::hypot(b1 - c1, b2 - c2), resolved, 1e-9) << "the begin is off the circle";
        EXPECT_NEAR(std::hypot(e1 - c1, e2 - c2), resolved, 1e-9) << "the end is off the circle";
        EXPECT_EQ(centre.GetValue(axisNormal), normal) << "the centre left the arc's plane";
        // By now the arc is in centre form, so this measures the end against the circle, with a
        // far tighter tolerance than the error tests use.
        EXPECT_EQ(arc.CheckValidity(1e-7), nullptr);
        // The sign of the radius chooses the short or the long way round.
        if (radius > 0)
            EXPECT_LE(arc.GetAngle(), DBL_PI + 1e-9);
        else
            EXPECT_GE(arc.GetAngle(), DBL_PI - 1e-9);
    }
}
} // namespace
