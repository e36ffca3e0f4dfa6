/*
 * Registers the tool number array as the record's one item.
 */
#include "tarvex/config/CfgArrange.h"

void FCfgArrange::CreateFileItems(int index)
{
    BeginItems("arrange", index);
    AddArrayItems("m_aiTool", m_aiTool.data(), INT_PLACES);
}
