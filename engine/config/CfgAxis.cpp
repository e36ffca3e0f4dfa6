/*
 * Describes one machine axis and derives from its settings the values that motion needs.
 * CalcCuttingRes gives the length, or the degrees, of one step; GetSteps and GetVelocity divide by
 * it, and the ramp is built from those two. Configure works with the resolution as it stands, so
 * it must run again after SetCuttingRes or after a change to size, sign, feedrates or ramp rate.
 */
#include "tarvex/config/CfgAxis.h"

#include "tarvex/common/Numeric.h"

void FCfgAxis::CreateFileItems(int index)
{
    BeginItems("axis", index);
    AddItem("m_bUseAxis", &m_bUseAxis);
    AddItem("m_iActuator", &m_iActuator);
    AddItem("m_dScrewPitch", &m_dScrewPitch);
    AddItem("m_dBacklash", &m_dBacklash);
    AddItem("m_iStepMode", &m_iStepMode);
    AddItem("m_dAxisSize", &m_dAxisSize);
    AddItem("m_iStepsPerRev", &m_iStepsPerRev);
    AddItem("m_dGearRatio", &m_dGearRatio);
    AddItem("m_bSafeInterpolate", &m_bSafeInterpolate);
    AddItem("m_iHomeOrder", &m_iHomeOrder);
    AddItem("m_bHomeAxis", &m_bHomeAxis);
    AddItem("m_iAxisSign", &m_iAxisSign);
    AddItem("m_dHomeSwitchDist", &m_dHomeSwitchDist);
    AddItem("m_dFeedrateHome", &m_dFeedrateHome);
    AddItem("m_dFeedrateMaxRamp", &m_dFeedrateMaxRamp);
    AddItem("m_dFeedrateThresh", &m_dFeedrateThresh);
    AddItem("m_dDirChangeDelaySec", &m_dDirChangeDelaySec);
    AddItem("m_dFeedrateCCtol", &m_dFeedrateCCtol);
    AddItem("m_dRamprate", &m_dRamprate);
    AddItem("m_dHomeTolerance", &m_dHomeTolerance);
    AddItem("m_dCuttingRes", &m_dCuttingRes);
    AddItem("m_iEncoderRes", &m_iEncoderRes);
    AddItem("m_iEncoderDivisor", &m_iEncoderDivisor);
    AddItem("m_bHasEnvLimit", &m_bHasEnvLimit);
    AddItem("m_iAxisLine", &m_iAxisLine, READ_ONLY);
    AddItem("m_iPolarity", &m_iPolarity, READ_ONLY);
    AddItem("m_iRamprateFullStep", &m_iRamprateFullStep, READ_ONLY);
}

double FCfgAxis::CalcCuttingRes(int stepMode, int stepsPerRev, int encoderDivisor, int encoderRes,
                                double gearRatio, double pitch, int actuator,
                                FCfgSignal::DriverType driverType)
{
    const bool stepDrive = driverType == FCfgSignal::DriverStepDirection;
    // A linear axis turns the screw `pitch` times per unit of length; a
    // rotary one turns 360 degrees per revolution.
    const double perRevolution = actuator == FSysEnum::ActuatorLinear ? 1.0 : 360.0;
    const double lengthFactor = actuator == FSysEnum::ActuatorLinear ? pitch : 1.0;
    // An encoder drive counts four edges per encoder line and takes
    // `encoderDivisor` counts for one step.
    const double numerator = stepDrive ? perRevolution : perRevolution * encoderDivisor;
    // Step drive, linear: mode 10, 200 steps per turn, gear ratio 1 and pitch 5 give 1 / (2000 * 1
    // * 5) = 0.0001 per step. Encoder drive with 500 lines, divisor 2 and the same gearing: 2 /
    // (2000 * 1 * 5) = 0.0002. Step drive, rotary, with gear ratio 90: 360 / (2000 * 90) = 0.002
    // degrees.
    const double stepsPerTurn = stepDrive ? static_cast<double>(stepMode) * stepsPerRev : 4.0 * encoderRes;
    const double denominator = stepsPerTurn * gearRatio * lengthFactor;
    if (numerator > DBL_STD_TOLERANCE && denominator > DBL_STD_TOLERANCE)
        return numerator / denominator;
    // A setting of zero, such as no gear ratio, ends here instead of dividing by zero. GetSteps
    // and GetVelocity answer a zero resolution with 0 in turn.
    return 0.0;
}

