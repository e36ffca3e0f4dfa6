// Homing and jogs on the simulated mill: single moves the controller thread
// runs to their end.
#include "BoardHarness.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The example mill's limit inputs: X- 0, X+ 1, Y- 2, Y+ 3, Z- 4, Z+ 5.
constexpr int X_PLUS_LIMIT = 1;
// The homing test kills this switch because Z homes first and toward its plus end, so the very
// first seek runs into the failure.
constexpr int Z_PLUS_LIMIT = 5;

// The axis a logged single-axis move moved.
int MovedAxis(const FSimLogEntry& entry)
{
    // Counts are compared exactly, and the first axis that differs is returned. A move that went
    // nowhere gives -1, which matches no expected axis and so fails the comparison in the homing
    // test.
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (entry.m_aiStart[axis] != entry.m_aiEnd[axis])
            return axis;
    return -1;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + WAIT_BOUND;
    // The condition is tested before the deadline, so one that already holds succeeds without
    // sleeping. The steady clock keeps the bound unaffected by changes of the system time.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(FBoardHomingTest, HomesInOrderAndBacksOffTheSwitch)
{
    FBoardRig rig("Pulsar", "mill-inch.setup", PoweredUpAtOrigin());
    ASSERT_TRUE(rig.Connect());
    // Whatever connecting left in the log goes first, so that the seeks collected below belong to
    // this homing alone.
    rig.Sim().ClearLog();
    ASSERT_TRUE(rig.Home());

    std::vector<FSimLogEntry> seeks;
    for (const FSimLogEntry& entry : rig.Sim().GetLog())
        if (entry.m_iKind == FSimLogEntry::KindSeek)
            seeks.push_back(entry);
    // Z (order 1), X (2), Y (3): each first toward its switch, then away.
    const std::vector<int> axes = {2, 2, 0, 0, 1, 1};
    // This has to be an assertion that ends the test: the loops below read the seeks in pairs and
    // would run past the end of a shorter list.
    ASSERT_EQ(seeks.size(), axes.size());
    for (size_t i = 0; i < axes.size(); ++i)
        EXPECT_EQ(MovedAxis(seeks[i]), axes[i]) << "seek " << i;
    // Even entries are the approach to a switch and the odd entry after each is its back-off,
    // hence the step of two.
    for (size_t i = 0; i < seeks.size(); i += 2)
    {
        const int axis = axes[i];
        // The cutting resolution is the length of one count, so its inverse turns lengths into
        // counts: a resolution of 0.001 would give 1000 counts per unit.
        const double countsPerUnit = 1.0 / FSys::CfgAxis(axis).m_dCuttingRes;
        // The end is widened before the subtraction, so the difference is taken in 64 bits.
        const int64_t approach = int64_t{seeks[i].m_aiEnd[axis]} - seeks[i].m_aiStart[axis];
        const int64_t backOff = int64_t{seeks[i + 1].m_aiEnd[axis]} - seeks[i + 1].m_aiStart[axis];
        // The product is negative only when the two moves have opposite signs; a seek of zero
        // length fails here too.
        EXPECT_LT(approach * backOff, 0) << "axis " << axis << " backs off the way it came";
        EXPECT_GE(std::llabs(backOff), std::llround(FSys::CfgAxis(axis).m_dHomeSwitchDist * countsPerUnit))
            << "axis " << axis;
    }
    EXPECT_TRUE(FMachine::Instance().MachineZeroSet());
    // Zero is where each switch tripped: the axes rest the back-off away.
    const FPosition position = FMachine::Instance().GetCurrMach();
    for (size_t i = 0; i < seeks.size(); i += 2)
    {
        const int axis = axes[i];
        // The sign is kept on purpose. Z approaches its plus switch, so it backs off downward and
        // must rest at a negative position, while an axis homed at its minus end rests at a
        // positive one.
        const double backOff =
            (seeks[i + 1].m_aiEnd[axis] - seeks[i + 1].m_aiStart[axis]) * FSys::CfgAxis(axis).m_dCuttingRes;
        EXPECT_NEAR(position.GetValue(axis), backOff, 2.0 * FSys::CfgAxis(axis).m_dCuttingRes) << axis;
    }
    // The mask 0x3F covers inputs 0 to 5, the six limit switches; Z+ still held would leave 0x20.
    EXPECT_EQ(rig.Sim().GetInputs() & 0x3F, 0u) << "every limit switch let go";
    // Completion is reported once for the whole homing, not once for each axis.
    EXPECT_EQ(rig.Log().Count(FMessageId::UPDATE_HOMING_COMPLETE), 1);
}

struct HomingFailureCase
{
    const char* szName;
    std::array<double, 4> adPowerUp;
    int iDeadSwitch; // -1: none
    unsigned int uError;
};

// In the first row X stands at -0.2 - 0.01 = -0.21, just past its minus switch, before anything
// has moved. In the second the axes start well inside the travel and the Z seek finds no switch to
// end it.
const HomingFailureCase HOMING_FAILURE_CASES[] = {
    {"a switch tripped before homing",
     {-SWITCH_OFFSET - 0.01, 4.0, -3.0, 0.0},
     -1,
     FMessageId::ERR_HOME_SWITCH_TRIPPED},
    {"a switch that never trips", {6.0, 4.0, -3.0, 0.0}, Z_PLUS_LIMIT, FMessageId::ERR_HOMING_DISTANCE},
};

class FBoardHomingFailureTest : public ::testing::TestWithParam<HomingFailureCase>
{
};

TEST_P(FBoardHomingFailureTest, ReportsTheErrorAndNoCompletion)
{
    const HomingFailureCase& row = GetParam();
    FSimSettings settings = PoweredUpAtOrigin();
    settings.m_adPowerUp = row.adPowerUp;
    FBoardRig rig("Pulsar", "mill-inch.setup", settings);
    ASSERT_TRUE(rig.Connect());
    if (row.iDeadSwitch >= 0)
    {
        FSimFault dead;
        dead.m_iKind = FSimFault::KindDeadSwitch;
        dead.m_iInput = row.iDeadSwitch;
        rig.Sim().InjectFault(dead);
    }
    // Home is called on the controller itself because the rig's Home waits for a completion that
    // must not come here.
    rig.Controller().Home(FMsgHome({true, true, true, true}, false));
    ASSERT_TRUE(rig.Log().WaitFor(row.uError));
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::UPDATE_MOTION_STOPPED));
    EXPECT_TRUE(rig.WaitForMode(FController::Idle));
    // The count is taken after the error, the motion stop and the wait for Idle, when the failed
    // homing has had its chance to report a completion.
    EXPECT_EQ(rig.Log().Count(FMessageId::UPDATE_HOMING_COMPLETE), 0);
    EXPECT_FALSE(FMachine::Instance().MachineZeroSet());
    EXPECT_EQ(rig.Controller().GetState(), FController::Online) << "a machine-side error keeps the link";
}

