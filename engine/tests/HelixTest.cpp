#include "tarvex/generator/Helix.h"
#include "CycleTestSupport.h"
#include "tarvex/commands/CmdArc.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A helix about the origin of its plane, from angle 0 on the plane's first
// axis to `endAngle` (radians; a full turn ends exactly on the begin),
// climbing `climb` along the normal axis.
FCmdArc MakeHelix(FEnum::Plane plane, double radius, double endAngle, FEnum::Rotation rotation, double climb)
{
    int first = 0;
    int second = 0;
    int normal = 0;
    PlaneAxes(plane, first, second, normal);
    FPosition begin;
    begin.SetValue(first, radius);
    FPosSparse end;
    bool fullTurn = IsEqual(std::abs(endAngle), DBL_TWO_PI);
    end.SetValue(first, fullTurn ? radius : radius * std::cos(endAngle));
    end.SetValue(second, fullTurn ? 0.0 : radius * std::sin(endAngle));
    end.SetValue(normal, climb);
    FCmdArc arc;
    arc.SetPlane(plane);
    arc.SetRotation(rotation);
    arc.SetBegin(begin);
    arc.SetEnd(end);
    FOffset toCentre;
    toCentre.SetValue(first, -radius);
    arc.SetCtr(toCentre);
    return arc;
}

struct HelixTraceCase
{
    const char* szName;
    FEnum::Plane iPlane;
    double dEndAngle;
    FEnum::Rotation iRotation;
    bool bAbsolute;
    const char* szExpected;
};

// Radius 1 with chord error 0.3, lowered to 0.25: chords of at most
// 2 acos(0.75) = 1.4455 rad, so a quarter turn takes two chords of 45 degrees.
const HelixTraceCase HELIX_TRACE_CASES[] = {
    {"xy counter-clockwise absolute", FEnum::PlaneXY, DBL_PI / 2, FEnum::RotationCounterClockwise, true,
     "move mode 1\nline X0.707107 Y0.707107 Z-0.5\nline X0 Y1 Z-1\n"},
    {"xy counter-clockwise relative", FEnum::PlaneXY, DBL_PI / 2, FEnum::RotationCounterClockwise, false,
     "move mode 1\nline X-0.292893 Y0.707107 Z-0.5\nline X-0.707107 Y0.292893 Z-0.5\n"},
    {"xy clockwise absolute", FEnum::PlaneXY, -DBL_PI / 2, FEnum::RotationClockwise, true,
     "move mode 1\nline X0.707107 Y-0.707107 Z-0.5\nline X0 Y-1 Z-1\n"},
    // ZX: Z first, X second, climbing in Y.
    {"zx counter-clockwise absolute", FEnum::PlaneZX, DBL_PI / 2, FEnum::RotationCounterClockwise, true,
     "move mode 1\nline X0.707107 Y-0.5 Z0.707107\nline X1 Y-1 Z0\n"},
    // YZ: Y first, Z second, climbing in X.
    {"yz counter-clockwise relative", FEnum::PlaneYZ, DBL_PI / 2, FEnum::RotationCounterClockwise, false,
     "move mode 1\nline X-0.5 Y-0.292893 Z0.707107\nline X-0.5 Y-0.707107 Z0.292893\n"},
};

class HelixTraceTest : public ::testing::TestWithParam<HelixTraceCase>
{
};

TEST_P(HelixTraceTest, ChordEndsAsWorkedByHand)
{
    const HelixTraceCase& c = GetParam();
    FCmdArc arc = MakeHelix(c.iPlane, 1.0, c.dEndAngle, c.iRotation, -1.0);
    auto set = FHelix::GetHelixCommands(arc, arc.GetBegin(), c.bAbsolute, 0.3);
    EXPECT_EQ(CommandTrace::Commands(*set), c.szExpected);
    for (const FCommand* command : *set)
        if (command->GetID() == FCommand::ID_LINE)
        {
            EXPECT_FALSE(command->GetScale());
            EXPECT_FALSE(command->GetApplyLocalOffset());
        }
}

INSTANTIATE_TEST_SUITE_P(Planes, HelixTraceTest, ::testing::ValuesIn(HELIX_TRACE_CASES), CaseName());

