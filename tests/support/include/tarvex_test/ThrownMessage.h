#pragma once

#include "tarvex/common/Message.h"

// The identifier of the engine message that `action` throws, or 0 when it
// throws none.
template <class Action> unsigned int ThrownMessageId(Action&& action)
{
    try
    {
        action();
    }
    catch (const FMessage& message)
    {
        return message.GetID();
    }
    return 0;
}
