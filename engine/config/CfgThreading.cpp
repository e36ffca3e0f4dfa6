#include "tarvex/config/CfgThreading.h"

void FCfgThreading::CreateFileItems(int index)
{
    BeginItems("threading", index);
    AddItem("m_dDepthMin", &m_dDepthMin);
    AddItem("m_dDepthFinalPass", &m_dDepthFinalPass);
    AddItem("m_iSpringPasses", &m_iSpringPasses);
    AddItem("m_iSpindlePulsesPerRev", &m_iSpindlePulsesPerRev);
    AddItem("m_bUseIndexPulse", &m_bUseIndexPulse);
}