INSTANTIATE_TEST_SUITE_P(Failures, FBoardHomingFailureTest, ::testing::ValuesIn(HOMING_FAILURE_CASES),
                         CaseName());

enum class JogEnd
{
    JogStop,
    TravelLimit,
    LimitSwitch,
};

// Jogs run in real time: the X travel is made short so each ends soon.
constexpr double X_TRAVEL = 1.0;

struct JogCase
{
    const char* szName;
    const char* szController;
    JogEnd iEnd;
    double dPowerUpX;
};

// The limit switch rows start at 1.0 - 0.1 = 0.9, close to the plus end, because that jog runs
// from where the machine was powered up. The others are homed first.
const JogCase JOG_CASES[] = {
    {"Pulsar jog ended by JogStop", "Pulsar", JogEnd::JogStop, 0.5},
    {"Pulsar jog ended at the travel limit", "Pulsar", JogEnd::TravelLimit, 0.5},
    {"Pulsar jog ended by a limit switch before homing", "Pulsar", JogEnd::LimitSwitch, X_TRAVEL - 0.1},
    {"Servona jog ended by JogStop", "Servona", JogEnd::JogStop, 0.5},
    {"Servona jog ended at the travel limit", "Servona", JogEnd::TravelLimit, 0.5},
    {"Servona jog ended by a limit switch before homing", "Servona", JogEnd::LimitSwitch, X_TRAVEL - 0.1},
};

