#include "tarvex/config/CfgMain.h"

#include "tarvex/common/Numeric.h"

void FCfgMain::CreateFileItems(int index)
{
    BeginItems("main", index);
    AddItem("m_iMachineToolType", &m_iMachineToolType);
    AddItem("m_dBufferSec", &m_dBufferSec);
    AddItem("m_dBufferSecJog", &m_dBufferSecJog);
    AddItem("m_iUnitsSetup", &m_iUnitsSetup);
    AddItem("m_dViewportUpdatePeriodSec", &m_dViewportUpdatePeriodSec);
    AddItem("m_dCoordUpdatePeriodSec", &m_dCoordUpdatePeriodSec);
    AddItem("m_iSamNumber", &m_iSamNumber);
    AddItem("m_bBacklashOn", &m_bBacklashOn);
    AddItem("m_bHomeDialogG27", &m_bHomeDialogG27);
    AddItem("m_iHomeAttempts", &m_iHomeAttempts);
    AddItem("m_dFeedrateMaxArc", &m_dFeedrateMaxArc);
    AddItem("m_iMcodeNumberFeedrate", &m_iMcodeNumberFeedrate);
    AddItem("m_iMcodeNumberNonFeedrate", &m_iMcodeNumberNonFeedrate);
    AddItem("m_strTcodeMacro", &m_strTcodeMacro);
    AddItem("m_iAutoMcodeExecMode", &m_iAutoMcodeExecMode);
    AddItem("m_iMcodeNumberStart", &m_iMcodeNumberStart);
    AddItem("m_iMcodeNumberStop", &m_iMcodeNumberStop);
    AddItem("m_iMcodeNumberOnError", &m_iMcodeNumberOnError);
    AddItem("m_iGeomLookaheadCnt", &m_iGeomLookaheadCnt);
    AddItem("m_dGeomTolerance", &m_dGeomTolerance);
    AddItem("m_iDebounceFactor", &m_iDebounceFactor);
    AddItem("m_iDebounceTimeCode", &m_iDebounceTimeCode);
    AddArrayItems("m_adDebounceDistance", m_adDebounceDistance, 2);
    AddItem("m_bUseRotaryFeedrate", &m_bUseRotaryFeedrate);
    AddItem("m_dRotaryCtrToProgZeroZ", &m_dRotaryCtrToProgZeroZ);
    AddItem("m_bGeomDetectClosedShapes", &m_bGeomDetectClosedShapes);
    AddItem("m_bGeomDetectGouges", &m_bGeomDetectGouges);
    AddItem("m_dStartContinuousDelaySec", &m_dStartContinuousDelaySec);
    AddItem("m_bIoExpansionBoard", &m_bIoExpansionBoard);
    AddItem("m_dSpindleVoltageMin", &m_dSpindleVoltageMin);
    AddItem("m_dSpindleVoltageMax", &m_dSpindleVoltageMax);
    AddItem("m_dSpindleRpmMinVoltage", &m_dSpindleRpmMinVoltage);
    AddItem("m_dSpindleRpmMaxVoltage", &m_dSpindleRpmMaxVoltage);
    AddItem("m_bPreprocess", &m_bPreprocess);
    AddItem("m_iControllerType", &m_iControllerType);
    AddItem("m_iSgType", &m_iSgType);
    AddItem("m_iPulsarChip", &m_iPulsarChip);
    AddItem("m_iQuasarRev", &m_iQuasarRev);
    AddItem("m_iMcodeNumberOnStartMotion", &m_iMcodeNumberOnStartMotion);
    AddItem("m_iMcodeNumberOnStopMotion", &m_iMcodeNumberOnStopMotion);
    AddItem("m_dFastHomeOffsetFactor", &m_dFastHomeOffsetFactor);
    AddItem("m_dArcRadiusTolerance", &m_dArcRadiusTolerance);
    AddItem("m_bEnableSignalPowerup", &m_bEnableSignalPowerup);
    AddItem("m_iMcodeNumberIdleInterlock", &m_iMcodeNumberIdleInterlock);
    AddItem("m_dIdleDebounceSec", &m_dIdleDebounceSec);
    AddItem("m_bUseAdvancedViewports", &m_bUseAdvancedViewports);
    AddItem("m_dMoveCoordUpdatePeriodSec", &m_dMoveCoordUpdatePeriodSec, READ_ONLY);
    AddItem("m_iStepSignal", &m_iStepSignal, READ_ONLY);
    AddItem("m_bDynamicEnable", &m_bDynamicEnable, READ_ONLY);
    AddItem("m_iEnableSignal", &m_iEnableSignal, READ_ONLY);
    AddItem("m_iStepPulseWidthUsec", &m_iStepPulseWidthUsec, READ_ONLY);
    AddItem("m_iStepPulseActiveEdge", &m_iStepPulseActiveEdge, READ_ONLY);
    AddItem("m_iDirStepSetupUsec", &m_iDirStepSetupUsec, READ_ONLY);
    AddItem("m_iStepDirLagMinUsec", &m_iStepDirLagMinUsec, READ_ONLY);
    AddItem("m_iTimeBetweenStepsMinUsec", &m_iTimeBetweenStepsMinUsec, READ_ONLY);
    AddItem("m_iSgModel", &m_iSgModel, READ_ONLY);
    AddItem("m_bSimulate", &m_bSimulate, READ_ONLY);
}

int FCfgMain::GetInputLineCount() const
{
    const int FIRST_CHIP_WITH_EXPANSION = 10;
    if (m_iPulsarChip < FIRST_CHIP_WITH_EXPANSION)
        return 8;
    return m_bIoExpansionBoard ? 16 : 8;
}

int FCfgMain::GetHw() const
{
    return m_iSgType == 1 ? m_iPulsarChip : m_iQuasarRev + 20;
}

double FCfgMain::GetRpmMin() const
{
    return Min(m_dSpindleRpmMinVoltage, m_dSpindleRpmMaxVoltage);
}

double FCfgMain::GetRpmMax() const
{
    return Max(m_dSpindleRpmMinVoltage, m_dSpindleRpmMaxVoltage);
}

bool FCfgMain::ExpressMode() const
{
    return m_bExpress && m_iSgType == 2;
}

bool FCfgMain::BoxcarMode() const
{
    return !ExpressMode();
}

int FCfgMain::GetFramesPerSec() const
{
    if (m_dViewportUpdatePeriodSec <= 0.0)
        return 1;
    return RoundToInt(1.0 / m_dViewportUpdatePeriodSec);
}
