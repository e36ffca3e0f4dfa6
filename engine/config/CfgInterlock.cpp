#include "tarvex/config/CfgInterlock.h"

void FCfgInterlock::CreateFileItems(int index)
{
    BeginItems("interlock", index);
    AddItem("m_iOutputLine1", &m_iOutputLine1);
    AddItem("m_bOn1", &m_bOn1);
    AddItem("m_iOutputLine2", &m_iOutputLine2);
    AddItem("m_bOn2", &m_bOn2);
}