class FBoardJogTest : public ::testing::TestWithParam<JogCase>
{
};

TEST_P(FBoardJogTest, EndsAndReportsTheMotionStopped)
{
    const JogCase& row = GetParam();
    FSimSettings settings = PoweredUpAtOrigin();
    settings.m_adPowerUp[0] = row.dPowerUpX;
    FBoardRig rig(row.szController, "mill-inch.setup", settings,
                  [&]
                  {
                      // The configured controller type has to agree with the controller named in
                      // the row. The name is wrapped in a string because comparing two char
                      // pointers would compare addresses.
                      FSys::CfgMain().m_iControllerType = std::string(row.szController) == "Servona" ? 1 : 0;
                      FSys::CfgAxis(0).m_dAxisSize = X_TRAVEL;
                  });
    ASSERT_TRUE(rig.Connect());
    // The switch lies beyond the end of the travel, so once homed a jog would end at the travel
    // limit and never reach it.
    if (row.iEnd != JogEnd::LimitSwitch)
    {
        ASSERT_TRUE(rig.Home());
    }
    const double start = rig.Sim().GetPosition(0);
    // Homing moves the axes too, so its reports are cleared to keep them from satisfying the wait
    // for the motion stop below.
    rig.Log().Clear();
    rig.Controller().JogStart(FEnum::AxisX, FSysEnum::PolarityPositive, 40.0);
    if (row.iEnd == JogEnd::JogStop)
    {
        // JogStop is sent only once the axis has really moved by more than 0.02, so the test stops
        // a jog in motion and not one still to begin.
        ASSERT_TRUE(WaitUntil([&] { return rig.Sim().GetPosition(0) > start + 0.02; }));
        rig.Controller().JogStop();
    }
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::UPDATE_MOTION_STOPPED));
    EXPECT_TRUE(rig.WaitForMode(FController::Idle));

    const double reached = FMachine::Instance().GetCurrMach().GetValue(0);
    const double travelMax = FSys::CfgAxis(0).m_dTravelMax;
    switch (row.iEnd)
    {
    case JogEnd::JogStop:
        // After homing X rests on the positive side of zero, so having moved more than 0.02 it
        // must report more than 0.02.
        EXPECT_GT(reached, 0.02);
        EXPECT_LT(reached, travelMax);
        EXPECT_EQ(rig.Log().Count(FMessageId::ERR_LIMIT), 0);
        break;
    case JogEnd::TravelLimit:
        EXPECT_NEAR(reached, travelMax, FSys::CfgAxis(0).m_dCuttingRes);
        EXPECT_EQ(rig.Log().Count(FMessageId::ERR_LIMIT), 0);
        break;
    case JogEnd::LimitSwitch:
    {
        ASSERT_EQ(rig.Log().Count(FMessageId::ERR_LIMIT), 1);
        // Last hands over a clone, and the typed pointer below only looks into it, so this owner
        // has to live as long as the checks.
        const auto limit = rig.Log().Last(FMessageId::ERR_LIMIT);
        const auto* error = dynamic_cast<const FMsgErrorLimit*>(limit.get());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->GetLineTripped(), X_PLUS_LIMIT);
        const std::vector<unsigned int> ids = rig.Log().Ids();
        // Ids keeps the order of arrival, so comparing the two positions in this one vector
        // compares the times of the reports.
        const auto limitAt = std::find(ids.begin(), ids.end(), FMessageId::ERR_LIMIT);
        const auto stoppedAt = std::find(ids.begin(), ids.end(), FMessageId::UPDATE_MOTION_STOPPED);
        EXPECT_LT(limitAt, stoppedAt) << "the limit comes before the motion stopped";
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, FBoardJogTest, ::testing::ValuesIn(JOG_CASES), CaseName());
} // namespace
