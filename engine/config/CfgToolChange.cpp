#include "tarvex/config/CfgToolChange.h"

void FCfgToolChange::CreateFileItems(int index)
{
    BeginItems("toolchange", index);
    AddItem("m_iMode", &m_iMode);
    AddItem("m_dFeedrate", &m_dFeedrate);
    AddItem("m_bCheckPower", &m_bCheckPower);
    AddItem("m_iPowerInputLine", &m_iPowerInputLine);
    AddItem("m_bCheckPowerInputNormal", &m_bCheckPowerInputNormal);
    AddItem("m_bSenseTool", &m_bSenseTool);
}
