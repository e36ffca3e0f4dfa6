#include "tarvex/config/CfgMotorLine.h"

void FCfgMotorLine::CreateFileItems(int index)
{
    BeginItems("motorline", index);
    AddItem("m_iAxis", &m_iAxis);
    AddItem("m_iPolarity", &m_iPolarity);
}
