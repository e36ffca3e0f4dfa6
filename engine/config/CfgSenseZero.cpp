#include "tarvex/config/CfgSenseZero.h"

void FCfgSenseZero::CreateFileItems(int index)
{
    BeginItems("sensezero", index);
    AddItem("m_bUse", &m_bUse);
    AddItem("m_iInputLine", &m_iInputLine);
    AddItem("m_dFeedrate", &m_dFeedrate);
    AddItem("m_dDistanceMax", &m_dDistanceMax);
    AddItem("m_dSensorOffset", &m_dSensorOffset);
    AddItem("m_dRetractOffset", &m_dRetractOffset);
    AddArrayItems("m_abAxisOn", m_abAxisOn.data(), FEnum::AXIS_COUNT);
    AddItem("m_iDirection", &m_iDirection);
}
