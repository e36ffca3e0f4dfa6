/*
 * Checks where a run starts after the controller has scanned a queued program to a target line,
 * and what state the scan reports and leaves behind. A test queues its sets first, then starts the
 * scan and waits for the completion message, from which it reads success, end position, tool and
 * modal values. What is then left at the head of the queue shows which commands the run would
 * begin with.
 */
#include "PreviewFixture.h"

#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/config/CfgToolChange.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The line and commands ("<id>:<line>") of a set.
std::string Describe(const FCommandSet& set)
{
    std::string text = std::to_string(set.GetBeginLineNumber()) + ":";
    for (const FCommand* command : set)
        text += " " + std::to_string(command->GetID()) + "@" + std::to_string(command->GetLineNumber());
    return text;
}
} // namespace

// Scans over program sets as the preview pass queues them (sets to run).
class ScanFixture : public PreviewFixture
{
public:
    // Public because the lambdas in TARGET_CASES call it from outside the class.
    void Add(int line, std::vector<FCommand*> commands)
    {
        Controller().AddCommandSet(Set(line, std::move(commands), false));
    }
    // Puts commands of several lines into one set, so that a target can fall in the middle of it
    // and the set has to be split.
    void AddGanged(std::vector<std::pair<int, FCommand*>> commands)
    {
        Controller().AddCommandSet(Ganged(std::move(commands), false));
    }

protected:
    // Scans and waits for the answer.
    std::unique_ptr<FMsgUpdateScanComplete> ScanTo(int line)
    {
        Controller().Scan(line);
        // Null means that the wait for the message failed. A refused or unsuccessful scan still
        // answers, with Successful() false.
        if (!m_recorder.WaitFor("700:710"))
            return nullptr;
        return m_recorder.Last<FMsgUpdateScanComplete>();
    }
    std::string Head()
    {
        // This takes the set out of the queue, so a second call would describe the one after it.
        std::unique_ptr<FCommandSet> head = Controller().GetNextCommandSet();
        return head ? Describe(*head) : "none";
    }
};

struct TargetCase
{
    const char* szName;
    // A function rather than a list of sets, so that the commands are allocated only when the
    // row's test runs.
    std::function<void(ScanFixture&)> fnProgram;
    int iTarget;
    // The set the run starts with; the feed move of the line before it ended
    // at X = dX.
    const char* szHead;
    double dX;
};

class ScanTargetTest : public ScanFixture, public ::testing::WithParamInterface<TargetCase>
{
};

// Each line L feeds to X = L.
const TargetCase TARGET_CASES[] = {
    {"a set's begin line stops before it",
     [](ScanFixture& t)
     {
         for (int line = 1; line <= 5; ++line)
             t.Add(line, {Feed(line, 0, 0)});
     },
     3, "3: 109@3", 2.0},
    {"a line inside a ganged set starts at its first command",
     [](ScanFixture& t)
     {
         t.AddGanged(
             {{10, Feed(10, 0, 0)}, {11, new FCmdToolChange(5)}, {11, Feed(11, 0, 0)}, {12, Feed(12, 0, 0)}});
     },
     11, "11: 118@11 109@11 109@12", 10.0},
    {"a line without commands starts at the next one",
     [](ScanFixture& t)
     {
         for (int line : {1, 2, 5, 6})
             t.Add(line, {Feed(line, 0, 0)});
     },
     3, "5: 109@5", 2.0},
    {"a subroutine further down is walked through",
     [](ScanFixture& t)
     {
         for (int line : {1, 2, 40, 41, 3, 4})
             t.Add(line, {Feed(line, 0, 0)});
     },
     3, "3: 109@3", 41.0},
    {"a blank line after a subroutine call",
     [](ScanFixture& t)
     {
         for (int line : {1, 2, 40, 41, 4})
             t.Add(line, {Feed(line, 0, 0)});
     },
     3, "4: 109@4", 41.0},
    {"a ganged set stepping over a blank line",
     [](ScanFixture& t) {
         t.AddGanged({{1, Feed(1, 0, 0)}, {2, Feed(2, 0, 0)}, {4, Feed(4, 0, 0)}});
     },
     3, "4: 109@4", 2.0},
};

TEST_P(ScanTargetTest, TheRunStartsAtTheTarget)
{
    const TargetCase& row = GetParam();
    row.fnProgram(*this);
    const auto complete = ScanTo(row.iTarget);
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(complete->Successful());
    // The report carries the line asked for, even where the run starts at a later one.
    EXPECT_EQ(complete->GetLineNumber(), row.iTarget);
    EXPECT_DOUBLE_EQ(complete->GetScanEndPosition().GetValue(0), row.dX);
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    EXPECT_EQ(Controller().GetScanToLine(), row.iTarget);
    // Compared last, since Head() changes the queue.
    EXPECT_EQ(Head(), row.szHead);
}

INSTANTIATE_TEST_SUITE_P(Targets, ScanTargetTest, ::testing::ValuesIn(TARGET_CASES), CaseName());

