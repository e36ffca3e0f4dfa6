#pragma once

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

// A report that flows back to the host: position, program line, completion and
// the like. Every update carries the family identifier 700; the update
// identifier (701 onward) says which report it is.
class FMsgUpdate : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::UPDATE;

    explicit FMsgUpdate(unsigned int updateId) : FMessage(ID), m_uUpdateID(updateId) {}
    FMsgUpdate(const FMsgUpdate&) = default;
    FMsgUpdate& operator=(const FMsgUpdate&) = default;
    ~FMsgUpdate() override;

    FMsgUpdate* Clone() const override { return new FMsgUpdate(*this); }

    unsigned int GetUpdateID() const { return m_uUpdateID; }

    // The identifier a report is known by: an update's own (701 ..), else
    // the engine message's; 0 for a message of another kind.
    static unsigned int ReportId(const SMessage& message)
    {
        if (const auto* update = dynamic_cast<const FMsgUpdate*>(&message))
            return update->GetUpdateID();
        if (const auto* engine = dynamic_cast<const FMessage*>(&message))
            return engine->GetID();
        return 0;
    }

private:
    unsigned int m_uUpdateID;
};
