// Execute-now sets and special sequences: the mode they run in, the mode
// written back, their completion updates, a sequence during a pause and an
// error in the middle of them.
#include "ControllerFixture.h"

#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/FakeInterpreter.h"

#include <gtest/gtest.h>

namespace
{
// Builds a set from the commands in the order given. With executeNow false it is an ordinary
// program set that waits in the queue for a run.
FCommandSet Sequence(std::vector<FCommand*> commands, bool executeNow = true)
{
    FCommandSet set;
    for (FCommand* command : commands)
        set.AddTail(command);
    set.ExecuteNow(executeNow);
    // Program sets are the ones to run, not to preview.
    set.SetPreview(false);
    set.SetBeginLineNumber(0);
    return set;
}

// The closing command carries the id for the end of a tool change, so the sequence finishes with
// 700:727 and not with the 700:708 of a whole program.
FCommandSet ToolChangeSequence(int tool)
{
    return Sequence({new FCmdToolChange(tool), new FCmdProgramComplete(FCommand::ID_END_TOOL_CHANGE)});
}

// Plays the UI manager: 400 swaps the run out, 402 sends the set the
// generator would restart with, 21 restores the context; 501 (the pause is
// complete) is only recorded by the test's observer.
class FUiManager : public SObserver
{
public:
    explicit FUiManager(FTestController& controller) : m_controller(controller) {}
    // The controller is called back from within its own notification, so the swap is already done
    // when the Pause() that sent 400 returns. The tests rely on this when they check for the
    // backup context right after Pause().
    void Update(const SObservable&, const SMessage& message) override
    {
        const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
        if (!engineMessage)
            return;
        switch (engineMessage->GetID())
        {
        case FMessageId::STOP:
            m_controller.SwapOut();
            break;
        case FMessageId::RESTART:
            m_controller.AddCommandSet(Sequence({new FCmdFeedrate(5.0)}, false));
            break;
        case FMessageId::CONTEXT_RESTORED:
            m_controller.ContextRestored();
            break;
        default:
            break;
        }
    }

private:
    FTestController& m_controller;
};

// The controller executes queued sets itself by default here. Tests switch that off where sets
// must stay in the queue to be counted or swapped out.
class SequenceTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FSys::CfgMain().m_bPreprocess = false;
        Controller().SetExecuteQueuedSets(true);
    }
};

TEST_F(SequenceTest, ExecuteNowSetsRunInExecutingNowThenTheModeIsWrittenBack)
{
    // Queuing the set is enough to run it; Start() is not called. The work finishes later, so the
    // updates are awaited before any result is read.
    Controller().AddCommandSet(ToolChangeSequence(4));
    ASSERT_TRUE(m_observer.WaitFor("700:727"));
    ASSERT_TRUE(m_observer.WaitFor("700:720"));
    const std::string executingNow = "@" + std::to_string(FController::ExecutingNow);
    // Each entry ends with the mode in which the command completed, so this shows that both the
    // tool change and its end marker ran in ExecutingNow, before the mode went back to Idle.
    EXPECT_EQ(Controller().Completed(),
              (std::vector<std::string>{"118:0" + executingNow, "138:0" + executingNow}));
    EXPECT_EQ(FMachine::Instance().GetCurrentTool(), 4);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
}

TEST_F(SequenceTest, ASequenceInAPauseRunsAfterSwapOutAndTheRunComesBack)
{
    FUiManager ui(Controller());
    Controller().Attach(ui);
    // A run of two sets the subclass has not taken yet.
    Controller().SetExecuteQueuedSets(false);
    Controller().AddCommandSet(Sequence({new FCmdFeedrate(1.0)}, false));
    Controller().AddCommandSet(Sequence({new FCmdFeedrate(2.0)}, false));
    Controller().Start(0);
    ASSERT_TRUE(Controller().WaitForHook("DoStart"));
    Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
    ASSERT_TRUE(Controller().HasBackupContext());
    // Pause() alone leaves the controller in Pausing. These two calls report that the pause is
    // complete and the motion has stopped, which brings it to Paused.
    Controller().PauseComplete();
    Controller().OnStopMotion();
    ASSERT_EQ(Controller().GetMode(), FController::Paused);
    EXPECT_EQ(m_observer.Count("501"), 1);

    // Execution goes on only now, when the two program sets are already in the backup context, so
    // that just the tool change is there to run.
    Controller().SetExecuteQueuedSets(true);
    Controller().AddCommandSet(ToolChangeSequence(7));
    ASSERT_TRUE(m_observer.WaitFor("700:727"));
    // Polled, because the mode may be written back only after the 700:727 update has gone out.
    EXPECT_TRUE(WaitUntil([&] { return Controller().GetMode() == FController::Paused; }));
    EXPECT_EQ(FMachine::Instance().GetCurrentTool(), 7);
    // The sequence must not use up the saved run, which the resume below still needs.
    EXPECT_TRUE(Controller().HasBackupContext());

    // The resume brings the run back: SwapIn and 21.
    Controller().SetExecuteQueuedSets(false);
    // Switched off again before the start, so that the two restored sets stay in the queue and can
    // be counted.
    Controller().Start(0);
    ASSERT_TRUE(m_observer.WaitFor("21"));
    ASSERT_TRUE(Controller().WaitForHook("DoStart", 2));
    EXPECT_FALSE(Controller().HasBackupContext());
    EXPECT_EQ(Controller().GetQueueSize(), 2);
    Controller().Detach(ui);
}

