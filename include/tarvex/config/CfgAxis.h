#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/config/CfgSignal.h"
#include "tarvex/config/Configuration.h"

// One axis of the machine (sections axis0 .. axis3, in FEnum::Axis order):
// its drive train, travel, homing, feedrates and ramp.
//
// Besides its keys the record holds values derived from them (travel limits,
// ramp figures in steps); they are never stored and hold their construction
// values until Configure computes them. Lengths are in the setup's unit, or
// degrees for a rotary axis; velocities are in steps per second.
class FCfgAxis : public FConfiguration
{
public:
    // The values a host applies when it turns an axis into a rotary one; the
    // engine itself never applies them.
    static constexpr double DBL_DEFAULT_ROTARY_SCREWPITCH = 1.0;
    static constexpr double DBL_DEFAULT_ROTARY_GEARRATIO = 72.0;
    static constexpr double DBL_DEFAULT_ROTARY_FEEDRATETHRESH = 360.0;
    static constexpr double DBL_DEFAULT_ROTARY_FEEDRATEMAXRAMP = 1440.0;
    static constexpr double DBL_DEFAULT_ROTARY_FEEDRATECCTOL = 360.0;
    static constexpr double DBL_DEFAULT_ROTARY_HOMESWITCHDIST = 2.0;
    static constexpr double DBL_DEFAULT_ROTARY_FEEDRATEHOME = 360.0;
    static constexpr double DBL_DEFAULT_ROTARY_HOMETOLERANCE = 0.0;
    static constexpr double DBL_DEFAULT_ROTARY_AXISSIZE = 360.0;
    static constexpr double DBL_DEFAULT_ROTARY_RAMPRATE = 125.0;

    FCfgAxis() = default;
    void CreateFileItems(int index) override;

    // Length (or degrees) per step of a drive train; 0 when either side of
    // the quotient is not above 1e-7 (a gear ratio of 0, say).
    static double CalcCuttingRes(int stepMode, int stepsPerRev, int encoderDivisor, int encoderRes,
                                 double gearRatio, double pitch, int actuator,
                                 FCfgSignal::DriverType driverType);
    // m_dCuttingRes from this axis's drive train.
    void SetCuttingRes(FCfgSignal::DriverType driverType);

    // Computes the derived values from the keys.
    void Configure();

    // The acceleration in steps per second squared.
    int GetRamprate() const;
    double GetRamprateLengthPerMinuteSquared() const;
    bool AxisGetsHomed() const;
    // Within the derived travel limits, each widened by 1e-7.
    bool IsWithinTravelLimits(double value) const;
    // The signed distance from `position` to the limit toward `polarity`
    // (the upper limit for 1, the lower one for any other value).
    double GetTravelToLimit(double position, FSysEnum::Polarity polarity) const;

    // Steps per second of a feedrate (length per minute), and whole steps of
    // a length, at this axis's resolution. Both are 0 while the resolution is
    // 0 (within 1e-7), which a drive train without a ratio yields: an
    // infinite step rate would poison every figure computed from it.
    double GetVelocity(double feedrate) const;
    int GetSteps(double length) const;

    bool m_bUseAxis = true;
    int m_iActuator = FSysEnum::ActuatorLinear;
    double m_dScrewPitch = 10.0; // screw turns per unit of length
    double m_dBacklash = 0.0;
    int m_iStepMode = 2; // steps per full motor step
    double m_dAxisSize = 30.0;
    int m_iStepsPerRev = 200;
    double m_dGearRatio = 1.0; // motor turns per screw (or rotary) turn
    bool m_bSafeInterpolate = false;
    int m_iHomeOrder = 0;
    bool m_bHomeAxis = true;
    // 1: travel runs from 0 up to m_dAxisSize; other values: from -m_dAxisSize up to 0.
    int m_iAxisSign = 1;
    double m_dHomeSwitchDist = 0.1;
    double m_dFeedrateHome = 5.0;
    double m_dFeedrateMaxRamp = 200.0;
    double m_dFeedrateThresh = 10.0; // may start or stop without a ramp
    double m_dDirChangeDelaySec = 0.01;
    double m_dFeedrateCCtol = 10.0;
    double m_dRamprate = 1.0; // length per second squared
    int m_iRamprateSteps = 1; // derived: GetRamprate()
    double m_dCuttingRes = 0.00025;
    double m_dTravelMin = -1.0; // derived
    double m_dTravelMax = 1.0;  // derived
    double m_dHomeTolerance = 0.0;
    int m_iEncoderRes = 1000;
    int m_iEncoderDivisor = 5;
    bool m_bHasEnvLimit = true;
    // Derived ramp figures: the compensation velocity, the ramp's top and
    // threshold velocities (steps per second), the ramp time (seconds) and
    // the ramp distance (steps).
    double m_dVelocityCC = 1.0;
    double m_dVelocityMaxRamp = 1.0;
    double m_dVelocityThresh = 1.0;
    double m_dRampTime = 1.0;
    int m_iRampDistanceSteps = 1;
    // Keys of older files, read and never written.
    int m_iPolarity = 1;
    int m_iAxisLine = 0;
    int m_iRamprateFullStep = 5000;

private:
    void ConfigureTravelLimits();
    void ConfigureRamp();
};
