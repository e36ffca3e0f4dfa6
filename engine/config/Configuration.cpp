#include "tarvex/config/Configuration.h"

#include "tarvex/common/BitAction.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/messages/MsgErrorSetup.h"

#include <cmath>
#include <cstdio>
#include <typeinfo>

namespace
{
// Records compared or copied item by item must be of one class, or the items
// at one position would bind fields of different types.
void CheckSameRecord(const FConfiguration& a, const FConfiguration& b,
                     FSourceLocation where = FSourceLocation::current())
{
    if (typeid(a) != typeid(b) || a.GetItems().size() != b.GetItems().size())
        FailInternalCheck(where);
}
} // namespace

FConfiguration::~FConfiguration() = default;

void FConfiguration::BeginItems(const std::string& baseName, int index)
{
    m_aItems.clear();
    m_strSection = index >= 0 ? baseName + std::to_string(index) : baseName;
}

std::string FConfiguration::IndexedKey(const std::string& key, int index)
{
    return key + "." + std::to_string(index);
}

void FConfiguration::AddOffsetItems(const std::string& key, FOffset* offset, bool save)
{
    for (int axis = 0; axis < 4; ++axis)
        m_aItems.emplace_back(m_strSection, IndexedKey(key, axis), offset, axis, save);
}

void FConfiguration::AddPositionItems(const std::string& key, FPosition* position, bool save)
{
    for (int axis = 0; axis < 4; ++axis)
        m_aItems.emplace_back(m_strSection, IndexedKey(key, axis), position, axis, save);
}

void FConfiguration::AddBitActionItems(const std::string& key, FBitAction* action, bool save)
{
    for (int line = 0; line < action->GetSize(); ++line)
        m_aItems.emplace_back(m_strSection, IndexedKey(key, line), action, line, save);
}

void FConfiguration::Write(FFile& file) const
{
    for (const FFileItem& item : m_aItems)
        if (item.GetSave())
            item.Write(file);
}

void FConfiguration::Read(FFile& file) const
{
    for (const FFileItem& item : m_aItems)
        item.Read(file);
}

void FConfiguration::SetDataFrom(const FConfiguration& other)
{
    CheckSameRecord(*this, other);
    for (size_t i = 0; i < m_aItems.size(); ++i)
        m_aItems[i].CopyValueFrom(other.m_aItems[i]);
}

bool FConfiguration::IsDataEqual(const FConfiguration& other) const
{
    CheckSameRecord(*this, other);
    for (size_t i = 0; i < m_aItems.size(); ++i)
        if (!m_aItems[i].IsValueEqual(other.m_aItems[i]))
            return false;
    return true;
}

void FConfiguration::RequirePositive(const double& field) const
{
    if (std::isfinite(field) && field > 0.0)
        return;
    for (const FFileItem& item : m_aItems)
        if (item.IsBoundTo(&field))
        {
            char value[32];
            std::snprintf(value, sizeof value, "%.12g", field);
            throw FMsgErrorSetup(item.GetSection(), item.GetKey(), value, "a number greater than 0");
        }
    // The field is not one of this record's.
    FailInternalCheck();
}
