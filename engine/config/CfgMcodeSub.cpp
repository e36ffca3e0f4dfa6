#include "tarvex/config/CfgMcodeSub.h"

void FCfgMcodeSub::CreateFileItems(int index)
{
    BeginItems("mcodesub", index);
    AddItem("m_iNumber", &m_iNumber);
    AddItem("m_strDescription", &m_strDescription);
    AddItem("m_strMacro", &m_strMacro);
    AddItem("m_bBeforeMove", &m_bBeforeMove);
}