// The largest distance between the chords and the helix, over points of the
// helix sampled along each chord's stretch of it.
double LargestChordDistance(const std::vector<FPosition>& points, double radius, double sweep, double climb)
{
    constexpr int SAMPLES = 64;
    int chords = static_cast<int>(points.size()) - 1;
    double largest = 0.0;
    for (int k = 0; k < chords; ++k)
    {
        const FPosition& a = points[k];
        const FPosition& b = points[k + 1];
        double ab[3];
        double length2 = 0.0;
        for (int axis = 0; axis < 3; ++axis)
        {
            ab[axis] = b.GetValue(axis) - a.GetValue(axis);
            length2 += ab[axis] * ab[axis];
        }
        for (int s = 0; s <= SAMPLES; ++s)
        {
            double t = (k + static_cast<double>(s) / SAMPLES) / chords;
            double p[3] = {radius * std::cos(t * sweep), radius * std::sin(t * sweep), t * climb};
            double along = 0.0;
            for (int axis = 0; axis < 3; ++axis)
                along += (p[axis] - a.GetValue(axis)) * ab[axis];
            along = Max(0.0, Min(1.0, along / length2));
            double distance2 = 0.0;
            for (int axis = 0; axis < 3; ++axis)
            {
                double d = p[axis] - a.GetValue(axis) - along * ab[axis];
                distance2 += d * d;
            }
            largest = Max(largest, std::sqrt(distance2));
        }
    }
    return largest;
}

struct ChordCase
{
    const char* szName;
    double dRadius;
    double dChordError;
    double dSweep;
    int iChords;
    // The error the chords keep to (the chord error, or a quarter radius).
    double dLimit;
};

const ChordCase CHORD_CASES[] = {
    // 2 acos(0.999) = 0.0894 rad per chord.
    {"radius 1 half turn", 1.0, 0.001, DBL_PI, 36, 0.001},
    {"radius 1 full turn", 1.0, 0.001, DBL_TWO_PI, 71, 0.001},
    // 2 acos(0.9999) = 0.02828 rad per chord.
    {"radius 10 quarter turn", 10.0, 0.001, DBL_PI / 2, 56, 0.001},
    // The chord error is lowered to 0.0005: 2 acos(0.75) = 1.4455 rad.
    {"radius 0.002 half turn", 0.002, 0.001, DBL_PI, 3, 0.0005},
    // 2 acos(0.99) = 0.2838 rad.
    {"coarse chord error", 1.0, 0.01, DBL_PI, 12, 0.01},
    {"full turn clockwise", 0.5, 0.0005, -DBL_TWO_PI, 71, 0.0005},
};

class HelixChordTest : public ::testing::TestWithParam<ChordCase>
{
};

