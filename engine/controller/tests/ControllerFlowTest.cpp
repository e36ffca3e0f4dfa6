// The flow of sets through the queue: back-pressure, loading, and handing
// out under line budgets.
#include "ControllerFixture.h"

#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Returns the pointer it was given, so a command can be made and numbered inside the list passed
// to MakeSet.
FCommand* At(FCommand* command, int line)
{
    command->SetLineNumber(line);
    return command;
}

// One set of the given commands; its lines run from the first command's to
// the last one's.
FCommandSet MakeSet(std::vector<FCommand*> commands)
{
    FCommandSet set;
    for (FCommand* command : commands)
        set.AddTail(command);
    set.SetBeginLineNumber(commands.front()->GetLineNumber());
    set.SetLastLineNumber(commands.back()->GetLineNumber());
    // A set to run, as the preview pass queues them, not one to preview.
    set.SetPreview(false);
    return set;
}

FCommandSet LineSet(int line)
{
    return MakeSet({At(new FCmdLine(), line)});
}

std::vector<std::string> Trace(const FCommandSet& set)
{
    std::vector<std::string> trace;
    for (const FCommand* command : set)
        trace.push_back(std::to_string(command->GetID()) + ":" + std::to_string(command->GetLineNumber()));
    return trace;
}

class FlowFixture : public ControllerFixture
{
public:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // With preprocessing on, the queue neither refuses sets nor reports the program loaded,
        // and most of these tests would have nothing to see.
        FSys::CfgMain().m_bPreprocess = false;
        // Running, with a subclass that takes nothing: no 200 is posted and
        // every report comes from the test's thread.
        ASSERT_TRUE(Controller().SetMode(FController::Running));
    }

    // Queues the set; a full queue keeps it too.
    void AddKeptWhenFull(const FCommandSet& set)
    {
        // Depending on the row the queue may be full or not, so both a throw of QUEUE_FULL and a
        // quiet return are accepted.
        try
        {
            Controller().AddCommandSet(set);
        }
        catch (const FMessage& error)
        {
            EXPECT_EQ(error.GetID(), FMessageId::QUEUE_FULL);
        }
    }

    // Queues sets of one line each; returns how many 201s were thrown.
    int Feed(int sets, int firstLine = 1)
    {
        int refused = 0;
        for (int i = 0; i < sets; ++i)
            try
            {
                Controller().AddCommandSet(LineSet(firstLine + i));
            }
            catch (const FMessage& error)
            {
                EXPECT_EQ(error.GetID(), FMessageId::QUEUE_FULL);
                ++refused;
            }
        return refused;
    }
};

// ---- Back-pressure and loading ----

struct LoadedCase
{
    const char* szName;
    std::function<void(FlowFixture&, FTestController&)> fnFeed;
    // A lower bound for the queue size once loading is reported.
    int iQueuedWhenLoaded;
};

class LoadedTest : public FlowFixture, public ::testing::WithParamInterface<LoadedCase>
{
};

// Three separate triggers: a program complete as the fourth set (3 + 1 = 4), the total number of
// commands, and the number of sets.
const LoadedCase LOADED_CASES[] = {
    {"a set ending the program",
     [](FlowFixture& f, FTestController& c)
     {
         f.Feed(3);
         c.AddCommandSet(MakeSet({At(new FCmdProgramComplete(), 4)}));
     },
     4},
    {"the ten thousandth command",
     [](FlowFixture&, FTestController& c)
     {
         // 4999 + 5001 = 10000 commands in just two sets, so the count has to run across sets and
         // the limit on sets plays no part.
         std::vector<FCommand*> commands;
         for (int i = 0; i < 4999; ++i)
             commands.push_back(At(new FCmdLine(), 1));
         c.AddCommandSet(MakeSet(commands));
         commands.clear();
         for (int i = 0; i < 5001; ++i)
             commands.push_back(At(new FCmdLine(), 2));
         c.AddCommandSet(MakeSet(commands));
     },
     2},
    {"ten thousand sets", [](FlowFixture& f, FTestController&) { f.Feed(FController::QUEUE_LIMIT); },
     FController::QUEUE_LIMIT},
};

