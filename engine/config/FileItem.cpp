#include "tarvex/config/FileItem.h"

#include "tarvex/common/File.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"
#include "tarvex/utilities/SString.h"

namespace
{
// The separator of string lists inside one settings value.
const char LIST_SEPARATOR[] = ";";
} // namespace

FFileItem::FFileItem(const std::string& section, const std::string& key, bool* field, bool save)
    : m_iType(TYPE_BOOL), m_strSection(section), m_strKey(key), m_pb(field), m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, int* field, bool save)
    : m_iType(TYPE_INT), m_strSection(section), m_strKey(key), m_pi(field), m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, double* field, bool save)
    : m_iType(TYPE_DOUBLE), m_strSection(section), m_strKey(key), m_pd(field), m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, std::string* field, bool save)
    : m_iType(TYPE_STRING), m_strSection(section), m_strKey(key), m_pstr(field), m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, StringList* field, bool save)
    : m_iType(TYPE_STRING_LIST), m_strSection(section), m_strKey(key), m_plist(field), m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, int64_t* field, bool save)
    : m_iType(TYPE_INT64), m_strSection(section), m_strKey(key), m_pi64(field), m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, FBitAction* action, int line,
                     bool save)
    : m_iType(TYPE_BIT_SETTING), m_strSection(section), m_strKey(key), m_pbact(action), m_iIndex(line),
      m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, FOffset* offset, int axis, bool save)
    : m_iType(TYPE_DOUBLE), m_strSection(section), m_strKey(key), m_poff(offset), m_iIndex(axis),
      m_bSave(save)
{
}

FFileItem::FFileItem(const std::string& section, const std::string& key, FPosition* position, int axis,
                     bool save)
    : m_iType(TYPE_DOUBLE), m_strSection(section), m_strKey(key), m_ppos(position), m_iIndex(axis),
      m_bSave(save)
{
}

FFileItem::~FFileItem() = default;

double FFileItem::GetDouble() const
{
    if (m_poff != nullptr)
        return m_poff->GetValue(m_iIndex);
    if (m_ppos != nullptr)
        return m_ppos->GetValue(m_iIndex);
    return *m_pd;
}

void FFileItem::SetDouble(double value) const
{
    if (m_poff != nullptr)
        m_poff->SetValue(m_iIndex, value);
    else if (m_ppos != nullptr)
        m_ppos->SetValue(m_iIndex, value);
    else
        *m_pd = value;
}

FBitAction::BitSetting FFileItem::GetBitSetting() const
{
    return m_pbact->GetSetting(m_iIndex);
}

void FFileItem::Write(FFile& file) const
{
    switch (m_iType)
    {
    case TYPE_BOOL:
        file.WriteBool(m_strSection, m_strKey, *m_pb);
        break;
    case TYPE_INT:
        file.WriteLong(m_strSection, m_strKey, *m_pi);
        break;
    case TYPE_DOUBLE:
        file.WriteDouble(m_strSection, m_strKey, GetDouble());
        break;
    case TYPE_STRING:
        file.WriteString(m_strSection, m_strKey, *m_pstr);
        break;
    case TYPE_BIT_SETTING:
        file.WriteLong(m_strSection, m_strKey, GetBitSetting());
        break;
    case TYPE_STRING_LIST:
        file.WriteString(m_strSection, m_strKey, SString::Package(LIST_SEPARATOR, *m_plist));
        break;
    case TYPE_INT64:
        file.WriteInt64(m_strSection, m_strKey, *m_pi64);
        break;
    }
}

void FFileItem::Read(FFile& file) const
{
    switch (m_iType)
    {
    case TYPE_BOOL:
        file.ReadBool(m_strSection, m_strKey, *m_pb);
        break;
    case TYPE_INT:
        file.ReadInt(m_strSection, m_strKey, *m_pi);
        break;
    case TYPE_DOUBLE:
    {
        double value = GetDouble();
        if (file.ReadDouble(m_strSection, m_strKey, value))
            SetDouble(value);
        break;
    }
    case TYPE_STRING:
        file.ReadString(m_strSection, m_strKey, *m_pstr);
        break;
    case TYPE_BIT_SETTING:
    {
        long value = FBitAction::BitUnchanged;
        if (!file.ReadLong(m_strSection, m_strKey, value))
            value = FBitAction::BitUnchanged;
        m_pbact->SetSetting(m_iIndex, static_cast<FBitAction::BitSetting>(value));
        break;
    }
    case TYPE_STRING_LIST:
    {
        std::string text;
        if (file.ReadString(m_strSection, m_strKey, text))
            *m_plist = SString(text).Parse(LIST_SEPARATOR);
        break;
    }
    case TYPE_INT64:
        file.ReadInt64(m_strSection, m_strKey, *m_pi64);
        break;
    }
}

void FFileItem::CopyValueFrom(const FFileItem& other) const
{
    switch (m_iType)
    {
    case TYPE_BOOL:
        *m_pb = *other.m_pb;
        break;
    case TYPE_INT:
        *m_pi = *other.m_pi;
        break;
    case TYPE_DOUBLE:
        SetDouble(other.GetDouble());
        break;
    case TYPE_STRING:
        *m_pstr = *other.m_pstr;
        break;
    case TYPE_BIT_SETTING:
        m_pbact->SetSetting(m_iIndex, other.GetBitSetting());
        break;
    case TYPE_STRING_LIST:
        *m_plist = *other.m_plist;
        break;
    case TYPE_INT64:
        *m_pi64 = *other.m_pi64;
        break;
    }
}

bool FFileItem::IsValueEqual(const FFileItem& other) const
{
    switch (m_iType)
    {
    case TYPE_BOOL:
        return *m_pb == *other.m_pb;
    case TYPE_INT:
        return *m_pi == *other.m_pi;
    case TYPE_DOUBLE:
        return GetDouble() == other.GetDouble();
    case TYPE_STRING:
        return *m_pstr == *other.m_pstr;
    case TYPE_BIT_SETTING:
        return GetBitSetting() == other.GetBitSetting();
    case TYPE_STRING_LIST:
        return *m_plist == *other.m_plist;
    case TYPE_INT64:
        return *m_pi64 == *other.m_pi64;
    }
    return false;
}
