/*
 * Pins the step arithmetic of an axis record to worked numbers. SetCuttingRes stores the
 * resolution that follows from the drive train, and Configure divides by it to derive the ramp
 * figures, so a test that changes the drive train calls them in that order. Until Configure has
 * run, the derived fields hold their construction values. Each test builds its own axis, so no
 * state passes between them.
 */
#include "tarvex/config/CfgAxis.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
// Drive trains and the length (or degrees) each step moves.
struct ResolutionCase
{
    const char* szName;
    int iStepMode, iStepsPerRev, iEncoderDivisor, iEncoderRes;
    double dGearRatio, dPitch;
    int iActuator;
    // One row casts 7 into this enum, a value other than DriverStepDirection that has to take the
    // encoder path.
    FCfgSignal::DriverType eDriver;
    double dExpected;
};

// A linear step is 1 / (mode * steps per rev * pitch): 1 / (2 * 200 * 10) = 0.00025. Rotary rows
// spread 360 degrees over the geared turn instead: 360 / (400 * 90) = 0.01. Encoder rows count 4 *
// 1000 / 5 = 800 per turn in place of 400, which halves both results.
const ResolutionCase RESOLUTION_CASES[] = {
    {"default_linear_axis", 2, 200, 5, 1000, 1.0, 10.0, 0, FCfgSignal::DriverStepDirection, 0.00025},
    {"rotary_with_gear_90", 2, 200, 5, 1000, 90.0, 10.0, 1, FCfgSignal::DriverStepDirection, 0.01},
    {"rotary_ignores_the_pitch", 2, 200, 5, 1000, 90.0, 0.0, 1, FCfgSignal::DriverStepDirection, 0.01},
    {"gear_ratio_0_gives_0", 2, 200, 5, 1000, 0.0, 10.0, 1, FCfgSignal::DriverStepDirection, 0.0},
    {"linear_pitch_0_gives_0", 2, 200, 5, 1000, 1.0, 0.0, 0, FCfgSignal::DriverStepDirection, 0.0},
    {"linear_encoder_drive", 2, 200, 5, 1000, 1.0, 10.0, 0, FCfgSignal::DriverEncoder, 0.000125},
    {"rotary_encoder_drive", 2, 200, 5, 1000, 90.0, 10.0, 1, FCfgSignal::DriverEncoder, 0.005},
    {"any_nonzero_driver_is_an_encoder", 2, 200, 5, 1000, 1.0, 10.0, 0,
     static_cast<FCfgSignal::DriverType>(7), 0.000125},
    {"encoder_divisor_0_gives_0", 2, 200, 0, 1000, 1.0, 10.0, 0, FCfgSignal::DriverEncoder, 0.0},
    {"microstepping_8_on_a_5_pitch_screw", 8, 200, 5, 1000, 1.0, 5.0, 0, FCfgSignal::DriverStepDirection,
     0.000125},
};

class CuttingResolution : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(CuttingResolution, FollowsTheDriveTrain)
{
    const ResolutionCase& c = GetParam();
    EXPECT_NEAR(FCfgAxis::CalcCuttingRes(c.iStepMode, c.iStepsPerRev, c.iEncoderDivisor, c.iEncoderRes,
                                         c.dGearRatio, c.dPitch, c.iActuator, c.eDriver),
                c.dExpected, 1e-15);

