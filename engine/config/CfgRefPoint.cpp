#include "tarvex/config/CfgRefPoint.h"

void FCfgRefPoint::CreateFileItems(int index)
{
    BeginItems("refpoint", index);
    AddItem("m_strDescription", &m_strDescription);
    AddItem("m_bIsMach", &m_bIsMach);
    AddPositionItems("m_posPoint", &m_posPoint);
    AddPositionItems("m_posMach", &m_posMach, READ_ONLY);
}
