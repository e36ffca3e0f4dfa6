#pragma once

#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgError.h"

#include <string>

// A machine setup value the engine cannot work with (error 1000): the section
// and key it is stored under, the value as text and what it must be. Thrown
// when the setup is configured, so that the host reports the value instead of
// the engine failing on it later, in the middle of a load.
class FMsgErrorSetup : public FMsgError
{
public:
    static constexpr unsigned int ERROR_ID = FMessageId::ERROR;

    FMsgErrorSetup(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& requirement);
    FMsgErrorSetup(const FMsgErrorSetup&) = default;
    FMsgErrorSetup& operator=(const FMsgErrorSetup&) = default;
    ~FMsgErrorSetup() override;

    FMsgErrorSetup* Clone() const override { return new FMsgErrorSetup(*this); }

    const std::string& GetSection() const { return m_strSection; }
    const std::string& GetKey() const { return m_strKey; }
    const std::string& GetValue() const { return m_strValue; }
    // What the value must be: "a number greater than 0".
    const std::string& GetRequirement() const { return m_strRequirement; }
    // "section [interpreter], m_dHelixChordError=0: the value must be a
    // number greater than 0".
    std::string GetErrorMessage() const;

private:
    std::string m_strSection;
    std::string m_strKey;
    std::string m_strValue;
    std::string m_strRequirement;
};