void FCfgAxis::SetCuttingRes(FCfgSignal::DriverType driverType)
{
    m_dCuttingRes = CalcCuttingRes(m_iStepMode, m_iStepsPerRev, m_iEncoderDivisor, m_iEncoderRes,
                                   m_dGearRatio, m_dScrewPitch, m_iActuator, driverType);
}

void FCfgAxis::Configure()
{
    ConfigureTravelLimits();
    ConfigureRamp();
}

// Step 1: machine zero lies at one end of the travel.
void FCfgAxis::ConfigureTravelLimits()
{
    // With a size of 12, sign 1 gives a travel from 0 to 12, and any other sign gives -12 to 0.
    if (m_iAxisSign == 1)
    {
        m_dTravelMin = 0.0;
        m_dTravelMax = m_dAxisSize;
    }
    else
    {
        m_dTravelMin = -m_dAxisSize;
        m_dTravelMax = 0.0;
    }
}

// Steps 2 to 6: the ramp from the threshold velocity up to the top velocity at
// the configured acceleration. Without an acceleration there is no ramp to
// run, so its time and distance are 0 rather than a division by zero.
void FCfgAxis::ConfigureRamp()
{
    m_iRamprateSteps = GetRamprate();
    m_dVelocityCC = GetVelocity(m_dFeedrateCCtol);
    m_dVelocityMaxRamp = GetVelocity(m_dFeedrateMaxRamp);
    m_dVelocityThresh = GetVelocity(m_dFeedrateThresh);
    // The rate is tested after rounding to whole steps, so a small acceleration that rounds to 0
    // also counts as none.
    if (m_iRamprateSteps == 0)
    {
        m_dRampTime = 0.0;
        m_iRampDistanceSteps = 0;
        return;
    }
    const double rate = m_iRamprateSteps;
    m_dRampTime = (m_dVelocityMaxRamp - m_dVelocityThresh) / rate;
    // Distance under constant acceleration: half the rate times time squared, plus the starting
    // speed times time. From 100 to 500 steps per second at a rate of 1000, the time is 0.4 s and
    // the distance 80 + 40 = 120 steps.
    m_iRampDistanceSteps =
        RoundToInt(rate * m_dRampTime * m_dRampTime / 2.0 + m_dRampTime * m_dVelocityThresh);
}

int FCfgAxis::GetRamprate() const
{
    return GetSteps(m_dRamprate);
}

double FCfgAxis::GetRamprateLengthPerMinuteSquared() const
{
    // The ramp rate is per second squared; a minute squared holds 60 * 60 = 3600 of those.
    return m_dRamprate * 3600.0;
}

bool FCfgAxis::AxisGetsHomed() const
{
    return m_bUseAxis && m_bHomeAxis;
}

bool FCfgAxis::IsWithinTravelLimits(double value) const
{
    return IsInRange(value, m_dTravelMin, m_dTravelMax);
}

double FCfgAxis::GetTravelToLimit(double position, FSysEnum::Polarity polarity) const
{
    // The result is signed. With travel from 0 to 10 and a position of 4, the positive side gives
    // 6 and any other polarity gives -4.
    return (polarity == FSysEnum::PolarityPositive ? m_dTravelMax : m_dTravelMin) - position;
}

double FCfgAxis::GetVelocity(double feedrate) const
{
    if (IsEqual(m_dCuttingRes, 0.0))
        return 0.0;
    // Turns a feedrate per minute into steps per second: 60 at a resolution of 0.001 is 60000
    // steps per minute, or 1000 per second.
    return feedrate / m_dCuttingRes / 60.0;
}

int FCfgAxis::GetSteps(double length) const
{
    if (IsEqual(m_dCuttingRes, 0.0))
        return 0;
    // Rounds to the nearest whole step; 0.5 at a resolution of 0.001 is 500 steps.
    return RoundToInt(length / m_dCuttingRes);
}
