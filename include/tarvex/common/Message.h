#pragma once

#include "tarvex/utilities/SMessage.h"

// An engine message: a request, signal, update or error identified by one
// number. Failures are thrown as messages and caught by reference.
class FMessage : public SMessage
{
public:
    explicit FMessage(unsigned int id) : m_uID(id) {}
    FMessage(const FMessage&) = default;
    FMessage& operator=(const FMessage&) = default;
    ~FMessage() override;

    FMessage* Clone() const override { return new FMessage(*this); }
    virtual unsigned int GetID() const { return m_uID; }

private:
    unsigned int m_uID;
};
