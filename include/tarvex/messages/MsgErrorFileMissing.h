#pragma once

#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgError.h"

#include <string>

// A file the engine needs could not be found (error 1600).
class FMsgErrorFileMissing : public FMsgError
{
public:
    static constexpr unsigned int ERROR_ID = FMessageId::ERR_REQUIRED_FILE_MISSING;

    explicit FMsgErrorFileMissing(const std::string& fileName) : FMsgError(ERROR_ID), m_strFileName(fileName)
    {
    }
    FMsgErrorFileMissing(const FMsgErrorFileMissing&) = default;
    FMsgErrorFileMissing& operator=(const FMsgErrorFileMissing&) = default;
    ~FMsgErrorFileMissing() override;

    FMsgErrorFileMissing* Clone() const override { return new FMsgErrorFileMissing(*this); }

    virtual void SetFileName(const std::string& fileName) { m_strFileName = fileName; }
    virtual const std::string& GetFileName() const { return m_strFileName; }
    // The text of error 1600 with the file name in place of its "%s". The
    // name is inserted as it is: a name holding "%" is not read as a format.
    virtual std::string GetErrorMessage() const;

private:
    std::string m_strFileName;
};
