/*
 * Reports a rejected setup value as an error message whose text is put together on request.
 */
#include "tarvex/messages/MsgErrorSetup.h"

FMsgErrorSetup::FMsgErrorSetup(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& requirement)
    : FMsgError(ERROR_ID), m_strSection(section), m_strKey(key), m_strValue(value),
      m_strRequirement(requirement)
{
}

FMsgErrorSetup::~FMsgErrorSetup() = default;

std::string FMsgErrorSetup::GetErrorMessage() const
{
    // Section "A", key "B", value "5" and requirement "positive" give "section [A], B=5: the value
    // must be positive".
    return "section [" + m_strSection + "], " + m_strKey + "=" + m_strValue + ": the value must be " +
           m_strRequirement;
}
