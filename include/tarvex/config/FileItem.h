#pragma once

#include "tarvex/common/BitAction.h"
#include "tarvex/utilities/SString.h"

#include <cstdint>
#include <string>

class FFile;
class FOffset;
class FPosition;

// One binding of a configuration record's field to a key of a settings file.
//
// An item points into the record that created it and never owns the field.
// Components of composite fields are bound through their owner and an index
// (an output line of an FBitAction, an axis of an FOffset or FPosition), so a
// binding stays valid whatever the owner does with its storage.
class FFileItem
{
public:
    enum Type
    {
        TYPE_BOOL = 0,
        TYPE_INT = 1,
        TYPE_DOUBLE = 2,
        TYPE_STRING = 3,
        TYPE_BIT_SETTING = 4,
        TYPE_STRING_LIST = 5,
        TYPE_INT64 = 6,
    };
    using StringList = SStringList;

    FFileItem() = default;
    FFileItem(const std::string& section, const std::string& key, bool* field, bool save);
    FFileItem(const std::string& section, const std::string& key, int* field, bool save);
    FFileItem(const std::string& section, const std::string& key, double* field, bool save);
    FFileItem(const std::string& section, const std::string& key, std::string* field, bool save);
    FFileItem(const std::string& section, const std::string& key, StringList* field, bool save);
    FFileItem(const std::string& section, const std::string& key, int64_t* field, bool save);
    // One output line of an action.
    FFileItem(const std::string& section, const std::string& key, FBitAction* action, int line, bool save);
    // One axis of an offset or a position, stored as a double.
    FFileItem(const std::string& section, const std::string& key, FOffset* offset, int axis, bool save);
    FFileItem(const std::string& section, const std::string& key, FPosition* position, int axis, bool save);
    virtual ~FFileItem();

    int GetType() const { return m_iType; }
    const std::string& GetSection() const { return m_strSection; }
    const std::string& GetKey() const { return m_strKey; }
    bool GetSave() const { return m_bSave; }
    // Whether the item stores exactly this field.
    bool IsBoundTo(const double* field) const { return m_pd == field; }

    // Writes the field with the typed writer of its type.
    void Write(FFile& file) const;
    // Reads the field when its key is present; a missing output-line key
    // leaves the line unchanged (BitUnchanged), any other missing key keeps
    // the field's value.
    void Read(FFile& file) const;
    // Copies the value behind `other` (an item of the same position in a
    // record of the same class) into this item's field.
    void CopyValueFrom(const FFileItem& other) const;
    // Exact comparison: doubles without tolerance, strings case-sensitively.
    bool IsValueEqual(const FFileItem& other) const;

private:
    double GetDouble() const;
    void SetDouble(double value) const;
    FBitAction::BitSetting GetBitSetting() const;

    int m_iType = TYPE_BOOL;
    std::string m_strSection;
    std::string m_strKey;
    bool* m_pb = nullptr;
    int* m_pi = nullptr;
    double* m_pd = nullptr;
    std::string* m_pstr = nullptr;
    StringList* m_plist = nullptr;
    int64_t* m_pi64 = nullptr;
    FBitAction* m_pbact = nullptr;
    FOffset* m_poff = nullptr;
    FPosition* m_ppos = nullptr;
    int m_iIndex = 0; // line of m_pbact, axis of m_poff or m_ppos
    bool m_bSave = true;
};