// After the trigger, a further program complete must not report loading again. Unload resets that,
// so the last set brings the count of 700:706 from 1 to 2.
TEST_P(LoadedTest, TheProgramIsLoadedOnceUntilUnload)
{
    const LoadedCase& row = GetParam();
    row.fnFeed(*this, Controller());
    EXPECT_EQ(m_observer.Count("700:706"), 1);
    // Loading is announced with the progress once.
    EXPECT_EQ(m_observer.Count("700:725"), 1);
    EXPECT_GE(Controller().GetQueueSize(), row.iQueuedWhenLoaded);
    AddKeptWhenFull(MakeSet({At(new FCmdProgramComplete(), 9)}));
    EXPECT_EQ(m_observer.Count("700:706"), 1);
    Controller().Unload(false);
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().AddCommandSet(MakeSet({At(new FCmdProgramComplete(), 9)}));
    EXPECT_EQ(m_observer.Count("700:706"), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, LoadedTest, ::testing::ValuesIn(LOADED_CASES), CaseName());

// One set below the limit, with one command in each, so the number of commands stays below its
// limit too.
TEST_F(FlowFixture, FewerSetsAndCommandsDoNotLoadTheProgram)
{
    Feed(FController::QUEUE_LIMIT - 1);
    EXPECT_EQ(m_observer.Count("700:706"), 0);
}

TEST_F(FlowFixture, AFullQueueRefusesAfterQueueingAndDrainingSendsReadyOnce)
{
    // The set that brings the queue up to the limit is already answered with a throw, and so are
    // the two after it: 1 + 2 = 3.
    EXPECT_EQ(Feed(FController::QUEUE_LIMIT + 2), 3);
    // Every refused set was kept.
    EXPECT_EQ(Controller().GetQueueSize(), FController::QUEUE_LIMIT + 2);
    // Stops one set above the threshold, so the single call after the loop is the one that must
    // send 202.
    while (Controller().GetQueueSize() > FController::READY_FOR_MORE_THRESHOLD + 1)
        Controller().GetNextCommandSet();
    EXPECT_EQ(m_observer.Count("202"), 0);
    Controller().GetNextCommandSet();
    EXPECT_EQ(m_observer.Count("202"), 1);
    // Emptying the rest of the queue must not send 202 again.
    while (Controller().GetNextCommandSet())
    {
    }
    EXPECT_EQ(m_observer.Count("202"), 1);
}

TEST_F(FlowFixture, WithPreprocessingTheQueueNeverRefusesNorLoads)
{
    FSys::CfgMain().m_bPreprocess = true;
    EXPECT_EQ(Feed(FController::QUEUE_LIMIT + 1), 0);
    Controller().AddCommandSet(MakeSet({At(new FCmdProgramComplete(), 1)}));
    EXPECT_EQ(m_observer.Count("700:706"), 0);
}

// ---- Unload ----

class UnloadTest : public FlowFixture, public ::testing::WithParamInterface<FController::Mode>
{
};

// Queued, handed-out and swapped-out sets in every mode; AddressSanitizer
// reports any that Unload or the destructor leave behind.
TEST_P(UnloadTest, DropsEveryQueuedSetInEveryMode)
{
    Feed(3);
    // Hands one set out before SwapOut and queues two new ones after it, so Unload meets a backup
    // context as well as a filled queue.
    Controller().GetNextCommands();
    Controller().SwapOut();
    Feed(2, 10);
    // Each row reaches its mode by way of Scanning. The Scanning row therefore sets the same mode
    // twice, and SetMode must return true for that as well.
    ASSERT_TRUE(Controller().SetMode(FController::Scanning));
    ASSERT_TRUE(Controller().SetMode(GetParam()));
    Controller().Unload(false);
    EXPECT_EQ(Controller().GetQueueSize(), 0);
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
    EXPECT_FALSE(Controller().HasBackupContext());
    // Afterwards a program loads again.
    ASSERT_TRUE(Controller().SetMode(FController::Scanning));
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().AddCommandSet(MakeSet({At(new FCmdProgramComplete(), 1)}));
    EXPECT_EQ(m_observer.Count("700:706"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, UnloadTest,
                         ::testing::Values(FController::Idle, FController::Scanning, FController::Running,
                                           FController::ExecutingNow, FController::Paused,
                                           FController::Resuming, FController::Stopping,
                                           FController::Operation));

// ---- Line budgets ----

class BudgetTest : public FlowFixture
{
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        // Runs here begin with Start, so the Running mode set by the base is taken back first.
        ASSERT_TRUE(Controller().SetMode(FController::Idle));
    }
    // Waits until the start has been carried out, then clears the observer, so later counts cover
    // the run alone. A count of 0 means no line budget.
    void StartLines(int lines)
    {
        Controller().Start(lines);
        ASSERT_TRUE(Controller().WaitForHook("DoStart"));
        m_observer.Clear();
    }
};

TEST_F(BudgetTest, OneLineOfASetOfThreeAndTheRestGoesBack)
{
    Controller().AddCommandSet(
        MakeSet({At(new FCmdLine(), 10), At(new FCmdLine(), 11), At(new FCmdLine(), 12)}));
    StartLines(1);
    FCommandSet* set = Controller().GetNextCommands();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Trace(*set), (std::vector<std::string>{"109:10", "124:10"}));
    EXPECT_EQ(Controller().GetNextCommands(), nullptr);
    // The pointers are copied first, because completing the commands can release the set being
    // walked; the handed-out count is 0 afterwards.
    const std::vector<const FCommand*> commands(set->begin(), set->end());
    for (const FCommand* command : commands)
        Controller().CommandComplete(command);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    EXPECT_EQ(m_observer.Count("700:707"), 1);
    EXPECT_EQ(m_observer.Count("700:705"), 1);
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
    std::unique_ptr<FCommandSet> rest = Controller().GetNextCommandSet();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->GetBeginLineNumber(), 11);
    EXPECT_EQ(Trace(*rest), (std::vector<std::string>{"109:11", "109:12", "124:12"}));
}

