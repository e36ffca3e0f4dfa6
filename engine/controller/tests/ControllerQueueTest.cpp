#include "ControllerFixture.h"

#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/Command.h"
#include "tarvex/commands/CommandSet.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// A set for lines `begin` to `end`: one bare command a line (nothing the
// controller executes itself), then
// the end marker the geometry thread leaves.
FCommandSet MakeSet(int begin, int end)
{
    FCommandSet set;
    for (int line = begin; line <= end; ++line)
    {
        auto* command = new FCommand(FCommand::ID_PLACE_HOLDER);
        command->SetLineNumber(line);
        set.AddTail(command);
    }
    auto* marker = new FCommand(FCommand::ID_END_OF_COMMAND);
    marker->SetLineNumber(end);
    set.AddTail(marker);
    set.SetBeginLineNumber(begin);
    set.SetLastLineNumber(end);
    // A set to run, as the preview pass queues them, not one to preview.
    set.SetPreview(false);
    return set;
}

class QueueTest : public ControllerFixture
{
protected:
    void Queue(int sets)
    {
        for (int i = 0; i < sets; ++i)
            Controller().AddCommandSet(MakeSet(10 * i, 10 * i + 1));
    }

    // Four sets queued, the first two handed out when the run is paused.
    void PauseWithTwoSetsInHand()
    {
        Queue(4);
        ASSERT_TRUE(Controller().SetMode(FController::Running));
        Controller().GetNextCommands();
        Controller().GetNextCommands();
        Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
    }

    // The begin lines of the queued sets, taken from the queue in order.
    std::vector<int> TakeQueuedBegins()
    {
        std::vector<int> begins;
        while (auto set = Controller().GetNextCommandSet())
            begins.push_back(set->GetBeginLineNumber());
        return begins;
    }
};

TEST_F(QueueTest, SetsAreHandedOutInOrderOnlyWhileRunning)
{
    Queue(3);
    EXPECT_EQ(Controller().GetNextCommands(), nullptr);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    for (int i = 0; i < 3; ++i)
    {
        FCommandSet* set = Controller().GetNextCommands();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetBeginLineNumber(), 10 * i);
        // Without a line budget the end marker goes.
        EXPECT_NE(set->GetTail()->GetID(), FCommand::ID_END_OF_COMMAND);
    }
    EXPECT_EQ(Controller().GetNextCommands(), nullptr);
    EXPECT_EQ(Controller().GetHandedOutCount(), 3);
}

TEST_F(QueueTest, ASetArrivingWhileRunningGoesToTheSubclassAtOnce)
{
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Queue(1);
    EXPECT_EQ(Controller().CountHook("ProcessQueuedCommands"), 1);
}

TEST_F(QueueTest, ReadyForMoreIsSentOnceTheQueueDrainsToTheThreshold)
{
    Queue(FController::READY_FOR_MORE_THRESHOLD + 2);
    Controller().GetNextCommandSet();
    EXPECT_EQ(m_observer.Count("202"), 0);
    Controller().GetNextCommandSet();
    EXPECT_EQ(m_observer.Count("202"), 1);
    Controller().GetNextCommandSet();
    EXPECT_EQ(m_observer.Count("202"), 1);
}

TEST_F(QueueTest, PauseCompleteReturnsHandedOutSetsToTheHeadInOrder)
{
    PauseWithTwoSetsInHand();
    Controller().PauseComplete();
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
    EXPECT_EQ(TakeQueuedBegins(), (std::vector<int>{0, 10, 20, 30}));
}

TEST_F(QueueTest, CompletingEveryCommandOfASetRemovesIt)
{
    Queue(2);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    FCommandSet* set = Controller().GetNextCommands();
    std::vector<const FCommand*> commands(set->begin(), set->end());
    for (const FCommand* command : commands)
        Controller().CommandComplete(command);
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
    EXPECT_EQ(Controller().GetQueueSize(), 1);
}

TEST_F(QueueTest, AnEndMarkerCompletesTheSequence)
{
    FCommandSet set = MakeSet(5, 5);
    Controller().AddCommandSet(set);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    FCommandSet* handed = Controller().GetNextCommands();
    // A marker the subclass keeps: completing it ends the sequence.
    auto* marker = new FCommand(FCommand::ID_END_OF_COMMAND);
    handed->AddHead(marker);
    Controller().CommandComplete(marker);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    EXPECT_EQ(m_observer.Count("700:707"), 1);
    EXPECT_EQ(m_observer.Count("700:720"), 1);
    // What was left of the set is queued again and its line reported.
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
    EXPECT_EQ(Controller().GetQueueSize(), 1);
    EXPECT_EQ(m_observer.Count("700:705"), 1);
}