// As few chords as keep the distance to the helix within the chord error.
TEST_P(HelixChordTest, ChordsStayWithinTheChordError)
{
    const ChordCase& c = GetParam();
    EXPECT_EQ(FHelix::ChordCount(c.dRadius, c.dSweep, c.dChordError), c.iChords);

    double climb = -0.3;
    FCmdArc arc = MakeHelix(FEnum::PlaneXY, c.dRadius, c.dSweep,
                            c.dSweep < 0 ? FEnum::RotationClockwise : FEnum::RotationCounterClockwise, climb);
    auto set = FHelix::GetHelixCommands(arc, arc.GetBegin(), true, c.dChordError);
    std::vector<FPosition> points{arc.GetBegin()};
    for (const FCommand* command : *set)
        if (command->GetID() == FCommand::ID_LINE)
            points.push_back(FPosition(static_cast<const FCmdLine*>(command)->GetEnd()));
    ASSERT_EQ(static_cast<int>(points.size()) - 1, c.iChords);
    double largest = LargestChordDistance(points, c.dRadius, c.dSweep, climb);
    EXPECT_LE(largest, c.dLimit * (1.0 + 1e-9));
    // One chord fewer would leave the error.
    int fewer = static_cast<int>(points.size()) - 2;
    if (fewer > 0)
    {
        EXPECT_GT(c.dRadius * (1.0 - std::cos(std::abs(c.dSweep) / fewer / 2.0)), c.dLimit);
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, HelixChordTest, ::testing::ValuesIn(CHORD_CASES), CaseName());

// Relative increments add up to the arc's end seen from the current position.
TEST(HelixRelative, IncrementsSumToTheMove)
{
    FCmdArc arc = MakeHelix(FEnum::PlaneXY, 2.0, 2.5, FEnum::RotationCounterClockwise, 0.75);
    auto set = FHelix::GetHelixCommands(arc, arc.GetBegin(), false, 0.001);
    double sum[3] = {0.0, 0.0, 0.0};
    int lines = 0;
    for (const FCommand* command : *set)
        if (command->GetID() == FCommand::ID_LINE)
        {
            const FPosSparse& end = static_cast<const FCmdLine*>(command)->GetEnd();
            EXPECT_FALSE(end.IsSpecified(FEnum::AxisA));
            for (int axis = 0; axis < 3; ++axis)
                sum[axis] += end.GetValue(axis);
            ++lines;
        }
    EXPECT_EQ(lines, FHelix::ChordCount(2.0, 2.5, 0.001));
    EXPECT_NEAR(sum[0], 2.0 * std::cos(2.5) - 2.0, 1e-9);
    EXPECT_NEAR(sum[1], 2.0 * std::sin(2.5), 1e-9);
    EXPECT_NEAR(sum[2], 0.75, 1e-9);
}

// A chord error that allows no chord would need endless lines; the setup
// and the arc's own checks keep both from a load.
TEST(HelixChordCount, AnImpossibleChordErrorIsAnInternalError)
{
    EXPECT_EQ(ThrownMessageId([] { FHelix::ChordCount(1.0, DBL_PI, 0.0); }), FMessageId::UNKNOWN_ERROR);
    EXPECT_EQ(ThrownMessageId([] { FHelix::ChordCount(0.0, DBL_PI, 0.001); }), FMessageId::UNKNOWN_ERROR);
}

const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Numbers a program can reach whose chord count no int holds, or that is no
// number at all: each stays above the limit on the moves of one line.
struct HostileHelixCase
{
    const char* szName;
    double dRadius;
    double dChordError;
    double dEndAngle;
};

const HostileHelixCase HOSTILE_HELIX_CASES[] = {
    {"a chord error below the radius's rounding", 1000.0, 1e-20, DBL_PI},
    {"a radius of 1e12", 1e12, 0.001, DBL_PI},
    {"a quarter turn of a huge radius", 1e10, 0.001, DBL_PI / 2},
    {"an end that is not a number", 1.0, 0.001, NOT_A_NUMBER},
};

class HostileHelixTest : public ::testing::TestWithParam<HostileHelixCase>
{
};

TEST_P(HostileHelixTest, CountsMoreChordsThanTheLimit)
{
    const HostileHelixCase& c = GetParam();
    FCmdArc arc = MakeHelix(FEnum::PlaneXY, c.dRadius, c.dEndAngle, FEnum::RotationCounterClockwise, -1.0);
    arc.SetCenterPoint();
    double sweep = SignedArcSweep(arc.GetBegin(), arc.GetEnd(), arc.GetCenterPoint(), FEnum::AxisX,
                                  FEnum::AxisY, arc.GetRotation());
    EXPECT_FALSE(FHelix::ChordCount(c.dRadius, sweep, c.dChordError) <= FExpansionLimit::INT_MAX_MOVES);
}

TEST_P(HostileHelixTest, IsRefusedBeforeAnyChordIsMade)
{
    const HostileHelixCase& c = GetParam();
    EXPECT_EXIT(RefuseWithCappedMemory(
                    [&]
                    {
                        FCmdArc arc = MakeHelix(FEnum::PlaneXY, c.dRadius, c.dEndAngle,
                                                FEnum::RotationCounterClockwise, -1.0);
                        arc.SetLineNumber(7);
                        arc.SetMacroLineNumber(3);
                        FHelix::GetHelixCommands(arc, arc.GetBegin(), true, c.dChordError);
                    }),
                ::testing::ExitedWithCode(0),
                "ERR_PROGRAM/2 line 7.3: the line would expand into more than 1000000 moves");
}

INSTANTIATE_TEST_SUITE_P(Numbers, HostileHelixTest, ::testing::ValuesIn(HOSTILE_HELIX_CASES), CaseName());

// Radius 1 and chord error 0.001: a half turn is 36 chords.
TEST(HelixLimit, AHelixOfTheLimitIsMadeAndOneMoreChordIsRefused)
{
    FCmdArc arc = MakeHelix(FEnum::PlaneXY, 1.0, DBL_PI, FEnum::RotationCounterClockwise, -1.0);
    arc.SetLineNumber(7);
    arc.SetMacroLineNumber(3);
    for (int limit : {37, 36})
        EXPECT_EQ(CycleLineCount(*FHelix::GetHelixCommands(arc, arc.GetBegin(), true, 0.001, limit)), 36)
            << "limit " << limit;
    EXPECT_EQ(Refusal([&] { FHelix::GetHelixCommands(arc, arc.GetBegin(), true, 0.001, 35); }),
              "ERR_PROGRAM/2 line 7.3: the line would expand into more than 35 moves");
}
} // namespace
