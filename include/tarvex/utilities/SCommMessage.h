#pragma once

#include "tarvex/utilities/SMessage.h"

// A report from a comm module: what it was doing (message identifier) and
// what went wrong (error identifier); the identifiers belong to the module.
// Thrown by a module's send operation when the link fails, and notified like
// any other message.
class SCommMessage : public SMessage
{
public:
    SCommMessage(int messageID, int errorID) : m_iMessageID(messageID), m_iErrorID(errorID) {}
    SCommMessage(const SCommMessage&) = default;
    SCommMessage& operator=(const SCommMessage&) = default;
    ~SCommMessage() override;

    SCommMessage* Clone() const override { return new SCommMessage(*this); }
    int GetMessageID() const { return m_iMessageID; }
    int GetErrorID() const { return m_iErrorID; }

private:
    int m_iMessageID;
    int m_iErrorID;
};
