/*
 * Checks which mode changes a controller accepts and how stop, pause and jog requests behave in
 * the different modes. Table-driven tests bring a controller to a starting mode by way of
 * Scanning, make one request, then compare the mode, the hook counts and the recorded messages.
 * The run tests set Running directly and play the part of the machine by calling PauseComplete or
 * OnStopMotion themselves.
 */
#include "ControllerFixture.h"

#include "tarvex/controller/Watchdog.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Mode = FController::Mode;

// SetModeTest tries the modes in this list as the new mode, so one left out here would go untested
// as a target. Value 1 is cast because it is used without an enumerator.
const Mode ALL_MODES[] = {FController::Idle,     static_cast<Mode>(1),      FController::Scanning,
                          FController::Running,  FController::ExecutingNow, FController::Pausing,
                          FController::Paused,   FController::Resuming,     FController::Stopping,
                          FController::Operation};

struct ModeCase
{
    const char* szName;
    Mode iCurrent;
    // Holds only the refusals; a mode from ALL_MODES that is absent here must be accepted.
    std::set<Mode> setRefused;
};

// A mode may be entered again from itself unless its row says otherwise. Pausing does: its row
// refuses nine of the ten modes, Pausing included, and leaves Paused as the sole way out.
const ModeCase MODE_CASES[] = {
    {"idle refuses paused", FController::Idle, {FController::Paused}},
    {"subclass mode refuses nothing", static_cast<Mode>(1), {}},
    {"scanning refuses nothing", FController::Scanning, {}},
    {"running refuses paused resuming and execute now",
     FController::Running,
     {FController::Paused, FController::Resuming, FController::ExecutingNow}},
    {"executing now refuses paused and resuming",
     FController::ExecutingNow,
     {FController::Paused, FController::Resuming}},
    {"pausing accepts only paused",
     FController::Pausing,
     {FController::Idle, static_cast<Mode>(1), FController::Scanning, FController::Running,
      FController::ExecutingNow, FController::Pausing, FController::Resuming, FController::Stopping,
      FController::Operation}},
    {"paused refuses nothing", FController::Paused, {}},
    {"resuming refuses paused and execute now",
     FController::Resuming,
     {FController::Paused, FController::ExecutingNow}},
    {"stopping refuses nothing", FController::Stopping, {}},
    {"operation refuses nothing", FController::Operation, {}},
};

class SetModeTest : public ::testing::TestWithParam<ModeCase>
{
};