class ScanTest : public ScanFixture
{
};

TEST_F(ScanTest, PastTheEndFailsAndRestoresTheMode)
{
    for (int line = 1; line <= 3; ++line)
        Add(line, {Feed(line, 0, 0)});
    Add(4, {new FCmdProgramComplete()});
    const auto complete = ScanTo(9);
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->Successful());
    EXPECT_EQ(complete->GetLineNumber(), 9);
    // Tells a target that was not found from a scan that was refused, which reports false here.
    EXPECT_TRUE(complete->ScannedWholeFile());
    EXPECT_EQ(Controller().GetMode(), FController::Idle);
    EXPECT_EQ(Controller().GetScanToLine(), -1);
    EXPECT_EQ(m_recorder.Count("400"), 0);
}

TEST_F(ScanTest, NotAllowedAnswersAtOnce)
{
    Add(1, {Feed(1, 0, 0)});
    // After this call the controller refuses to scan, and the set queued above must still be there
    // afterwards.
    Controller().PrepareForPostScanOps();
    const auto complete = ScanTo(1);
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->Successful());
    EXPECT_FALSE(complete->ScannedWholeFile());
    EXPECT_EQ(Controller().GetQueueSize(), 1);
}

// Just after a tool change and a fixture change the scan reports them and
// puts them into the machine; a later line keeps them too.
TEST_F(ScanTest, TheStateAtTheTargetGoesIntoTheMachine)
{
    FSys::CfgFixture(3).m_offGeom = FOffset(2.0, 0.0, -1.0, 0.0);
    FSys::CfgTool(6).m_offGeom = FOffset(0.0, 0.0, 0.5, 0.0);
    Add(1, {new FCmdFixtureOffset(3)});
    Add(2, {new FCmdToolChange(7)});
    auto* offset = new FCmdToolOffset();
    offset->SetToolOffsetSelection(7);
    offset->SetOffsetMode(FSysEnum::OffsetAdd);
    auto* output = new FCmdOutputLine();
    FBitAction on(FController::INPUT_LINE_COUNT);
    on.SetOn(2);
    output->SetOutputLines(on);
    Add(3, {offset, new FCmdFeedrate(12.0), new FCmdSpindleSpeed(800.0), output, Rapid(1, 1, 1)});
    Add(4, {Feed(2, 1, 1)});
    const auto complete = ScanTo(4);
    ASSERT_NE(complete, nullptr);
    ASSERT_TRUE(complete->Successful());
    EXPECT_EQ(complete->GetToolNumber(), 7);
    EXPECT_EQ(complete->GetOffsetToolNumber(), 7);
    EXPECT_EQ(complete->GetToolOffsetMode(), FSysEnum::OffsetAdd);
    EXPECT_DOUBLE_EQ(complete->GetScanEndFeedrate(), 12.0);
    EXPECT_DOUBLE_EQ(complete->GetScanEndSpindleSpeed(), 800.0);
    EXPECT_TRUE(complete->GetScanEndOutputLines().Get(2));
    EXPECT_EQ(complete->GetScanEndPosition(), FPosition(1, 1, 1, 0));
    FMachine& machine = FMachine::Instance();
    EXPECT_EQ(machine.GetProgramFixtureOffset(), 3);
    // Only the fixture's offset is expected here; the 0.5 set for the tool does not show up in it.
    EXPECT_EQ(machine.GetOffsetMachToProg(), FOffset(2.0, 0.0, -1.0, 0.0));
    EXPECT_EQ(machine.GetCurrentTool(), 7);
    EXPECT_EQ(machine.GetOffsetTool(), 7);
    EXPECT_EQ(m_recorder.Count("400"), 1);
    // The program line follows the scan's report.
    EXPECT_TRUE(m_recorder.WaitFor("700:705"));
    EXPECT_EQ(m_recorder.Count("700:705"), 1);
}

TEST_F(ScanTest, ToolChangesOfTheOperatorLeaveTheMachinesTool)
{
    // With this mode the report still names tool 7, but the machine's current tool stays 0, while
    // in the test above it becomes 7.
    FSys::CfgToolChange().m_iMode = 2;
    Add(1, {new FCmdToolChange(7)});
    Add(2, {Feed(2, 0, 0)});
    const auto complete = ScanTo(2);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->GetToolNumber(), 7);
    EXPECT_EQ(FMachine::Instance().GetCurrentTool(), 0);
}

// A scan walks sets to run: what it previews says so.
TEST_F(ScanTest, AScanSendsNoPreviews)
{
    Add(1, {Feed(1, 0, 0)});
    Add(2, {Feed(2, 0, 0)});
    ASSERT_NE(ScanTo(2), nullptr);
    // An empty list passes too; the check applies only to previews that were sent.
    for (const std::string& preview : m_recorder.Previews())
        EXPECT_NE(preview.find(" -"), std::string::npos) << preview;
}
