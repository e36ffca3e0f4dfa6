#include "tarvex/common/BitAction.h"

#include "LineIndex.h"
#include "tarvex/common/BitGroup.h"

#include <algorithm>

FBitAction::FBitAction(int lineCount) : m_ai(CheckedLineCount(lineCount), BitUnchanged) {}

FBitAction::FBitAction(const FBitGroup& group) : m_ai(CheckedLineCount(group.GetSize()), BitUnchanged)
{
    for (int line = 0; line < GetSize(); ++line)
        m_ai[line] = group.Get(line) ? BitOn : BitOff;
}

FBitAction::FBitAction(const FBitAction& other) = default;

FBitAction& FBitAction::operator=(const FBitAction& other) = default;

FBitAction::~FBitAction() = default;

void FBitAction::SetOn(int line)
{
    SetSetting(line, BitOn);
}

void FBitAction::SetSetting(int line, BitSetting setting)
{
    CheckLine(line);
    m_ai[line] = setting;
}

void FBitAction::SetAllSettings(BitSetting setting)
{
    std::fill(m_ai.begin(), m_ai.end(), setting);
}

void FBitAction::SetOff(int line)
{
    SetSetting(line, BitOff);
}

void FBitAction::SetUnchanged(int line)
{
    SetSetting(line, BitUnchanged);
}

FBitAction::BitSetting FBitAction::GetSetting(int line) const
{
    CheckLine(line);
    return m_ai[line];
}

bool FBitAction::IsOn(int line) const
{
    return GetSetting(line) == BitOn;
}

bool FBitAction::IsOff(int line) const
{
    return GetSetting(line) == BitOff;
}

bool FBitAction::IsUnchanged(int line) const
{
    return GetSetting(line) == BitUnchanged;
}

int FBitAction::GetSize() const
{
    return static_cast<int>(m_ai.size());
}

void FBitAction::CheckLine(int line) const
{
    CheckLineIndex(line, GetSize());
}
