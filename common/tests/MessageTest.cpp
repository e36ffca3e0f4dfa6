#include "tarvex/common/Message.h"

#include <gtest/gtest.h>

#include <memory>

TEST(FMessage, ThrownByValueKeepsItsIdentifier)
{
    try
    {
        throw FMessage(5101);
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), 5101u);
        return;
    }
    FAIL() << "the message was not caught as an FMessage";
}

TEST(FMessage, CloneIsAnIndependentCopy)
{
    const FMessage original(9998);
    std::unique_ptr<FMessage> copy(original.Clone());
    ASSERT_NE(copy.get(), &original);
    EXPECT_EQ(copy->GetID(), 9998u);
}
