#pragma once

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

// The answer to a request, for hosts and plug-ins that define their own
// results. Every result carries the family identifier 800; the result
// identifier is the sender's own.
class FMsgResult : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::RESULT;

    explicit FMsgResult(unsigned int resultId) : FMessage(ID), m_uResultID(resultId) {}
    FMsgResult(const FMsgResult&) = default;
    FMsgResult& operator=(const FMsgResult&) = default;
    ~FMsgResult() override;

    FMsgResult* Clone() const override { return new FMsgResult(*this); }

    unsigned int GetResultID() const { return m_uResultID; }

private:
    unsigned int m_uResultID;
};