    FCfgAxis axis;
    axis.m_iStepMode = c.iStepMode;
    axis.m_iStepsPerRev = c.iStepsPerRev;
    axis.m_iEncoderDivisor = c.iEncoderDivisor;
    axis.m_iEncoderRes = c.iEncoderRes;
    axis.m_dGearRatio = c.dGearRatio;
    axis.m_dScrewPitch = c.dPitch;
    axis.m_iActuator = c.iActuator;
    // 123 matches no expected result, so a call that left the field alone would fail, even in the
    // rows that expect 0.
    axis.m_dCuttingRes = 123.0;
    axis.SetCuttingRes(c.eDriver);
    EXPECT_NEAR(axis.m_dCuttingRes, c.dExpected, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(DriveTrains, CuttingResolution, ::testing::ValuesIn(RESOLUTION_CASES), CaseName());

// Steps per second are feedrate / 60 / resolution, so 13333.33 stands for 200 per minute at
// 0.00025. The ramp starts at the threshold speed, not at rest: (13333.33 - 666.67) / 4000 =
// 3.1667 s, and the distance is the mean speed of 7000 times that, 22166.7, rounded to 22167.
TEST(CfgAxis, ConfigureDerivesTheRampOfADefaultAxis)
{
    FCfgAxis axis;
    axis.Configure();
    EXPECT_EQ(axis.m_dTravelMin, 0.0);
    EXPECT_EQ(axis.m_dTravelMax, 30.0);
    EXPECT_EQ(axis.m_iRamprateSteps, 4000);
    EXPECT_NEAR(axis.m_dVelocityMaxRamp, 13333.33, 0.005);
    EXPECT_NEAR(axis.m_dVelocityThresh, 666.67, 0.005);
    EXPECT_NEAR(axis.m_dVelocityCC, 666.67, 0.005);
    EXPECT_NEAR(axis.m_dRampTime, 3.1667, 0.00005);
    EXPECT_EQ(axis.m_iRampDistanceSteps, 22167);
}

TEST(CfgAxis, ConfigureFollowsChangedKeys)
{
    FCfgAxis axis;
    axis.m_dRamprate = 2.0;
    axis.m_dFeedrateMaxRamp = 60.0;
    axis.m_dFeedrateThresh = 0.0;
    axis.m_dFeedrateCCtol = 30.0;
    // Configure takes the resolution as it finds it and does not derive it again from the drive
    // train, so 2.0 / 0.001 gives 2000 steps.
    axis.m_dCuttingRes = 0.001;
    axis.Configure();
    EXPECT_EQ(axis.m_iRamprateSteps, 2000);
    EXPECT_DOUBLE_EQ(axis.m_dVelocityMaxRamp, 1000.0);
    EXPECT_DOUBLE_EQ(axis.m_dVelocityThresh, 0.0);
    EXPECT_DOUBLE_EQ(axis.m_dVelocityCC, 500.0);
    EXPECT_DOUBLE_EQ(axis.m_dRampTime, 0.5);
    EXPECT_EQ(axis.m_iRampDistanceSteps, 250); // 2000 * 0.25 / 2
}

// Without an acceleration there is no ramp: its time and distance are 0, not
// the result of a division by zero.
TEST(CfgAxis, ZeroRamprateGivesNoRamp)
{
    FCfgAxis axis;
    axis.m_dRamprate = 0.0;
    axis.Configure();
    EXPECT_EQ(axis.m_iRamprateSteps, 0);
    EXPECT_EQ(axis.m_dRampTime, 0.0);
    EXPECT_EQ(axis.m_iRampDistanceSteps, 0);
    EXPECT_NEAR(axis.m_dVelocityMaxRamp, 13333.33, 0.005) << "the velocities do not depend on the ramp rate";
}

// A drive train without a ratio has resolution 0; its step figures are 0
// instead of infinite.
TEST(CfgAxis, ZeroResolutionGivesNoStepFigures)
{
    FCfgAxis axis;
    axis.m_dGearRatio = 0.0;
    // Has to come before Configure, because the gear ratio reaches the step figures only through
    // the resolution stored here.
    axis.SetCuttingRes(FCfgSignal::DriverStepDirection);
    axis.Configure();
    EXPECT_EQ(axis.GetRamprate(), 0);
    EXPECT_EQ(axis.GetSteps(1.0), 0);
    EXPECT_EQ(axis.m_dVelocityMaxRamp, 0.0);
    EXPECT_EQ(axis.m_dVelocityThresh, 0.0);
    EXPECT_EQ(axis.m_dRampTime, 0.0);
    EXPECT_EQ(axis.m_iRampDistanceSteps, 0);
}

// With sign 0 the travel runs from minus the size up to 0. Distances to a limit are signed: from
// -5 it is 0 + 5 = 5 upward and -12 + 5 = -7 downward.
TEST(CfgAxis, TravelOfAnAxisWhoseZeroLiesAtTheTop)
{
    FCfgAxis axis;
    axis.m_iAxisSign = 0;
    axis.m_dAxisSize = 12.0;
    axis.Configure();
    EXPECT_EQ(axis.m_dTravelMin, -12.0);
    EXPECT_EQ(axis.m_dTravelMax, 0.0);
    EXPECT_DOUBLE_EQ(axis.GetTravelToLimit(-5.0, FSysEnum::PolarityPositive), 5.0);
    EXPECT_DOUBLE_EQ(axis.GetTravelToLimit(-5.0, FSysEnum::PolarityNegative), -7.0);
    EXPECT_DOUBLE_EQ(axis.GetTravelToLimit(-5.0, FSysEnum::PolarityNone), -7.0)
        << "only polarity 1 looks toward the upper limit";
}

struct TravelCase
{
    const char* szName;
    double dValue;
    bool bWithin;
};

// The rows bracket the tolerance between 0.5e-7 and 2e-7 at both ends and avoid its exact value,
// where rounding could decide.
const TravelCase TRAVEL_CASES[] = {
    {"lower_limit", 0.0, true},
    {"just_below_lower_within_tolerance", -0.5e-7, true},
    {"below_lower_beyond_tolerance", -2e-7, false},
    {"middle", 15.0, true},
    {"upper_limit", 30.0, true},
    {"just_above_upper_within_tolerance", 30.0 + 0.5e-7, true},
    {"above_upper_beyond_tolerance", 30.0 + 2e-7, false},
};

class TravelLimits : public ::testing::TestWithParam<TravelCase>
{
};

TEST_P(TravelLimits, AreWidenedByTheStandardTolerance)
{
    FCfgAxis axis;
    // Without this call the limits would still be -1 and 1, and the middle value 15 would fall
    // outside.
    axis.Configure();
    EXPECT_EQ(axis.IsWithinTravelLimits(GetParam().dValue), GetParam().bWithin);
}

INSTANTIATE_TEST_SUITE_P(DefaultAxis, TravelLimits, ::testing::ValuesIn(TRAVEL_CASES), CaseName());

TEST(CfgAxis, AccelerationAndHomingAccessors)
{
    FCfgAxis axis;
    // No Configure is needed here: the accessor works from the ramp rate and resolution, while
    // m_iRamprateSteps would still be 1.
    EXPECT_EQ(axis.GetRamprate(), 4000);
    EXPECT_DOUBLE_EQ(axis.GetRamprateLengthPerMinuteSquared(), 3600.0);
    axis.m_dRamprate = 0.00037;
    EXPECT_EQ(axis.GetRamprate(), 1) << "1.48 steps round to 1";
    EXPECT_TRUE(axis.AxisGetsHomed());
    axis.m_bHomeAxis = false;
    EXPECT_FALSE(axis.AxisGetsHomed());
    axis.m_bHomeAxis = true;
    axis.m_bUseAxis = false;
    EXPECT_FALSE(axis.AxisGetsHomed()) << "an axis the machine does not have is never homed";
}

// These are starting values, not results: a default axis travels from 0 to 30 only after
// Configure.
TEST(CfgAxis, ConstructionValuesOfTheDerivedFields)
{
    const FCfgAxis axis;
    EXPECT_EQ(axis.m_iRamprateSteps, 1);
    EXPECT_EQ(axis.m_dTravelMin, -1.0);
    EXPECT_EQ(axis.m_dTravelMax, 1.0);
    EXPECT_EQ(axis.m_dVelocityCC, 1.0);
    EXPECT_EQ(axis.m_dVelocityMaxRamp, 1.0);
    EXPECT_EQ(axis.m_dVelocityThresh, 1.0);
    EXPECT_EQ(axis.m_dRampTime, 1.0);
    EXPECT_EQ(axis.m_iRampDistanceSteps, 1);
}
} // namespace
