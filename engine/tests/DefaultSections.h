/*
 * Expected file text kept as plain data, one vector of strings to a record section and one whole
 * "key=value" line to an element. Both the order of the elements and the exact spelling of each
 * value are part of the expectation, so an entry is changed only together with the default it
 * mirrors. The prefix of a key goes with the form of its value: m_d values carry twelve decimals,
 * m_b values are 0 or 1, and m_i values are bare integers with a minus sign where needed.
 */
#pragma once

#include <string>
#include <vector>

// The sections that fresh records write: the stored keys in their file order
// with the default values' text. Transcribed from the settings catalogue, not
// from the records, so that a key out of order, a wrong default or a
// read-only key that slips into a file shows up.
// One line per key, as in the catalogue.
// clang-format off
namespace DefaultSections
{
// An array field takes one line for each element, with the index after a dot, as
// m_adDebounceDistance.0 and .1 show. An empty string still has its line, with nothing after the
// equals sign, as m_strTcodeMacro shows.
inline const std::vector<std::string> MAIN = {
    "m_iMachineToolType=0",
    "m_dBufferSec=0.300000000000",
    "m_dBufferSecJog=0.300000000000",
    "m_iUnitsSetup=0",
    "m_dViewportUpdatePeriodSec=0.010000000000",
    "m_dCoordUpdatePeriodSec=0.500000000000",
    "m_iSamNumber=4",
    "m_bBacklashOn=0",
    "m_bHomeDialogG27=1",
    "m_iHomeAttempts=1",
    "m_dFeedrateMaxArc=100.000000000000",
    "m_iMcodeNumberFeedrate=-9999",
    "m_iMcodeNumberNonFeedrate=-9999",
    "m_strTcodeMacro=",
    "m_iAutoMcodeExecMode=0",
    "m_iMcodeNumberStart=-9999",
    "m_iMcodeNumberStop=-9999",
    "m_iMcodeNumberOnError=-9999",
    "m_iGeomLookaheadCnt=9999",
    "m_dGeomTolerance=0.001000000000",
    "m_iDebounceFactor=12",
    "m_iDebounceTimeCode=12",
    "m_adDebounceDistance.0=0.001500000000",
    "m_adDebounceDistance.1=0.150000000000",
    "m_bUseRotaryFeedrate=1",
    "m_dRotaryCtrToProgZeroZ=0.000000000000",
    "m_bGeomDetectClosedShapes=1",
    "m_bGeomDetectGouges=1",
    "m_dStartContinuousDelaySec=0.250000000000",
    "m_bIoExpansionBoard=0",
    "m_dSpindleVoltageMin=0.000000000000",
    "m_dSpindleVoltageMax=1.000000000000",
    "m_dSpindleRpmMinVoltage=0.000000000000",
    "m_dSpindleRpmMaxVoltage=1.000000000000",
    "m_bPreprocess=1",
    "m_iControllerType=0",
    "m_iSgType=1",
    "m_iPulsarChip=1",
    "m_iQuasarRev=2",
    "m_iMcodeNumberOnStartMotion=-9999",
    "m_iMcodeNumberOnStopMotion=-9999",
    "m_dFastHomeOffsetFactor=2.000000000000",
    "m_dArcRadiusTolerance=0.100000000000",
    "m_bEnableSignalPowerup=0",
    "m_iMcodeNumberIdleInterlock=-9999",
    "m_dIdleDebounceSec=0.250000000000",
    "m_bUseAdvancedViewports=1",
};

// Text values stand bare, without quotes, as in m_strDriverModel=custom.
inline const std::vector<std::string> SIGNAL = {
    "m_iStepSignal=0",
    "m_bDynamicEnable=0",
    "m_iEnableSignal=0",
    "m_iStepPulseWidthUsec=10",
    "m_iStepPulseActiveEdge=0",
    "m_iDirStepSetupUsec=1",
    "m_iStepDirLagMinUsec=1",
    "m_iTimeBetweenStepsMinUsec=1",
    "m_strDriverModel=custom",
    "m_iDriverType=0",
};

inline const std::vector<std::string> COMM = {
    "m_iComPort=1",
    "m_iBaudrate=2",
    "m_bHiSpeedUsb=1",
};

// The decimals matter in a comparison of text: 0.002 has to read 0.002000000000 here.
inline const std::vector<std::string> THREADING = {
    "m_dDepthMin=0.002000000000",
    "m_dDepthFinalPass=0.002000000000",
    "m_iSpringPasses=1",
    "m_iSpindlePulsesPerRev=6",
    "m_bUseIndexPulse=0",
};

// The m_dCuttingRes default fits its neighbours: 1 / (200 steps * 2 * 10 pitch * 1 gear ratio) =
// 0.00025. A change to one of those defaults therefore puts this one in question too.
inline const std::vector<std::string> AXIS = {
    "m_bUseAxis=1",
    "m_iActuator=0",
    "m_dScrewPitch=10.000000000000",
    "m_dBacklash=0.000000000000",
    "m_iStepMode=2",
    "m_dAxisSize=30.000000000000",
    "m_iStepsPerRev=200",
    "m_dGearRatio=1.000000000000",
    "m_bSafeInterpolate=0",
    "m_iHomeOrder=0",
    "m_bHomeAxis=1",
    "m_iAxisSign=1",
    "m_dHomeSwitchDist=0.100000000000",
    "m_dFeedrateHome=5.000000000000",
    "m_dFeedrateMaxRamp=200.000000000000",
    "m_dFeedrateThresh=10.000000000000",
    "m_dDirChangeDelaySec=0.010000000000",
    "m_dFeedrateCCtol=10.000000000000",
    "m_dRamprate=1.000000000000",
    "m_dHomeTolerance=0.000000000000",
    "m_dCuttingRes=0.000250000000",
    "m_iEncoderRes=1000",
    "m_iEncoderDivisor=5",
    "m_bHasEnvLimit=1",
};

// Shares no key with AXIS, so a line found in the wrong one of the two sections can be told apart
// by its key alone.
inline const std::vector<std::string> AXIS_SERVO = {
    "m_iModuleNumber=0",
    "m_iKp=100",
    "m_iKd=1000",
    "m_iKi=40",
    "m_iIl=50",
    "m_iOl=255",
    "m_iCl=0",
    "m_iEl=4000",
    "m_iSr=1",
    "m_iDc=0",
    "m_dScale=40000.000000000000",
};

inline const std::vector<std::string> DIRECT_SERVO = {
    "m_iFrequency=60",
    "m_iBufferPoints=80",
    "m_dAccel=5.000000000000",
    "m_dDecel=2.000000000000",
    "m_dAngleTolerance=10.000000000000",
    "m_bLimitSwitchNO=1",
};

// Axis indexes count from 0, so -1 leaves a fresh motor line assigned to no axis.
inline const std::vector<std::string> MOTOR_LINE = {
    "m_iAxis=-1",
    "m_iPolarity=1",
};
} // namespace DefaultSections
// clang-format on
