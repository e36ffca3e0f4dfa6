#include "tarvex/config/CfgRackPos.h"

void FCfgRackPos::CreateFileItems(int index)
{
    BeginItems("rackpos", index);
    AddItem("m_dInitialMach", &m_dInitialMach);
    AddItem("m_dNearGripMach", &m_dNearGripMach);
    AddItem("m_dNearReleaseMach", &m_dNearReleaseMach);
    AddItem("m_dGripMach", &m_dGripMach);
    AddItem("m_dReleaseMach", &m_dReleaseMach);
    AddPositionItems("m_posMach", &m_posMach);
}
