#include "tarvex/config/CfgOutput.h"

void FCfgOutput::CreateFileItems(int index)
{
    BeginItems("output", index);
    AddItem("m_strDescription", &m_strDescription);
}
