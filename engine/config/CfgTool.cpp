#include "tarvex/config/CfgTool.h"

void FCfgTool::CreateFileItems(int index)
{
    BeginItems("tool", index);
    AddItem("m_strDescription", &m_strDescription);
    AddItem("m_dDiameter", &m_dDiameter);
    AddOffsetItems("m_offGeom", &m_offGeom);
}

std::string FCfgTool::GetDescription(int number, const std::string& description)
{
    std::string text = "#" + std::to_string(number);
    if (!description.empty())
        text += " - " + description;
    return text;
}