TEST_F(SequenceTest, ASequenceEndingWhilePausingGivesTheRunBack)
{
    Controller().SetExecuteQueuedSets(false);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().AddCommandSet(Sequence({new FCmdFeedrate(1.0)}, false));
    // No UI manager is attached in this test, so the run is swapped out by hand before the pause.
    Controller().SwapOut();
    Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
    ASSERT_EQ(Controller().GetMode(), FController::Pausing);
    // PauseComplete() has not been called, so the sequence ends while the mode is still Pausing.
    // Its end must bring the saved set back and send 21 without a resume.
    Controller().ProgramComplete(FCommand::ID_END_TOOL_CHANGE, false, false);
    EXPECT_EQ(m_observer.Count("700:727"), 1);
    ASSERT_TRUE(m_observer.WaitFor("21"));
    EXPECT_FALSE(Controller().HasBackupContext());
    EXPECT_EQ(Controller().GetQueueSize(), 1);
}

TEST_F(SequenceTest, AnErrorInTheLoopDropsTheOtherExecuteNowSets)
{
    // Queued while Running, so that no pass starts before all are in.
    Controller().SetExecuteQueuedSets(false);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    // Without an interpreter a configuration change is an internal error.
    FFakeInterpreter formulas;
    // The owner is static and points to a local object, so it is cleared again at the end of the
    // test.
    FCmdChangeConfig::SetFormulaOwner(&formulas);
    auto* change = new FCmdChangeConfig("change");
    change->SetFormula(new double(1.0));
    // The failing set goes in ahead of the tool change, so the error strikes while another
    // execute-now set is still waiting.
    Controller().AddCommandSet(Sequence({change}));
    Controller().AddCommandSet(ToolChangeSequence(9));
    ASSERT_TRUE(Controller().SetMode(FController::Idle));
    Controller().SetExecuteQueuedSets(true);
    // Execution is on and the mode is Idle by now, so adding this set starts the pass over all
    // three. It is not an execute-now set and must survive the error.
    Controller().AddCommandSet(Sequence({new FCmdFeedrate(3.0)}, false));
    ASSERT_TRUE(m_observer.WaitFor("9998"));
    // Of the three sets only the ordinary one may remain. Polled, since the error message can
    // arrive before the others are dropped.
    EXPECT_TRUE(WaitUntil([&] { return Controller().GetQueueSize() == 1; }));
    EXPECT_EQ(m_observer.Count("700:727"), 0);
    EXPECT_NE(FMachine::Instance().GetCurrentTool(), 9);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    FCmdChangeConfig::SetFormulaOwner(nullptr);
}

// ---- Program complete ----

struct CompleteCase
{
    const char* szName;
    unsigned int uId;
    // The update expected for this id, which must be sent once and be the last message.
    const char* szUpdate;
};

const CompleteCase COMPLETE_CASES[] = {
    {"program", FCommand::ID_PROGRAM_COMPLETE, "700:708"},
    {"tool change", FCommand::ID_END_TOOL_CHANGE, "700:727"},
    {"sensing one tool", FCommand::ID_END_SENSE_TOOL, "700:728"},
    {"sensing all tools", FCommand::ID_END_SENSE_ALL_TOOLS, "700:729"},
    {"post-scan moves", FCommand::ID_END_POST_SCAN, "700:730"},
    {"point move", FCommand::ID_END_POINT_MOVE, "700:731"},
};

class ProgramCompleteTest : public ControllerFixture, public ::testing::WithParamInterface<CompleteCase>
{
};

TEST_P(ProgramCompleteTest, GivesItsUpdateAndGoesIdle)
{
    const CompleteCase& row = GetParam();
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().ProgramComplete(row.uId, false, false);
    EXPECT_EQ(m_observer.Count(row.szUpdate), 1);
    EXPECT_EQ(m_observer.Messages().back(), row.szUpdate);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    // No run was swapped out, so there is no context to restore and 21 must not be sent.
    EXPECT_EQ(m_observer.Count("21"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramCompleteTest, ::testing::ValuesIn(COMPLETE_CASES), CaseName());
} // namespace
