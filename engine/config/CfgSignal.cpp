#include "tarvex/config/CfgSignal.h"

#include "tarvex/common/Numeric.h"

void FCfgSignal::CreateFileItems(int index)
{
    BeginItems("signal", index);
    AddItem("m_iStepSignal", &m_iStepSignal);
    AddItem("m_bDynamicEnable", &m_bDynamicEnable);
    AddItem("m_iEnableSignal", &m_iEnableSignal);
    AddItem("m_iStepPulseWidthUsec", &m_iStepPulseWidthUsec);
    AddItem("m_iStepPulseActiveEdge", &m_iStepPulseActiveEdge);
    AddItem("m_iDirStepSetupUsec", &m_iDirStepSetupUsec);
    AddItem("m_iStepDirLagMinUsec", &m_iStepDirLagMinUsec);
    AddItem("m_iTimeBetweenStepsMinUsec", &m_iTimeBetweenStepsMinUsec);
    AddItem("m_strDriverModel", &m_strDriverModel);
    AddItem("m_iDriverType", &m_iDriverType);
}

int FCfgSignal::GetActualTimeBetweenSteps() const
{
    const int BOARD_MIN_USEC = 2;
    return MaxOf3(m_iTimeBetweenStepsMinUsec, m_iDirStepSetupUsec, BOARD_MIN_USEC);
}
