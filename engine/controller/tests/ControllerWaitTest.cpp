// Commands that wait on the machine: input waits, sensing, input seeks and
// the host's input seek, with the test double's scripted inputs and seeks.
#include "ControllerFixture.h"

#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdSense.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/config/CfgSenseZero.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/FakeInterpreter.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
using TestControllerSeek = FTestController::FSeek;

constexpr int WAITED_LINE = 2;
constexpr int LIMIT_LINE = 5;
constexpr int FEED_HOLD_LINE = 6;
constexpr unsigned int WAITED = 1u << WAITED_LINE;
// Kept short because each satisfied wait really lasts at least this long. It stays far below the
// 10-second timeout of the rows that are meant to be met.
constexpr double SETTLE_SEC = 0.03;
constexpr const char* TIMED_OUT = "The current M100/M101 command has timed out.";

// Leaves each test with a controller that is online and in Running, so ProcessCommand can be
// called directly and a later change to Pausing is the command's doing.
class WaitFixture : public ControllerFixture
{
protected:
    // The input roles and the settle time are configured before the controller goes online, and
    // Running is asked for last. A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FSys::CfgMain().m_dIdleDebounceSec = SETTLE_SEC;
        FSys::CfgInput(LIMIT_LINE).m_iFunction = FCfgInput::FunctionLimit;
        FSys::CfgInput(FEED_HOLD_LINE).m_iFunction = FCfgInput::FunctionFeedHold;
        Controller().SetInterpreter(&m_interpreter);
        GoOnline();
        // Drops what connecting reported, so that the exact counts in the tests cover only later
        // messages.
        m_observer.Clear();
        ASSERT_TRUE(Controller().SetMode(FController::Running));
    }

    FFakeInterpreter m_interpreter;
};

// ---- Input waits ----

struct WaitCase
{
    const char* szName;
    // Masks for successive reads. At least one is needed, since the test looks at front() to
    // decide whether to expect the feed-hold hook.
    std::vector<unsigned int> vecInputs;
    double dTimeoutSec;
    bool bWaitForNormal;
    // Text given to the command. The two timeout rows differ only here: with none the pause
    // carries TIMED_OUT, otherwise it carries this text.
    const char* szMessage;
    bool bSatisfied;
    // The text of the pause asked for; null when the run goes on.
    const char* szPauseText;
    // Identifier the observer must have seen exactly once, or null to skip that check.
    const char* szReport;
    // Reads the wait needs at least: a settle time restarted by a flicker
    // needs reads after the input came back.
    int iReadsMin;
};

// One read on, twenty off, then on again: 22 masks. The row asks for at least 23 reads, so a wait
// that ends on the very read where the input returns fails, as does one that accepts the first
// short contact.
std::vector<unsigned int> Flicker()
{
    std::vector<unsigned int> inputs{WAITED};
    inputs.insert(inputs.end(), 20, 0u);
    inputs.push_back(WAITED);
    return inputs;
}

// A timeout of 0.0 forces the timeout rows to expire without a real delay, and they demand no
// minimum of reads. Rows with one mask and two or more reads rely on that mask still being read
// after the script is used up.
const WaitCase WAIT_CASES[] = {
    {"met once the input held for the settle time", {WAITED}, 10.0, false, "", true, nullptr, nullptr, 2},
    {"a flicker restarts the settle time", Flicker(), 10.0, false, "", true, nullptr, nullptr, 23},
    {"waiting for the normal state", {0u}, 10.0, true, "", true, nullptr, nullptr, 2},
    {"timed out with the engine's text", {0u}, 0.0, false, "", false, TIMED_OUT, nullptr, 0},
    {"timed out with the command's text", {0u}, 0.0, false, "Door open", false, "Door open", nullptr, 0},
    {"a limit input pauses with a limit error", {1u << LIMIT_LINE}, 10.0, false, "", false, "", "2000", 1},
    {"a feed-hold input is passed to the subclass",
     {WAITED | 1u << FEED_HOLD_LINE},
     10.0,
     false,
     "",
     true,
     nullptr,
     nullptr,
     2},
};

