/*
 * A thrown message and a cloned one must both still carry the identifier they were built with.
 */
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FMessage, ThrownByValueKeepsItsIdentifier)
{
    try
    {
        throw FMessage(FMessageId::ERR_LINE_OUT_OF_RANGE);
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), FMessageId::ERR_LINE_OUT_OF_RANGE);
        return;
    }
    FAIL() << "the message was not caught as an FMessage";
}

TEST(FMessage, CloneIsAnIndependentCopy)
{
    const FMessage original(FMessageId::UNKNOWN_ERROR);
    // Clone returns a raw pointer; the unique_ptr owns it, so it is freed even when the next
    // assertion ends the test early.
    std::unique_ptr<FMessage> copy(original.Clone());
    ASSERT_NE(copy.get(), &original);
    EXPECT_EQ(copy->GetID(), FMessageId::UNKNOWN_ERROR);
}
