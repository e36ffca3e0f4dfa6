#include "tarvex/Engine.h"
#include "tarvex/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A command and a preview that count their living instances, so that a test
// sees every one handed to a message deleted exactly once.
class FCountedCommand : public FCommand
{
public:
    explicit FCountedCommand(int line) : FCommand(FCommand::ID_COMMAND)
    {
        SetLineNumber(line);
        ++s_iAlive;
    }
    FCountedCommand(const FCountedCommand& other) : FCommand(other) { ++s_iAlive; }
    ~FCountedCommand() override { --s_iAlive; }

    FCountedCommand* Clone() const override { return new FCountedCommand(*this); }

    static inline int s_iAlive = 0;
};

class FCountedPreview : public FMsgPreview
{
public:
    explicit FCountedPreview(int line) : FMsgPreview(FMessageId::PREVIEW_LINE)
    {
        SetLineNumber(line);
        ++s_iAlive;
    }
    FCountedPreview(const FCountedPreview& other) : FMsgPreview(other) { ++s_iAlive; }
    ~FCountedPreview() override { --s_iAlive; }

    FCountedPreview* Clone() const override { return new FCountedPreview(*this); }

    static inline int s_iAlive = 0;
};

// Every counted object made in a test is gone when it ends: none leaked, none
// deleted twice.
class MessageOwnership : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(FCountedCommand::s_iAlive, 0);
        EXPECT_EQ(FCountedPreview::s_iAlive, 0);
    }

    static int LineOf(const FCommand* command) { return command ? command->GetLineNumber() : -1; }
};

TEST_F(MessageOwnership, ControllerStatusSetCurrentCommandDeletesThePreviousOne)
{
    FMsgUpdateControllerStatus status(FPosition(), new FCountedCommand(1));
    status.SetCurrentComand(new FCountedCommand(2));
    EXPECT_EQ(FCountedCommand::s_iAlive, 1);
    EXPECT_EQ(LineOf(status.GetCurrentCommand()), 2);

    status.SetCurrentComand(nullptr);
    EXPECT_EQ(FCountedCommand::s_iAlive, 0);
    EXPECT_EQ(status.GetCurrentCommand(), nullptr);
}

TEST_F(MessageOwnership, ControllerStatusKeepsTheCommandItIsHandedAgain)
{
    auto* command = new FCountedCommand(3);
    FMsgUpdateControllerStatus status(FPosition(), command);
    status.SetCurrentComand(command);
    EXPECT_EQ(FCountedCommand::s_iAlive, 1);
    EXPECT_EQ(LineOf(status.GetCurrentCommand()), 3);
}

TEST_F(MessageOwnership, ControllerStatusHistoryKeepsOrderAndIgnoresNull)
{
    FMsgUpdateControllerStatus status;
    status.AppendCommand(new FCountedCommand(10));
    status.AppendCommand(nullptr);
    status.AppendCommand(new FCountedCommand(11));
    ASSERT_EQ(status.GetHistory().size(), 2u);
    EXPECT_EQ(LineOf(status.GetHistory().front()), 10);
    EXPECT_EQ(LineOf(status.GetHistory().back()), 11);
}

TEST_F(MessageOwnership, ControllerStatusClearDeletesEverything)
{
    FMsgUpdateControllerStatus status(FPosition(1, 2, 3, 4), new FCountedCommand(1));
    status.AppendCommand(new FCountedCommand(2));
    status.Clear();
    EXPECT_EQ(FCountedCommand::s_iAlive, 0);
    EXPECT_EQ(status.GetCurrentCommand(), nullptr);
    EXPECT_TRUE(status.GetHistory().empty());
}

TEST_F(MessageOwnership, ControllerStatusAssignmentReplacesCommandAndHistory)
{
    FMsgUpdateControllerStatus target(FPosition(), new FCountedCommand(1));
    target.AppendCommand(new FCountedCommand(2));
    target.AppendCommand(new FCountedCommand(3));
    {
        FMsgUpdateControllerStatus source(FPosition(9, 9, 9, 0), nullptr);
        source.AppendCommand(new FCountedCommand(20));
        target = source;
    }
    EXPECT_EQ(FCountedCommand::s_iAlive, 1);
    EXPECT_EQ(target.GetCurrentCommand(), nullptr);
    ASSERT_EQ(target.GetHistory().size(), 1u);
    EXPECT_EQ(LineOf(target.GetHistory().front()), 20);
    EXPECT_EQ(target.GetCurrentPosition(), FPosition(9, 9, 9, 0));
}

TEST_F(MessageOwnership, PreviewListOwnsTheMessagesItIsGiven)
{
    auto* messages = new FMsgPreviewMessageList::MessageList{new FCountedPreview(1), new FCountedPreview(2)};
    {
        const FMsgPreviewMessageList list(messages);
        EXPECT_EQ(list.GetMessageList().size(), 2u);
        const std::unique_ptr<FMsgPreviewMessageList> copy(list.Clone());
        EXPECT_EQ(FCountedPreview::s_iAlive, 4) << "the clone shares the previews";
    }
    EXPECT_EQ(FCountedPreview::s_iAlive, 0);
}

TEST_F(MessageOwnership, PreviewListDropsNullsAndTakesNoListAsEmpty)
{
    const FMsgPreviewMessageList none(nullptr);
    EXPECT_TRUE(none.GetMessageList().empty());

    const FMsgPreviewMessageList withNull(
        new FMsgPreviewMessageList::MessageList{nullptr, new FCountedPreview(5), nullptr});
    ASSERT_EQ(withNull.GetMessageList().size(), 1u);
    const std::unique_ptr<FMsgPreviewMessageList> copy(withNull.Clone());
    ASSERT_EQ(copy->GetMessageList().size(), 1u);
    EXPECT_EQ(dynamic_cast<const FMsgPreview&>(*copy->GetMessageList().front()).GetLineNumber(), 5);
}

TEST_F(MessageOwnership, PreviewListAssignmentReplacesTheBatch)
{
    FMsgPreviewMessageList target(new FMsgPreviewMessageList::MessageList{new FCountedPreview(1)});
    {
        const FMsgPreviewMessageList source(
            new FMsgPreviewMessageList::MessageList{new FCountedPreview(7), new FCountedPreview(8)});
        target = source;
    }
    EXPECT_EQ(FCountedPreview::s_iAlive, 2);
    ASSERT_EQ(target.GetMessageList().size(), 2u);
    EXPECT_EQ(dynamic_cast<const FMsgPreview&>(*target.GetMessageList().back()).GetLineNumber(), 8);
}

TEST_F(MessageOwnership, MessagesHoldingOneCommandDeleteTheirClones)
{
    const FCountedCommand command(4);
    {
        const FMsgUpdatePosition position(FPosition(), FPosition(), FPosition(), &command, false, false,
                                          FMsgUpdatePosition::TriggerMotion);
        const FMsgUpdateBeginCommand begin(command);
        const std::unique_ptr<FMessage> positionCopy(position.Clone());
        const std::unique_ptr<FMessage> beginCopy(begin.Clone());
        EXPECT_EQ(FCountedCommand::s_iAlive, 5);
    }
    EXPECT_EQ(FCountedCommand::s_iAlive, 1);
}

} // namespace
