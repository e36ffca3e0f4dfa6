/*
 * Feeds a controller input line states and idle ticks by hand and checks what it makes of them:
 * debounced inputs, start requests and the idle interlock's output lines. SetInputs changes the
 * raw lines, Tick sends the IDLE messages through Process, and results are read from the recorded
 * messages, the debounced status or the output lines. Tests that tick by hand configure first,
 * assign the watched inputs next and go online last, except the one that checks offline behaviour.
 * The closing test reverses the first two steps so that a real timer does the ticking.
 */
#include "ControllerFixture.h"

#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
constexpr int START_LINE = 3;
constexpr int FEED_HOLD_LINE = 6;
constexpr int INTERLOCK_MCODE = 77;
constexpr int INTERLOCK_OUTPUT = 2;

// Idle ticks are given to the controller the way its timer's message 38
// reaches it, one at a time, so that a test counts them exactly. The inputs to
// watch are set up after Configure, so that no idle timer ticks meanwhile.
class IdleTest : public ControllerFixture
{
protected:
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Controller().Process(FMessage(FMessageId::IDLE));
    }

    // The ASSERT in this helper only leaves the helper when it fails; the calling test records the
    // failure but carries on.
    void ConfigureStartInput(double debounceSec)
    {
        FSys::CfgMain().m_dIdleDebounceSec = debounceSec;
        FSys::CfgMain().m_bUseAdvancedViewports = false;
        Controller().Configure();
        ASSERT_FALSE(Controller().HasIdleTimer());
        FSys::CfgInput(START_LINE).m_iFunction = FCfgInput::FunctionCycleStart;
    }

    void ConfigureIdleInterlock()
    {
        FSys::CfgMain().m_dIdleDebounceSec = 0.0;
        FSys::CfgMain().m_bUseAdvancedViewports = false;
        Controller().Configure();
        FSys::CfgInput(FEED_HOLD_LINE).m_iFunction = FCfgInput::FunctionFeedHold;
        FSys::CfgMain().m_iMcodeNumberIdleInterlock = INTERLOCK_MCODE;
        // The table entry is found by its m_iNumber, 77, and not by its index 0. Its action
        // switches output 2 on, so the idle interlock is met only while that output is on.
        FCfgMcodeOutput& output = FSys::CfgMcodeOutput(0);
        output.m_iNumber = INTERLOCK_MCODE;
        output.m_bactOutput.SetOn(INTERLOCK_OUTPUT);
    }
};

TEST_F(IdleTest, WithNothingToWatchThereIsNoIdleTimer)
{
    FSys::CfgMain().m_bUseAdvancedViewports = false;
    Controller().Configure();
    EXPECT_FALSE(Controller().HasIdleTimer());
}

TEST_F(IdleTest, AStartInputGetsAnIdleTimer)
{
    FSys::CfgInput(START_LINE).m_iFunction = FCfgInput::FunctionCycleStart;
    FSys::CfgMain().m_bUseAdvancedViewports = false;
    Controller().Configure();
    EXPECT_TRUE(Controller().HasIdleTimer());
}

// Assigning the input is not enough: the timer comes into being in Configure.
TEST_F(IdleTest, NoIdleTimerBeforeConfigure)
{
    FSys::CfgInput(START_LINE).m_iFunction = FCfgInput::FunctionCycleStart;
    EXPECT_FALSE(Controller().HasIdleTimer());
}

// With a threshold of 0 the first tick already sees the line on and sends the one request; ticks
// two to five add none although the line stays on. Each call of ResumeIdleStartLineProcessing
// allows one more request.
TEST_F(IdleTest, AHeldStartInputRequestsOneStartUntilResumed)
{
    ConfigureStartInput(0.0);
    GoOnline();
    Controller().SetInputs(1u << START_LINE);
    Controller().ResumeIdleStartLineProcessing();
    Tick(5);
    EXPECT_EQ(m_observer.Count("700:733"), 1);
    Controller().ResumeIdleStartLineProcessing();
    Tick();
    EXPECT_EQ(m_observer.Count("700:733"), 2);
}

