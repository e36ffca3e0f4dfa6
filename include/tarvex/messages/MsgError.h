#pragma once

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

// An error reported to the host. Every error carries the family identifier
// 1000; the error identifier says which error it is, and the line number, when
// not 0, the program line it belongs to.
class FMsgError : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::ERROR;

    explicit FMsgError(unsigned int errorId) : FMessage(ID), m_uErrorID(errorId) {}
    FMsgError(const FMsgError&) = default;
    FMsgError& operator=(const FMsgError&) = default;
    ~FMsgError() override;

    FMsgError* Clone() const override { return new FMsgError(*this); }

    unsigned int GetErrorID() const { return m_uErrorID; }

    int GetLineNumber() const { return m_iLineNumber; }
    void SetLineNumber(int lineNumber) { m_iLineNumber = lineNumber; }

private:
    unsigned int m_uErrorID;
    int m_iLineNumber = 0;
};
