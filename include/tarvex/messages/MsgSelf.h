#pragma once

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

// A message the host posts for itself through the engine; the API hands it
// back unchanged. Every one carries the family identifier 8000; the self
// identifier is the host's own.
class FMsgSelf : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::SELF;

    explicit FMsgSelf(unsigned int selfId) : FMessage(ID), m_uSelfID(selfId) {}
    FMsgSelf(const FMsgSelf&) = default;
    FMsgSelf& operator=(const FMsgSelf&) = default;
    ~FMsgSelf() override;

    FMsgSelf* Clone() const override { return new FMsgSelf(*this); }

    unsigned int GetSelfID() const { return m_uSelfID; }

private:
    unsigned int m_uSelfID;
};
