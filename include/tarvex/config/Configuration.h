#pragma once

#include "tarvex/config/FileItem.h"

#include <string>
#include <vector>

class FFile;

// The base of every configuration record. A record binds its fields to file
// items once, in its fixed key order; reading, writing, copying and comparing
// then walk those items only.
//
// Records are shared by the engine's threads without a lock: they change only
// while the pipeline is being configured again.
class FConfiguration
{
public:
    FConfiguration() = default;
    // Items point into their own record, so a copy never takes them over:
    // copy the data with SetDataFrom instead.
    FConfiguration(const FConfiguration&) = delete;
    FConfiguration& operator=(const FConfiguration&) = delete;
    virtual ~FConfiguration();

    // Empties the item array and binds every field again; `index` is the
    // element number of a numbered record, or -1 for a single one.
    virtual void CreateFileItems(int index) = 0;

    void Write(FFile& file) const;
    void Read(FFile& file) const;
    void SetDataFrom(const FConfiguration& other);
    bool IsDataEqual(const FConfiguration& other) const;

    const std::vector<FFileItem>& GetItems() const { return m_aItems; }
    const std::string& GetSection() const { return m_strSection; }

protected:
    // The save flag of keys that are read from older files but never written.
    static constexpr bool READ_ONLY = false;

    // Starts a fresh item list for the section `baseName` (+ index when >= 0).
    void BeginItems(const std::string& baseName, int index);

    template <typename T> void AddItem(const std::string& key, T* field, bool save = true)
    {
        m_aItems.emplace_back(m_strSection, key, field, save);
    }
    // Composite fields: "key.0" to "key.3" for the four axes, "key.<line>"
    // for each output line, "key.<i>" for each element of a fixed array.
    void AddOffsetItems(const std::string& key, FOffset* offset, bool save = true);
    void AddPositionItems(const std::string& key, FPosition* position, bool save = true);
    void AddBitActionItems(const std::string& key, FBitAction* action, bool save = true);
    template <typename T> void AddArrayItems(const std::string& key, T* elements, int count, bool save = true)
    {
        for (int i = 0; i < count; ++i)
            AddItem(IndexedKey(key, i), &elements[i], save);
    }

    static std::string IndexedKey(const std::string& key, int index);

    // Throws FMsgErrorSetup naming the field's section, key and value unless
    // the field (one of this record's) holds a number greater than 0.
    void RequirePositive(const double& field) const;

private:
    std::string m_strSection;
    std::vector<FFileItem> m_aItems;
};
