#include "tarvex/config/CfgMcodeOutput.h"

void FCfgMcodeOutput::CreateFileItems(int index)
{
    BeginItems("mcodeoutput", index);
    AddItem("m_iNumber", &m_iNumber);
    AddItem("m_strDescription", &m_strDescription);
    AddItem("m_dDelaySec", &m_dDelaySec);
    AddItem("m_bBeforeMove", &m_bBeforeMove);
    AddItem("m_bDelayBeforeSetLines", &m_bDelayBeforeSetLines);
    AddBitActionItems("m_bactOutput", &m_bactOutput);
}
