#include "tarvex/common/BitGroup.h"

#include "LineIndex.h"
#include "tarvex/common/BitAction.h"
#include "tarvex/messages/MessageIds.h"

#include <algorithm>

namespace
{
constexpr int MASK_BITS = 32;
} // namespace

FBitGroup::FBitGroup(int lineCount) : m_ab(CheckedLineCount(lineCount), false) {}

FBitGroup::FBitGroup(const FBitGroup& other) = default;

FBitGroup& FBitGroup::operator=(const FBitGroup& other) = default;

FBitGroup::~FBitGroup() = default;

void FBitGroup::Set(int line, bool on)
{
    CheckLine(line);
    m_ab[line] = on;
}

void FBitGroup::SetFromMask(unsigned int mask)
{
    for (int line = 0; line < GetSize(); ++line)
        m_ab[line] = line < MASK_BITS && (mask >> line & 1u) != 0;
}

void FBitGroup::SetAll(bool on)
{
    std::fill(m_ab.begin(), m_ab.end(), on);
}

unsigned int FBitGroup::GetMask() const
{
    unsigned int mask = 0;
    for (int line = 0; line < std::min(GetSize(), MASK_BITS); ++line)
    {
        if (m_ab[line])
            mask |= 1u << line;
    }
    return mask;
}

bool FBitGroup::Get(int line) const
{
    CheckLine(line);
    return m_ab[line];
}

int FBitGroup::GetSize() const
{
    return static_cast<int>(m_ab.size());
}

FBitGroup FBitGroup::Apply(const FBitAction& action) const
{
    if (action.GetSize() != GetSize())
        throw FMessage(FMessageId::ERR_LINE_COUNT_MISMATCH);
    FBitGroup result(*this);
    for (int line = 0; line < GetSize(); ++line)
    {
        if (action.IsOn(line))
            result.m_ab[line] = true;
        else if (action.IsOff(line))
            result.m_ab[line] = false;
    }
    return result;
}

bool FBitGroup::IsConsistentWith(const FBitAction& action) const
{
    const int common = std::min(GetSize(), action.GetSize());
    for (int line = 0; line < common; ++line)
    {
        if ((action.IsOn(line) && !m_ab[line]) || (action.IsOff(line) && m_ab[line]))
            return false;
    }
    return true;
}

void FBitGroup::CheckLine(int line) const
{
    CheckLineIndex(line, GetSize());
}