TEST_F(IdleTest, StartInputsAreIgnoredWhileOffline)
{
    ConfigureStartInput(0.0);
    Controller().SetInputs(1u << START_LINE);
    Controller().ResumeIdleStartLineProcessing();
    Tick(3);
    EXPECT_EQ(m_observer.Count("700:733"), 0);
    // An offline tick does not even read the input lines, so no debounce count can build up before
    // the controller goes online.
    EXPECT_EQ(Controller().CountHook("ReadInputLines"), 0);
}

struct DebounceCase
{
    const char* szName;
    double dDebounceSec;
    int iTicksOn;
    bool bOn;
};

// Row two sends no tick at all: the line is already raised, yet it reads off because the debounced
// status moves only with ticks. At 0.25 s two ticks are too few and three are enough, which fits a
// tick worth at least 0.25 / 3 s and less than 0.125 s.
const DebounceCase DEBOUNCE_CASES[] = {
    {"threshold 0 reads a line on at once", 0.0, 1, true},
    {"threshold 0 reads a line off as off", 0.0, 0, false},
    {"three ticks of 0.25 s short of the threshold", 0.25, 2, false},
    {"three ticks of 0.25 s reach the threshold", 0.25, 3, true},
};

class DebounceTest : public IdleTest, public ::testing::WithParamInterface<DebounceCase>
{
};

TEST_P(DebounceTest, ALineIsOnOnceItsCounterReachesTheThreshold)
{
    const DebounceCase& row = GetParam();
    ConfigureStartInput(row.dDebounceSec);
    GoOnline();
    Controller().SetInputs(1u << START_LINE);
    Tick(row.iTicksOn);
    EXPECT_EQ(Controller().GetInputStatusDebounced().Get(START_LINE), row.bOn);
    EXPECT_FALSE(Controller().GetInputStatusDebounced().Get(START_LINE + 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, DebounceTest, ::testing::ValuesIn(DEBOUNCE_CASES), CaseName());

// The line is on for 2 + 2 = 4 ticks, more than the three that suffice without a break. It still
// reads off, so the single tick with the line off must clear the count and not merely pause it.
TEST_F(IdleTest, ALineThatGoesOffStartsItsCountAgain)
{
    ConfigureStartInput(0.25);
    GoOnline();
    Controller().SetInputs(1u << START_LINE);
    Tick(2);
    Controller().SetInputs(0);
    Tick();
    Controller().SetInputs(1u << START_LINE);
    Tick(2);
    EXPECT_FALSE(Controller().GetInputStatusDebounced().Get(START_LINE));
}

TEST_F(IdleTest, AFeedHoldInIdleRunsTheInterlockMcode)
{
    ConfigureIdleInterlock();
    GoOnline();
    Controller().SetInputs(1u << FEED_HOLD_LINE);
    Tick();
    EXPECT_EQ(m_observer.Count("2020"), 1);
    EXPECT_TRUE(Controller().GetOutputLines().Get(INTERLOCK_OUTPUT));
    // The lines now agree with the M-code: nothing more to do.
    Tick();
    EXPECT_EQ(m_observer.Count("2020"), 1);
}

TEST_F(IdleTest, WithoutAFeedHoldTheInterlockWaits)
{
    ConfigureIdleInterlock();
    GoOnline();
    Tick(2);
    EXPECT_EQ(m_observer.Count("2020"), 0);
    EXPECT_FALSE(Controller().GetOutputLines().Get(INTERLOCK_OUTPUT));
}

// Here the input is assigned before Configure, so a timer exists and no test code ticks. The
// request then arrives at a time of the timer's choosing, hence WaitFor and not an immediate
// count.
TEST_F(IdleTest, TheIdleTimerDrivesTheIdleTicks)
{
    FSys::CfgInput(START_LINE).m_iFunction = FCfgInput::FunctionCycleStart;
    FSys::CfgMain().m_dIdleDebounceSec = 0.0;
    FSys::CfgMain().m_bUseAdvancedViewports = false;
    Controller().Configure();
    GoOnline();
    Controller().SetInputs(1u << START_LINE);
    Controller().ResumeIdleStartLineProcessing();
    EXPECT_TRUE(m_observer.WaitFor("700:733"));
}
} // namespace
