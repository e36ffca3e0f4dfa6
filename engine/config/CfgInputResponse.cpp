#include "tarvex/config/CfgInputResponse.h"

void FCfgInputResponse::CreateFileItems(int index)
{
    BeginItems("inputresponse", index);
    AddItem("m_iInputLine", &m_iInputLine);
    AddItem("m_bNormal", &m_bNormal);
    AddItem("m_iMcode", &m_iMcode);
}