class InputWaitTest : public WaitFixture, public ::testing::WithParamInterface<WaitCase>
{
};

// The command runs on the test's own thread, so result, mode and pause request can be checked as
// soon as ProcessCommand returns. The timeout and script must be in place before that call.
TEST_P(InputWaitTest, EndsAsItsInputsSay)
{
    const WaitCase& row = GetParam();
    FSys::CfgInterpreter().m_dWaitInputTimeout = row.dTimeoutSec;
    Controller().SetInputScript(row.vecInputs);
    FCmdInputWait wait(WAITED_LINE, row.bWaitForNormal);
    wait.SetMessage(row.szMessage);
    EXPECT_EQ(Controller().ProcessCommand(&wait), row.bSatisfied);
    // Only a lower bound is checked, because the number of reads that fit into the settle time
    // depends on scheduling.
    EXPECT_GE(Controller().CountInputReads(), row.iReadsMin);
    // Null and empty differ here: the limit row has an empty text, so it still expects Pausing
    // with an empty user message, while null expects the run to stay in Running.
    if (row.szPauseText)
    {
        EXPECT_EQ(Controller().GetMode(), FController::Pausing);
        EXPECT_EQ(Controller().GetPauseRequest().GetUserMessage(), row.szPauseText);
        EXPECT_TRUE(Controller().IsPauseFromCommand());
    }
    else
    {
        EXPECT_EQ(Controller().GetMode(), FController::Running);
    }
    if (row.szReport)
    {
        EXPECT_EQ(m_observer.Count(row.szReport), 1);
    }
    // The shift binds tighter than the &, so this tests bit 6 of the first mask. The feed-hold row
    // has 4 | 64 = 68, and 68 & 64 is non-zero; the other rows give 0.
    if (row.vecInputs.front() & 1u << FEED_HOLD_LINE)
    {
        EXPECT_GE(Controller().CountHook("NotifyOfFeedHoldUplink 6"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, InputWaitTest, ::testing::ValuesIn(WAIT_CASES), CaseName());

struct InterruptCase
{
    const char* szName;
    std::function<void(FTestController&)> fnInterrupt;
};

const InterruptCase INTERRUPT_CASES[] = {
    {"a stop", [](FTestController& c) { c.Stop(FMsgPause::InitiatedByUser, ""); }},
    {"an unload", [](FTestController& c) { c.Unload(false); }},
};

class InputWaitInterruptTest : public WaitFixture, public ::testing::WithParamInterface<InterruptCase>
{
};

// The wait blocks its caller, so it runs on a second thread while the test's thread interrupts it.
// The input never leaves 0, so the line cannot satisfy the wait.
TEST_P(InputWaitInterruptTest, EndsTheWaitUnsatisfied)
{
    Controller().SetInputScript({0u});
    FCmdInputWait wait(WAITED_LINE, false);
    // Starts as true so that the final check passes only if ProcessCommand really returned false.
    // It is read after join(), which makes the other thread's write visible.
    bool satisfied = true;
    std::thread executing([&] { satisfied = Controller().ProcessCommand(&wait); });
    // Three recorded reads show that the wait is already polling, so the interruption hits a wait
    // in progress and not one that has yet to begin.
    ASSERT_TRUE(Controller().WaitForHook("ReadInputLines", 3));
    GetParam().fnInterrupt(Controller());
    executing.join();
    EXPECT_FALSE(satisfied);
}

INSTANTIATE_TEST_SUITE_P(Rows, InputWaitInterruptTest, ::testing::ValuesIn(INTERRUPT_CASES), CaseName());

// ---- Sensing ----

class SenseTest : public WaitFixture
{
protected:
    FCmdSense MakeSense()
    {
        FCmdSense sense;
        sense.SetAxis(FEnum::AxisZ);
        sense.SetDirection(FSysEnum::PolarityNegative);
        sense.SetInputLine(4);
        sense.SetStopLocation(-6.0);
        sense.SetFormula("#Machine.Z");
        return sense;
    }
};

// The formula's value is deliberately not the position reached: the seek ends at -1.0 - 2.5 =
// -3.5, while the variable holds -3.123456. An offset of -3.1235 thus proves that the formula was
// used and its value rounded to four decimals.
TEST_F(SenseTest, TheFormulasValueBecomesTheToolsOffset)
{
    // Tool numbers start at 1 and the tool table at 0, so the offset of tool 3 is read back from
    // CfgTool(2).
    FMachine::Instance().SetCurrentTool(3);
    FMachine::Instance().SetCurrMach(FPosition(0.0, 0.0, -1.0, 0.0));
    // Each scripted seek says whether the move worked, whether the input was met and the signed
    // distance travelled.
    Controller().SetSeekScript({{true, true, -2.5}});
    m_interpreter.SetVariable("#Machine.Z", -3.123456);
    FCmdSense sense = MakeSense();
    EXPECT_TRUE(Controller().ProcessCommand(&sense));
    EXPECT_NEAR(FSys::CfgTool(2).m_offGeom.GetValue(FEnum::AxisZ), -3.1235, 1e-9);
    EXPECT_NEAR(FMachine::Instance().GetCurrMach().GetValue(FEnum::AxisZ), -3.5, 1e-9);
    EXPECT_EQ(Controller().Seeks(),
              (std::vector<std::string>{"axis 2 dir -1 line 4 state 0 extra 0 distance 5"}));
    EXPECT_EQ(m_observer.Count("700:714"), 1);
    EXPECT_EQ(Controller().GetPauseRequest().GetInitiatedBy(), FMsgPause::InitiatedByStateChange);
}

// The probe goes from -1.0 by -2.0 to -3.0. Backing off to -0.5 is then 2.5 in the opposite
// direction, with the awaited state flipped from 0 to 1.
TEST_F(SenseTest, ARetractBacksOffToTheInitialPosition)
{
    FSys::CfgSenseTool().m_bSenseRetract = true;
    FSys::CfgSenseTool().m_dInitialMach = -0.5;
    FMachine::Instance().SetCurrMach(FPosition(0.0, 0.0, -1.0, 0.0));
    Controller().SetSeekScript({{true, true, -2.0}, {true, true, 1.0}});
    FCmdSense sense = MakeSense();
    sense.SetFormula("");
    EXPECT_TRUE(Controller().ProcessCommand(&sense));
    EXPECT_EQ(Controller().Seeks(),
              (std::vector<std::string>{"axis 2 dir -1 line 4 state 0 extra 0 distance 5",
                                        "axis 2 dir 1 line 4 state 1 extra 0 distance 2.5"}));
}

// The move itself succeeds but the input is never met. Unlike a missed input seek, which returns
// true, this makes the command return false.
TEST_F(SenseTest, ASensorNeverMetStopsWith2013)
{
    Controller().SetSeekScript({{true, false, -5.0}});
    FCmdSense sense = MakeSense();
    EXPECT_FALSE(Controller().ProcessCommand(&sense));
    EXPECT_EQ(m_observer.Count("2013"), 1);
    EXPECT_EQ(Controller().GetMode(), FController::Pausing);
    EXPECT_TRUE(Controller().IsPauseFromCommand());
}

// ---- Input seeks ----

struct SeekCase
{
    const char* szName;
    TestControllerSeek seek;
    bool bResult;
    const char* szReport;
    int iPauseInitiator;
};

// All rows end in Pausing, so the return value, the report and the pause's initiator are what tell
// them apart. A miss still returns true; only the failed move returns false.
const SeekCase SEEK_CASES[] = {
    {"met pauses for the state change", {true, true, 1.5}, true, nullptr, FMsgPause::InitiatedByStateChange},
    {"missed reports 2015 and goes on", {true, false, 4.0}, true, "2015", FMsgPause::InitiatedByEngine},
    {"a failed move stops the set", {false, false, 0.0}, false, nullptr, FMsgPause::InitiatedByEngine},
};

class InputSeekTest : public WaitFixture, public ::testing::WithParamInterface<SeekCase>
{
};

// From X 1.0 to -3.0 gives direction -1 and distance 4. Only X is set in the sparse end, which
// selects axis 0.
TEST_P(InputSeekTest, SeeksTowardTheEnd)
{
    const SeekCase& row = GetParam();
    FMachine::Instance().SetCurrMach(FPosition(1.0, 0.0, 0.0, 0.0));
    Controller().SetSeekScript({row.seek});
    FPosSparse end;
    end.SetValue(FEnum::AxisX, -3.0);
    FCmdInputSeek seek(end, 7, 20.0, true, FSysEnum::SwitchReleased);
    EXPECT_EQ(Controller().ProcessCommand(&seek), row.bResult);
    EXPECT_EQ(Controller().Seeks(),
              (std::vector<std::string>{"axis 0 dir -1 line 7 state 1 extra 0 distance 4"}));
    // The scripted travel is added as it stands, whatever direction was asked for: the first row
    // ends at 1.0 + 1.5 = 2.5.
    EXPECT_NEAR(FMachine::Instance().GetCurrMach().GetValue(FEnum::AxisX), 1.0 + row.seek.dTravelled, 1e-9);
    EXPECT_EQ(Controller().GetMode(), FController::Pausing);
    EXPECT_EQ(Controller().GetPauseRequest().GetInitiatedBy(), row.iPauseInitiator);
    if (row.szReport)
    {
        EXPECT_EQ(m_observer.Count(row.szReport), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, InputSeekTest, ::testing::ValuesIn(SEEK_CASES), CaseName());

// ---- The host's input seek ----

struct HostSeekCase
{
    const char* szName;
    unsigned int uInputs;
    std::vector<TestControllerSeek> vecSeeks;
    const char* szReport;
    std::vector<std::string> vecSeeksAsked;
};

const HostSeekCase HOST_SEEK_CASES[] = {
    {"a switch already on refuses with 2019", 1u << 3, {}, "2019", {}},
    {"met, then backed off by the retract offset",
     0u,
     {{true, true, 1.25}, {true, true, -1.5}},
     "700:736",
     {"axis 1 dir 1 line 3 state 0 extra 0 distance 8",
      "axis 1 dir -1 line 3 state 1 extra 0.25 distance 1.5"}},
    {"missed reports 2015",
     0u,
     {{true, false, 8.0}},
     "2015",
     {"axis 1 dir 1 line 3 state 0 extra 0 distance 8"}},
};

class HostSeekTest : public WaitFixture, public ::testing::WithParamInterface<HostSeekCase>
{
};

// The outcome arrives as notifications and not as a return value, so the test waits for the report
// and then for the end of the operation before it compares the seeks.
TEST_P(HostSeekTest, SeeksAndReports)
{
    const HostSeekCase& row = GetParam();
    // The fixture leaves the controller in Running, while this operation is started from Idle and
    // has to return there.
    ASSERT_TRUE(Controller().SetMode(FController::Idle));
    FSys::CfgSenseZero().m_dRetractOffset = 0.25;
    Controller().SetInputs(row.uInputs);
    if (!row.vecSeeks.empty())
        Controller().SetSeekScript(row.vecSeeks);
    Controller().SeekInputLine(
        FMsgSeekInput(FEnum::AxisY, FSysEnum::PolarityPositive, 10.0, 8.0, 3, FSysEnum::SwitchTripped));
    ASSERT_TRUE(m_observer.WaitFor(row.szReport));
    // The operation frame gives the mode back.
    ASSERT_TRUE(m_observer.WaitFor("700:720"));
    EXPECT_EQ(Controller().Seeks(), row.vecSeeksAsked);
    // Polled, because having seen the last message does not by itself prove that the mode has
    // already changed.
    EXPECT_TRUE(WaitUntil([&] { return Controller().GetMode() == FController::Idle; }));
}

INSTANTIATE_TEST_SUITE_P(Rows, HostSeekTest, ::testing::ValuesIn(HOST_SEEK_CASES), CaseName());
} // namespace
