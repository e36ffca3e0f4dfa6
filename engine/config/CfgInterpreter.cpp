#include "tarvex/config/CfgInterpreter.h"

void FCfgInterpreter::CreateFileItems(int index)
{
    BeginItems("interpreter", index);
    AddItem("m_dCannedCycleD", &m_dCannedCycleD);
    AddItem("m_bM00message", &m_bM00message);
    AddItem("m_bIgnoreG54", &m_bIgnoreG54);
    AddItem("m_dWaitInputTimeout", &m_dWaitInputTimeout);
    AddItem("m_dHelixChordError", &m_dHelixChordError);
    AddItem("m_bExecuteM01", &m_bExecuteM01);
    AddItem("m_bExecuteOptionalBlocks", &m_bExecuteOptionalBlocks);
    AddItem("m_bOffsetToolMismatchWarning", &m_bOffsetToolMismatchWarning);
    AddItem("m_bDwellPparamIsMillisec", &m_bDwellPparamIsMillisec);
    AddArrayItems("m_adScale", m_adScale.data(), int(m_adScale.size()));
    AddItem("m_dWaitInputDebounce", &m_dWaitInputDebounce, READ_ONLY);
}

void FCfgInterpreter::CheckValues() const
{
    RequirePositive(m_dHelixChordError);
}
