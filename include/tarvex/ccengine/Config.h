#pragma once

#include "tarvex/ccengine/ConfigItem.h"
#include "tarvex/ccengine/ValidationRpt.h"

#include <map>
#include <string>

// A small settings record: a name and its items by name. Derived records add
// typed getters and setters over their items.
class FConfig
{
public:
    explicit FConfig(const std::string& name) : m_sName(name) {}
    FConfig(const FConfig&) = default;
    FConfig& operator=(const FConfig&) = default;
    virtual ~FConfig();
    // Same name and every item equal.
    virtual bool Equals(const FConfig& other) const;
    virtual bool Differs(const FConfig& other) const;
    // A new copy of the derived record, owned by the caller.
    virtual FConfig* Clone() const = 0;
    // A new list for the record's own checks, owned by the caller; empty when
    // the record checks nothing.
    virtual FValidationRptList* NewValidationReportList() const;
    virtual const std::string& GetName() const { return m_sName; }

    // Stores a copy under the item's name, replacing one of that name.
    void AddItem(const FConfigItem& item);
    // Only ever asked for names the record defines; any other is an internal
    // error (message 9998).
    FConfigItem& Item(const std::string& name);
    const FConfigItem& Item(const std::string& name) const;

private:
    std::string m_sName;
    std::map<std::string, FConfigItem> m_mapItems;
};