// Ten rows against ten new modes make 100 changes. Each gets a new controller, because an accepted
// change would leave the next one starting from the wrong mode.
TEST_P(SetModeTest, AcceptsOrRefusesEveryNewMode)
{
    const ModeCase& row = GetParam();
    for (Mode next : ALL_MODES)
    {
        FTestController controller;
        // Scanning refuses nothing, so every mode is reached through it.
        ASSERT_TRUE(controller.SetMode(FController::Scanning));
        ASSERT_TRUE(controller.SetMode(row.iCurrent));
        const bool refused = row.setRefused.count(next) > 0;
        EXPECT_EQ(controller.SetMode(next), !refused) << "to mode " << next;
        EXPECT_EQ(controller.GetMode(), refused ? row.iCurrent : next) << "to mode " << next;
        // The previous mode is compared only after an accepted change. For a mode entered again
        // from itself, the previous and the current mode are then equal.
        if (!refused)
        {
            EXPECT_EQ(controller.GetPreviousMode(), row.iCurrent) << "to mode " << next;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SetModeTest, ::testing::ValuesIn(MODE_CASES), CaseName());

// ---- Stop and pause outside a run ----

struct QuietCase
{
    const char* szName;
    Mode iMode;
    // True calls Stop, false calls Pause.
    bool bStop;
};

const QuietCase QUIET_CASES[] = {
    {"stop in idle", FController::Idle, true},
    {"stop in paused", FController::Paused, true},
    {"pause in idle", FController::Idle, false},
    {"pause in paused", FController::Paused, false},
    {"pause in operation", FController::Operation, false},
};

class QuietStopPauseTest : public ControllerFixture, public ::testing::WithParamInterface<QuietCase>
{
protected:
    // The watchdog is reached through a shared Instance(), so it is destroyed after each test;
    // otherwise its state could carry over into the next one.
    void TearDown() override
    {
        ControllerFixture::TearDown();
        FWatchdog::Destroy();
    }
};

TEST_P(QuietStopPauseTest, OnlySatisfiesTheWatchdog)
{
    const QuietCase& row = GetParam();
    ASSERT_TRUE(Controller().SetMode(FController::Scanning));
    ASSERT_TRUE(Controller().SetMode(row.iMode));
    FWatchdog::Instance().Set(1000.0);
    // The watchdog has to be armed beforehand, or the check for StateIdle below could pass without
    // the stop or pause having done anything.
    ASSERT_EQ(FWatchdog::Instance().GetState(), FWatchdog::StateArmed);
    if (row.bStop)
        Controller().Stop(FMsgPause::InitiatedByUser, "stop");
    else
        Controller().Pause(FMsgPause::InitiatedByUser, "pause", FCmdPause::DisplayHintDefault);
    EXPECT_EQ(FWatchdog::Instance().GetState(), FWatchdog::StateIdle);
    EXPECT_EQ(Controller().GetMode(), row.iMode);
    EXPECT_EQ(Controller().CountHook("DoFeedHold"), 0);
    // Outside a run there is no motion to hold and nothing to tell the observers: the request
    // leaves the mode, the feed hold and the message stream untouched.
    EXPECT_TRUE(m_observer.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, QuietStopPauseTest, ::testing::ValuesIn(QUIET_CASES), CaseName());

// ---- A pause of a run ----

class RunControlTest : public ControllerFixture
{
};

// A pause takes two steps. Pause holds the feed, sends 400 and waits in Pausing; only
// PauseComplete, called here by the test, moves on to Paused, after which one 501 has been sent.
TEST_F(RunControlTest, PauseOfARunHoldsTheFeedAndReportsTheStop)
{
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().Pause(FMsgPause::InitiatedByUser, "hold", FCmdPause::DisplayHintDefault);
    EXPECT_EQ(Controller().GetMode(), FController::Pausing);
    EXPECT_EQ(Controller().CountHook("DoFeedHold"), 1);
    EXPECT_EQ(m_observer.Count("400"), 1);
    Controller().PauseComplete();
    EXPECT_EQ(Controller().GetMode(), FController::Paused);
    EXPECT_EQ(m_observer.Count("501"), 1);
}

TEST_F(RunControlTest, StopOfARunEntersStoppingAndTheMotionStopReportsIt)
{
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().Stop(FMsgPause::InitiatedByUser, "stop");
    EXPECT_EQ(Controller().GetMode(), FController::Stopping);
    // Stop alone leaves the controller in Stopping. The test reports the end of the motion itself,
    // and the two messages are counted after that call.
    Controller().OnStopMotion();
    EXPECT_EQ(m_observer.Count("700:720"), 1);
    EXPECT_EQ(m_observer.Count("501"), 1);
}

// ---- Jogs ----

struct JogCase
{
    const char* szName;
    Mode iMode;
    bool bStarts;
};

const JogCase JOG_CASES[] = {
    {"idle jogs", FController::Idle, true},
    {"paused jogs", FController::Paused, true},
    {"running refuses", FController::Running, false},
    {"pausing refuses", FController::Pausing, false},
    {"operation refuses", FController::Operation, false},
};

class JogStartTest : public ControllerFixture, public ::testing::WithParamInterface<JogCase>
{
};

// The starting mode is reached through Scanning, then one jog along X is requested. A refusal
// shows as no OnMotionStart and no motion left set; an accepted jog must start exactly once.
TEST_P(JogStartTest, JogsOnlyInIdleAndPaused)
{
    const JogCase& row = GetParam();
    ASSERT_TRUE(Controller().SetMode(FController::Scanning));
    ASSERT_TRUE(Controller().SetMode(row.iMode));
    Controller().JogStart(FEnum::AxisX, FSysEnum::PolarityPositive, 10.0);
    if (row.bStarts)
    {
        // The jog ends, the motion is reported stopped and the flag clears.
        ASSERT_TRUE(Controller().WaitForHook("DoJog"));
        // The jog is waited for, not counted at once, since it need not be over when JogStart
        // returns. Waiting for 700:720 also keeps the test from ending in mid-jog.
        ASSERT_TRUE(m_observer.WaitFor("700:720"));
        EXPECT_EQ(Controller().CountHook("OnMotionStart"), 1);
    }
    else
    {
        EXPECT_EQ(Controller().CountHook("OnMotionStart"), 0);
        EXPECT_EQ(Controller().GetMotion(), FController::ControllerMotion::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, JogStartTest, ::testing::ValuesIn(JOG_CASES), CaseName());
} // namespace