TEST_F(BudgetTest, ARestAfterAMoveModeGetsACopyOfIt)
{
    Controller().AddCommandSet(MakeSet({At(new FCmdMoveMode(FSysEnum::MotionModeFeed), 20),
                                        At(new FCmdLine(), 20), At(new FCmdLine(), 21)}));
    StartLines(1);
    FCommandSet* set = Controller().GetNextCommands();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Trace(*set), (std::vector<std::string>{"122:20", "109:20", "124:20"}));
    Controller().Stop(FMsgPause::InitiatedByUser, "");
    Controller().SequenceComplete();
    // The first set taken after the stop is discarded; the rest to be checked comes second.
    Controller().GetNextCommandSet();
    std::unique_ptr<FCommandSet> rest = Controller().GetNextCommandSet();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(Trace(*rest), (std::vector<std::string>{"122:21", "109:21", "124:21"}));
    EXPECT_EQ(static_cast<const FCmdMoveMode*>(rest->GetHead())->GetMotionMode(), FSysEnum::MotionModeFeed);
}

// The pause takes the place of the marker: the trace ends with 112:30 and has no 124:30.
TEST_F(BudgetTest, ASetHoldingAPauseGetsNoEndMarker)
{
    Controller().AddCommandSet(MakeSet({At(new FCmdLine(), 30), At(new FCmdPause(""), 30)}));
    StartLines(1);
    FCommandSet* set = Controller().GetNextCommands();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Trace(*set), (std::vector<std::string>{"109:30", "112:30"}));
}

// The marker is put into the set by hand and must be removed when the run has no budget.
TEST_F(BudgetTest, WithoutABudgetTheEndMarkerGoes)
{
    Controller().AddCommandSet(
        MakeSet({At(new FCmdLine(), 40), At(new FCommand(FCommand::ID_END_OF_COMMAND), 40)}));
    StartLines(0);
    FCommandSet* set = Controller().GetNextCommands();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Trace(*set), (std::vector<std::string>{"109:40"}));
}

TEST_F(BudgetTest, TheLastLineRunsWithTheProgramComplete)
{
    Controller().AddCommandSet(LineSet(50));
    Controller().AddCommandSet(MakeSet({At(new FCmdProgramComplete(), 0)}));
    StartLines(1);
    FCommandSet* set = Controller().GetNextCommands();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Trace(*set), (std::vector<std::string>{"109:50", "125:0"}));
    EXPECT_EQ(Controller().GetQueueSize(), 0);
    const std::vector<const FCommand*> commands(set->begin(), set->end());
    for (const FCommand* command : commands)
        Controller().CommandComplete(command);
    EXPECT_EQ(m_observer.Count("700:708"), 1);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
}

// Three sets of one line against a budget of two: two requests succeed, the third gives null, and
// 3 - 2 = 1 set stays queued.
TEST_F(BudgetTest, NoMoreLinesAreTakenThanTheBudget)
{
    Controller().AddCommandSet(LineSet(60));
    Controller().AddCommandSet(LineSet(61));
    Controller().AddCommandSet(LineSet(62));
    StartLines(2);
    EXPECT_NE(Controller().GetNextCommands(), nullptr);
    EXPECT_NE(Controller().GetNextCommands(), nullptr);
    EXPECT_EQ(Controller().GetNextCommands(), nullptr);
    EXPECT_EQ(Controller().GetQueueSize(), 1);
}
} // namespace
