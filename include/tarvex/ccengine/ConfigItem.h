#pragma once

#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"

#include <string>
#include <vector>

// One named, typed value of a small settings record (FConfig). The item holds
// a value of every kind; its type code says which one counts.
class FConfigItem
{
public:
    enum Type
    {
        TypeBool = 0,
        TypeInt = 1,
        TypeDouble = 2,
        TypeText = 3,
        TypeInt2 = 4,
        TypeTextList = 5,
        TypePosition = 6,
        TypeOffset = 7,
    };

    FConfigItem() = default;
    FConfigItem(const std::string& name, bool value);
    FConfigItem(const std::string& name, int value, int type = TypeInt);
    FConfigItem(const std::string& name, double value);
    FConfigItem(const std::string& name, const std::string& value);
    // Text from a literal, which would otherwise pick the bool constructor.
    FConfigItem(const std::string& name, const char* value) : FConfigItem(name, std::string(value)) {}
    FConfigItem(const std::string& name, const std::vector<std::string>& value);
    FConfigItem(const std::string& name, const FPosition& value);
    FConfigItem(const std::string& name, const FOffset& value);
    FConfigItem(const FConfigItem&) = default;
    FConfigItem& operator=(const FConfigItem&) = default;
    virtual ~FConfigItem();

    int GetType() const { return m_iType; }
    const std::string& GetName() const { return m_sName; }
    bool GetBool() const { return m_bValue; }
    int GetInt() const { return m_iValue; }
    double GetDouble() const { return m_dValue; }
    const std::string& GetText() const { return m_sValue; }
    const std::vector<std::string>& GetTextList() const { return m_asValue; }
    const FPosition& GetPosition() const { return m_posValue; }
    const FOffset& GetOffset() const { return m_offValue; }
    void SetBool(bool value) { m_bValue = value; }
    void SetInt(int value) { m_iValue = value; }
    void SetDouble(double value) { m_dValue = value; }

    // Same name and the selected values exactly equal (doubles without
    // tolerance, lists element by element).
    bool Equals(const FConfigItem& other) const;

private:
    int m_iType = TypeBool;
    std::string m_sName;
    bool m_bValue = false;
    int m_iValue = 0;
    double m_dValue = 0.0;
    std::string m_sValue;
    std::vector<std::string> m_asValue;
    FPosition m_posValue;
    FOffset m_offValue;
};
