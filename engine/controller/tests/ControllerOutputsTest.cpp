/*
 * Checks how requested output line changes are tested against interlocks and the idle feed hold
 * before they reach the board. Requests come in as bit actions or as M-code numbers that a
 * configured table turns into actions; results are read from the controller's line state and its
 * list of writes. DoSetOutputLines throws on a refusal, while SetOutputLines reports it as a
 * message.
 */
#include "ControllerFixture.h"

#include "tarvex/common/BitAction.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgInterlock.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
constexpr int LINE_COUNT = FCfgMcodeOutput::INT_OUTPUT_LINES;

FBitAction Switch(int line, bool on)
{
    FBitAction action(LINE_COUNT);
    if (on)
        action.SetOn(line);
    else
        action.SetOff(line);
    return action;
}

class OutputsTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Interlock 3: lines 1 and 2 never on together.
        FCfgInterlock& interlock = FSys::CfgInterlock(3);
        interlock.m_iOutputLine1 = 1;
        interlock.m_bOn1 = true;
        interlock.m_iOutputLine2 = 2;
        interlock.m_bOn2 = true;
        FCfgMcodeOutput& output = FSys::CfgMcodeOutput(4);
        output.m_iNumber = 8;
        output.m_bactOutput.SetOn(5);
    }
};

TEST_F(OutputsTest, AnAllowedChangeReachesTheBoard)
{
    Controller().DoSetOutputLines(Switch(1, true));
    EXPECT_TRUE(Controller().GetOutputLines().Get(1));
    ASSERT_EQ(Controller().WrittenOutputs().size(), 1u);
}

TEST_F(OutputsTest, ABrokenInterlockNamesItselfAndChangesNothing)
{
    Controller().DoSetOutputLines(Switch(1, true));
    try
    {
        Controller().DoSetOutputLines(Switch(2, true));
        FAIL() << "no interlock error";
    }
    catch (const FMsgErrorInterlock& error)
    {
        EXPECT_EQ(error.GetInterlock(), 3);
    }
    EXPECT_FALSE(Controller().GetOutputLines().Get(2));
    EXPECT_EQ(Controller().WrittenOutputs().size(), 1u);
}

// The second call returns normally and the error reaches the observer as 2014, which is waited for
// because it need not have arrived by then.
TEST_F(OutputsTest, AnInterlockErrorFromTheHostIsReported)
{
    Controller().SetOutputLines(Switch(1, true));
    Controller().SetOutputLines(Switch(2, true));
    EXPECT_TRUE(m_observer.WaitFor("2014"));
}

TEST_F(OutputsTest, AFeedHoldInIdleBlocksLinesThatLeaveTheIdleInterlock)
{
    FSys::CfgInput(6).m_iFunction = FCfgInput::FunctionFeedHold;
    FSys::CfgMain().m_iMcodeNumberIdleInterlock = 8;
    FSys::CfgMain().m_dIdleDebounceSec = 0.0;
    FSys::CfgMain().m_bUseAdvancedViewports = false;
    Controller().Configure();
    GoOnline();
    // The idle interlock switches line 5 on once the feed hold is seen.
    Controller().SetInputs(1u << 6);
    Controller().Process(FMessage(FMessageId::IDLE));
    ASSERT_TRUE(Controller().GetOutputLines().Get(5));
    try
    {
        Controller().DoSetOutputLines(Switch(5, false));
        FAIL() << "the device was not blocked";
    }
    catch (const FMessage& error)
    {
        EXPECT_EQ(error.GetID(), FMessageId::ERR_DEVICE_BLOCKED);
    }
    EXPECT_TRUE(Controller().GetOutputLines().Get(5));
}

struct McodeCase
{
    const char* szName;
    int iMcode;
    bool bWrites;
};

const McodeCase MCODE_CASES[] = {
    {"no M-code", FCfgMcodeOutput::INT_MCODE_NONE, false},
    {"a number not in the table", 123, false},
    {"a number in the table", 8, true},
};

class ExecuteMcodeTest : public OutputsTest, public ::testing::WithParamInterface<McodeCase>
{
};

TEST_P(ExecuteMcodeTest, SwitchesOnlyTheLinesOfAKnownMcode)
{
    Controller().ExecuteMcode(GetParam().iMcode);
    EXPECT_EQ(Controller().GetOutputLines().Get(5), GetParam().bWrites);
    // An unknown number is passed over without an exception and without a write, not even one of
    // unchanged lines.
    EXPECT_EQ(Controller().WrittenOutputs().size(), GetParam().bWrites ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExecuteMcodeTest, ::testing::ValuesIn(MCODE_CASES), CaseName());

TEST_F(OutputsTest, ConsistencyWithAnMcodeCountsOnlyTheLinesItSets)
{
    FBitGroup lines(LINE_COUNT);
    EXPECT_FALSE(FController::OutputLinesAreConsistentWithMcode(8, lines));
    lines.Set(5, true);
    lines.Set(9, true);
    EXPECT_TRUE(FController::OutputLinesAreConsistentWithMcode(8, lines));
    // An M-code missing from the table sets no lines, so there is nothing to disagree with.
    EXPECT_TRUE(FController::OutputLinesAreConsistentWithMcode(123, FBitGroup(LINE_COUNT)));
}

TEST_F(OutputsTest, AfterAnOperationalErrorTheStopMcodeRuns)
{
    FSys::CfgMain().m_iAutoMcodeExecMode = 1;
    FSys::CfgMain().m_iMcodeNumberStop = 8;
    Controller().SetOutputLinesAfterOperationalError();
    EXPECT_TRUE(Controller().GetOutputLines().Get(5));
}

// The lines are written once even though nothing changes: the mask stays 0, yet the board receives
// the current state again.
TEST_F(OutputsTest, AfterAnOperationalErrorWithoutAnMcodeTheLinesAreWrittenUnchanged)
{
    FSys::CfgMain().m_iAutoMcodeExecMode = 0;
    Controller().SetOutputLinesAfterOperationalError();
    ASSERT_EQ(Controller().WrittenOutputs().size(), 1u);
    EXPECT_EQ(Controller().GetOutputLines().GetMask(), 0u);
}
} // namespace
