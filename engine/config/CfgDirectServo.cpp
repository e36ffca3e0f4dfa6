/*
 * Registers the direct servo settings as items of one record, each under its field name, without
 * checking their values.
 */
#include "tarvex/config/CfgDirectServo.h"

void FCfgDirectServo::CreateFileItems(int index)
{
    BeginItems("directservo", index);
    AddItem("m_iFrequency", &m_iFrequency);
    AddItem("m_iBufferPoints", &m_iBufferPoints);
    AddItem("m_dAccel", &m_dAccel);
    AddItem("m_dDecel", &m_dDecel);
    AddItem("m_dAngleTolerance", &m_dAngleTolerance);
    AddItem("m_bLimitSwitchNO", &m_bLimitSwitchNO);
}
