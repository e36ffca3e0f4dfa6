/*
 * A named setting that carries a type tag beside one member for each kind of value. The
 * constructor chosen sets the tag and the matching member, and Equals uses the tag to decide which
 * member to compare.
 */
#include "tarvex/ccengine/ConfigItem.h"

FConfigItem::FConfigItem(const std::string& name, bool value)
    : m_iType(TypeBool), m_sName(name), m_bValue(value)
{
}

// The caller supplies the tag here because two integer types share m_iValue; Equals compares that
// member for TypeInt and TypeInt2 only.
FConfigItem::FConfigItem(const std::string& name, int value, int type)
    : m_iType(type), m_sName(name), m_iValue(value)
{
}

FConfigItem::FConfigItem(const std::string& name, double value)
    : m_iType(TypeDouble), m_sName(name), m_dValue(value)
{
}

FConfigItem::FConfigItem(const std::string& name, const std::string& value)
    : m_iType(TypeText), m_sName(name), m_sValue(value)
{
}

FConfigItem::FConfigItem(const std::string& name, const std::vector<std::string>& value)
    : m_iType(TypeTextList), m_sName(name), m_asValue(value)
{
}

FConfigItem::FConfigItem(const std::string& name, const FPosition& value)
    : m_iType(TypePosition), m_sName(name), m_posValue(value)
{
}

FConfigItem::FConfigItem(const std::string& name, const FOffset& value)
    : m_iType(TypeOffset), m_sName(name), m_offValue(value)
{
}

FConfigItem::~FConfigItem() = default;

bool FConfigItem::Equals(const FConfigItem& other) const
{
    // Settling the tag first means the switch below can read the same member on both sides.
    if (m_sName != other.m_sName || m_iType != other.m_iType)
        return false;
    switch (m_iType)
    {
    case TypeBool:
        return m_bValue == other.m_bValue;
    case TypeInt:
    case TypeInt2:
        return m_iValue == other.m_iValue;
    case TypeDouble:
        // Exact comparison with no tolerance: 1e-7 and 1.1e-7 count as different settings.
        return m_dValue == other.m_dValue;
    case TypeText:
        return m_sValue == other.m_sValue;
    case TypeTextList:
        return m_asValue == other.m_asValue;
    case TypePosition:
        for (int axis = 0; axis < 4; ++axis)
            if (m_posValue.GetValue(axis) != other.m_posValue.GetValue(axis))
                return false;
        return true;
    case TypeOffset:
        for (int axis = 0; axis < 4; ++axis)
            if (m_offValue.GetValue(axis) != other.m_offValue.GetValue(axis))
                return false;
        return true;
    // An item with an unlisted tag is unequal even to itself.
    default:
        return false;
    }
}
