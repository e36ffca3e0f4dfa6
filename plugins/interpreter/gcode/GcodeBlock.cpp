/*
 * Resets a block for reuse by clearing its masks, counts and flags; old word values and code
 * entries stay in their arrays, hidden behind these.
 */
#include "GcodeBlock.h"

void FGcodeBlock::Clear()
{
    m_uWords = 0;
    m_iGCount = 0;
    m_iMCount = 0;
    m_bHasN = false;
    m_bBlockDelete = false;
    m_bPercent = false;
    m_bHasMessage = false;
    m_eMessageKind = MESSAGE_MSG;
    m_strMessage.clear();
    m_bHasComment = false;
    m_strComment.clear();
    m_vAssignments.clear();
    m_eKeyword = KW_NONE;
    m_strOwordKey.clear();
    m_vdOwordArgs.clear();
    m_bInclude = false;
    m_strIncludePath.clear();
}
