/*
 * Holds settings as items keyed by their own names and compares whole configurations by content.
 * AddItem fills the map, and both Item overloads look names up in it, an unknown name being an
 * internal failure.
 */
#include "tarvex/ccengine/Config.h"

#include "tarvex/common/InternalCheck.h"

FValidationRpt::~FValidationRpt() = default;
FValidationRptList::~FValidationRptList() = default;

FConfig::~FConfig() = default;

bool FConfig::Equals(const FConfig& other) const
{
    if (GetName() != other.GetName() || m_mapItems.size() != other.m_mapItems.size())
        return false;
    // One direction is enough: the sizes match and map keys are unique, so other cannot hold an
    // extra name.
    for (const auto& [name, item] : m_mapItems)
    {
        const auto found = other.m_mapItems.find(name);
        if (found == other.m_mapItems.end() || !item.Equals(found->second))
            return false;
    }
    return true;
}

bool FConfig::Differs(const FConfig& other) const
{
    return !Equals(other);
}

FValidationRptList* FConfig::NewValidationReportList() const
{
    return new FValidationRptList;
}

void FConfig::AddItem(const FConfigItem& item)
{
    m_mapItems.insert_or_assign(item.GetName(), item);
}

FConfigItem& FConfig::Item(const std::string& name)
{
    const auto found = m_mapItems.find(name);
    if (found == m_mapItems.end())
        FailInternalCheck();
    return found->second;
}

const FConfigItem& FConfig::Item(const std::string& name) const
{
    return const_cast<FConfig*>(this)->Item(name);
}
