/*
 * Describes one input line and upgrades its older form, in which a single type number stood for
 * function, axis and direction. ConvertObsoleteData decodes that number through the three getters
 * and then clears it.
 */
#include "tarvex/config/CfgInput.h"

#include <iterator>

namespace
{
// The older encoding: two limit types per axis, then these four.
constexpr int OBSOLETE_LIMIT_TYPES = 8;
constexpr int OBSOLETE_OTHER_FUNCTIONS[] = {
    FCfgInput::FunctionSafety,
    FCfgInput::FunctionSense,
    FCfgInput::FunctionFeedHold,
    FCfgInput::FunctionNone,
};
constexpr int OBSOLETE_TYPE_COUNT = OBSOLETE_LIMIT_TYPES + int(std::size(OBSOLETE_OTHER_FUNCTIONS));

bool IsObsoleteLimit(int type)
{
    return type >= 0 && type < OBSOLETE_LIMIT_TYPES;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

void FCfgInput::CreateFileItems(int index)
{
    BeginItems("input", index);
    AddItem("m_strDescription", &m_strDescription);
    AddItem("m_bNormallyClosed", &m_bNormallyClosed);
    AddItem("m_iFunction", &m_iFunction);
    AddItem("m_iAxis", &m_iAxis);
    AddItem("m_iDirection", &m_iDirection);
    AddItem("m_dDebounceDistance", &m_dDebounceDistance);
    AddItem("m_iType", &m_iType, READ_ONLY);
}

std::string FCfgInput::GetDescriptionTrimmed() const
{
    size_t begin = 0;
    size_t end = m_strDescription.size();
    while (begin < end && IsBlank(m_strDescription[begin]))
        ++begin;
    // A description of blanks only has already brought begin up to end, so this loop stops at once
    // and the result is empty.
    while (end > begin && IsBlank(m_strDescription[end - 1]))
        --end;
    return m_strDescription.substr(begin, end - begin);
}

int FCfgInput::GetAxisFromObsoleteData() const
{
    // Type 5 is axis 5 / 2 = 2, and its odd value means the positive direction. The range test
    // matters for negative types, as -1 / 2 is 0 and would pass for the first axis.
    return IsObsoleteLimit(m_iType) ? m_iType / 2 : FEnum::AxisNone;
}

int FCfgInput::GetDirectionFromObsoleteData() const
{
    if (!IsObsoleteLimit(m_iType))
        return FSysEnum::PolarityNone;
    return m_iType % 2 == 0 ? FSysEnum::PolarityNegative : FSysEnum::PolarityPositive;
}

int FCfgInput::GetFunctionFromObsoleteData() const
{
    if (IsObsoleteLimit(m_iType))
        return FunctionAxisLimit;
    if (m_iType >= OBSOLETE_LIMIT_TYPES && m_iType < OBSOLETE_TYPE_COUNT)
        return OBSOLETE_OTHER_FUNCTIONS[m_iType - OBSOLETE_LIMIT_TYPES];
    // An unknown older type carries no meaning the engine could act on.
    return FunctionNone;
}

bool FCfgInput::ConvertObsoleteData()
{
    // Nothing to convert, so the function, axis and direction already present are kept.
    if (m_iType == INT_TYPE_NOT_SET)
        return false;
    m_iFunction = GetFunctionFromObsoleteData();
    m_iAxis = GetAxisFromObsoleteData();
    m_iDirection = GetDirectionFromObsoleteData();
    // Cleared last, because the getters above decode it. A second call then returns false and
    // cannot overwrite later edits.
    m_iType = INT_TYPE_NOT_SET;
    return true;
}
