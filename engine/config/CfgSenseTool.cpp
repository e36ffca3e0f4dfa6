#include "tarvex/config/CfgSenseTool.h"

void FCfgSenseTool::CreateFileItems(int index)
{
    BeginItems("sensetool", index);
    AddItem("m_dInitialMach", &m_dInitialMach);
    AddItem("m_dStartMach", &m_dStartMach);
    AddItem("m_dStopMach", &m_dStopMach);
    AddItem("m_dFeedrate", &m_dFeedrate);
    AddItem("m_iInputLine", &m_iInputLine);
    AddItem("m_iDirection", &m_iDirection);
    AddItem("m_bUse", &m_bUse);
    AddItem("m_strFormula", &m_strFormula);
    AddItem("m_iMcodeBegin", &m_iMcodeBegin);
    AddItem("m_bSenseRetract", &m_bSenseRetract);
    AddPositionItems("m_posSensorMach", &m_posSensorMach);
}