TEST_F(QueueTest, AProgramCompleteEndsTheRun)
{
    FCommandSet set;
    set.AddTail(new FCmdProgramComplete(FCommand::ID_PROGRAM_COMPLETE, true, false));
    Controller().AddCommandSet(set);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    FCommandSet* handed = Controller().GetNextCommands();
    Controller().CommandComplete(handed->GetHead());
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    // The final progress goes out before the completion.
    const std::vector<std::string> messages = m_observer.Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.back(), "700:708");
    EXPECT_EQ(m_observer.Count("700:708"), 1);
    EXPECT_GE(m_observer.Count("700:725"), 1);
    EXPECT_EQ(m_observer.Count("700:720"), 1);
}

TEST_F(QueueTest, UnloadDropsEverySetAndGoesIdle)
{
    Queue(3);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().SwapOut();
    ASSERT_TRUE(Controller().HasBackupContext());
    Queue(2);
    Controller().Unload(false);
    EXPECT_EQ(Controller().GetQueueSize(), 0);
    EXPECT_FALSE(Controller().HasBackupContext());
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
}

TEST_F(QueueTest, SwapOutKeepsTheRunAndSwapInBringsItBack)
{
    Queue(3);
    Controller().SwapOut();
    EXPECT_EQ(Controller().GetQueueSize(), 0);
    Queue(1);
    Controller().SwapIn();
    EXPECT_EQ(Controller().GetQueueSize(), 3);
    EXPECT_FALSE(Controller().HasBackupContext());
}

// The test plays the UI manager: 400 swaps the run out, 402 sends a restart
// set, 21 restores the context.
class FUiManager : public SObserver
{
public:
    explicit FUiManager(FTestController& controller) : m_controller(controller) {}
    void Update(const SObservable&, const SMessage& message) override
    {
        const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
        if (!engineMessage)
            return;
        if (engineMessage->GetID() == FMessageId::STOP)
            m_controller.SwapOut();
        else if (engineMessage->GetID() == FMessageId::RESTART)
            m_controller.AddCommandSet(MakeSet(100, 100));
        else if (engineMessage->GetID() == FMessageId::CONTEXT_RESTORED)
            m_controller.ContextRestored();
    }

private:
    FTestController& m_controller;
};

// A UI manager that swaps the run out as soon as it hears 400: inside the
// notification, or from a thread of its own that does not wait for the
// pause to complete.
class FEagerUiManager : public SObserver
{
public:
    FEagerUiManager(FTestController& controller, bool ownThread)
        : m_controller(controller), m_bOwnThread(ownThread)
    {
    }
    ~FEagerUiManager() override
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    void Update(const SObservable&, const SMessage& message) override
    {
        const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
        if (!engineMessage || engineMessage->GetID() != FMessageId::STOP)
            return;
        if (m_bOwnThread)
            m_thread = std::thread([this] { m_controller.SwapOut(); });
        else
            m_controller.SwapOut();
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    FTestController& m_controller;
    bool m_bOwnThread;
    std::thread m_thread;
};

struct EagerSwapCase
{
    const char* szName;
    bool bOwnThread;
};

const EagerSwapCase EAGER_SWAP_CASES[] = {
    {"inside the notification", false},
    {"from its own thread", true},
};

class EagerSwapTest : public QueueTest, public ::testing::WithParamInterface<EagerSwapCase>
{
};

// The sets in hand at the pause are saved with the run and come back with it.
TEST_P(EagerSwapTest, ASwapOutOn400LosesNoSet)
{
    FEagerUiManager ui(Controller(), GetParam().bOwnThread);
    Controller().Attach(ui);
    PauseWithTwoSetsInHand();
    Controller().PauseComplete();
    ui.Join();
    Controller().Detach(ui);
    ASSERT_TRUE(Controller().HasBackupContext());
    Controller().SwapIn();
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
    EXPECT_EQ(TakeQueuedBegins(), (std::vector<int>{0, 10, 20, 30}));
}

INSTANTIATE_TEST_SUITE_P(UiManagers, EagerSwapTest, ::testing::ValuesIn(EAGER_SWAP_CASES), CaseName());

TEST_F(QueueTest, APausedRunResumesFromItsBackupContext)
{
    FUiManager ui(Controller());
    Controller().Attach(ui);
    Controller().SetTakeQueuedSets(true);
    Queue(2);
    Controller().Start(0);
    ASSERT_TRUE(Controller().WaitForHook("DoStart"));
    Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
    ASSERT_TRUE(Controller().HasBackupContext());
    Controller().PauseComplete();
    Controller().OnStopMotion();
    ASSERT_EQ(Controller().GetMode(), FController::Paused);
    // Resume: the restart set runs in Resuming, then the run comes back.
    Controller().Start(0);
    ASSERT_TRUE(m_observer.WaitFor("402"));
    ASSERT_TRUE(Controller().WaitForHook("DoStart", 2));
    EXPECT_EQ(Controller().GetMode(), FController::Running);
    EXPECT_FALSE(Controller().HasBackupContext());
    EXPECT_EQ(Controller().GetQueueSize(), 2);
    Controller().Detach(ui);
}
} // namespace
