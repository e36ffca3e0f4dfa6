/*
 * Checks how Notify passes messages on to observers: preview lines are collected and leave as one
 * list, other messages push that list out ahead of themselves, and a communication message is
 * replaced and takes the controller offline. The observer's record of strings shows both content
 * and order.
 */
#include "ControllerFixture.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/messages/MsgPreviews.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/utilities/SCommMessage.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
class NotifyTest : public ControllerFixture
{
protected:
    void NotifyPreviewLines(int count)
    {
        for (int i = 0; i < count; ++i)
            Controller().Notify(FMsgPreviewLine(FPosition()));
    }
};

TEST_F(NotifyTest, PreviewLinesWaitInTheBatch)
{
    NotifyPreviewLines(3);
    EXPECT_TRUE(m_observer.Messages().empty());
}

TEST_F(NotifyTest, TheLineThatFillsTheBatchTravelsOnlyInItsList)
{
    // The list holds 5001 lines, so the batch size is 5000: the line that overflows the batch
    // joins the list and is not sent a second time on its own.
    NotifyPreviewLines(FController::PREVIEW_BATCH_SIZE + 1);
    EXPECT_EQ(m_observer.Messages(), (std::vector<std::string>{"900:12345 x5001"}));
}

TEST_F(NotifyTest, AnotherMessageFlushesTheBatchFirst)
{
    NotifyPreviewLines(3);
    Controller().Notify(FMsgUpdateStartRequest());
    EXPECT_EQ(m_observer.Messages(), (std::vector<std::string>{"900:12345 x3", "700:733"}));
}

// The second error arrives with an empty batch, so no list, not even an empty one, precedes it.
TEST_F(NotifyTest, AFlushedBatchIsNotSentAgain)
{
    NotifyPreviewLines(2);
    Controller().Notify(FMessage(FMessageId::ERR_LIMIT));
    Controller().Notify(FMessage(FMessageId::ERR_LIMIT));
    EXPECT_EQ(m_observer.Messages(), (std::vector<std::string>{"900:12345 x2", "2000", "2000"}));
}

struct CommCase
{
    const char* szName;
    int iSgType;
    std::string strReported;
};

// Both rows send the same message with identifier 77; the board type alone decides whether 1900 or
// 77 is reported.
const CommCase COMM_CASES[] = {
    {"board type 1 reports a comm error", 1, "1900"},
    {"board type 2 reports the module's own identifier", 2, "77"},
};

class CommMessageTest : public ControllerFixture, public ::testing::WithParamInterface<CommCase>
{
};

TEST_P(CommMessageTest, ReplacesTheCommMessageAndGoesOffline)
{
    FSys::CfgMain().m_iSgType = GetParam().iSgType;
    GoOnline();
    // Drops whatever going online reported, so that the count covers this message alone.
    m_observer.Clear();
    Controller().Notify(SCommMessage(77, 5));
    EXPECT_EQ(m_observer.Count(GetParam().strReported), 1);
    EXPECT_TRUE(Controller().GetCommError());
    // The disconnect is posted, not immediate.
    ASSERT_TRUE(m_observer.WaitFor("305"));
    EXPECT_EQ(Controller().CountHook("DoGoOffline"), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, CommMessageTest, ::testing::ValuesIn(COMM_CASES), CaseName());
} // namespace
