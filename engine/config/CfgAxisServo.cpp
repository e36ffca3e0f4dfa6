/*
 * Registers the servo settings of one axis as items of an indexed record, each under its field
 * name; no value is checked or derived here.
 */
#include "tarvex/config/CfgAxisServo.h"

void FCfgAxisServo::CreateFileItems(int index)
{
    BeginItems("axisservo", index);
    AddItem("m_iModuleNumber", &m_iModuleNumber);
    AddItem("m_iKp", &m_iKp);
    AddItem("m_iKd", &m_iKd);
    AddItem("m_iKi", &m_iKi);
    AddItem("m_iIl", &m_iIl);
    AddItem("m_iOl", &m_iOl);
    AddItem("m_iCl", &m_iCl);
    AddItem("m_iEl", &m_iEl);
    AddItem("m_iSr", &m_iSr);
    AddItem("m_iDc", &m_iDc);
    AddItem("m_dScale", &m_dScale);
}
