// Making the controllers by name and connecting them to the simulated board.
#include "BoardHarness.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/controller/ControllerFactory.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
// One name asked of the factory and whether a controller should come back; szName only labels the
// row.
struct NameCase
{
    const char* szName;
    const char* szController;
    bool bMade;
};

// The lookup is exact: a difference in case alone gives null, and so does a name under which
// another kind of module is registered.
const NameCase NAME_CASES[] = {
    {"Pulsar is made", "Pulsar", true},
    {"Servona is made", "Servona", true},
    {"a name in another case is not", "pulsar", false},
    {"an unknown name is not", "Quasar", false},
    {"the interpreter's name is not a controller", "GCode", false},
    {"the comm module's name is not a controller", "SimLink", false},
};

class FControllerNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FControllerNameTest, MadeAfterTheEngineStarted)
{
    // Controllers register themselves when their module loads, so the engine has to be up before
    // the factory is asked. Each row may call this, since the start runs once per process.
    FBoardRig::StartEngine();
    const std::unique_ptr<FController> controller =
        FControllerFactory::MakeController(GetParam().szController);
    EXPECT_EQ(controller != nullptr, GetParam().bMade);
}

INSTANTIATE_TEST_SUITE_P(Names, FControllerNameTest, ::testing::ValuesIn(NAME_CASES), CaseName());

struct ConnectCase
{
    const char* szName;
    const char* szController;
    // Goes into the setup's m_iControllerType; in these rows 0 is the board Pulsar accepts and 1
    // the one Servona accepts.
    int iSimBoard;        // the board the simulated machine has
    bool bLinkDown;       // the link is down before connecting
    unsigned int uReport; // what connecting reports
    FController::ControllerState iState;
};

// Each controller meets its own board, the other's board and a dead link. A wrong board ends in an
// init error, a dead link in an offline report, and both leave the state Offline.
const ConnectCase CONNECT_CASES[] = {
    {"Pulsar connects to its board", "Pulsar", 0, false, FMessageId::CONTROLLER_READY, FController::Online},
    {"Servona connects to its board", "Servona", 1, false, FMessageId::CONTROLLER_READY, FController::Online},
    {"Pulsar refuses the servo board", "Pulsar", 1, false, FMessageId::INIT_ERROR, FController::Offline},
    {"Servona refuses the step board", "Servona", 0, false, FMessageId::INIT_ERROR, FController::Offline},
    {"a dead link leaves Pulsar offline", "Pulsar", 0, true, FMessageId::CONTROLLER_OFFLINE,
     FController::Offline},
    {"a dead link leaves Servona offline", "Servona", 1, true, FMessageId::CONTROLLER_OFFLINE,
     FController::Offline},
};

class FBoardConnectTest : public ::testing::TestWithParam<ConnectCase>
{
};

TEST_P(FBoardConnectTest, ReportsTheOutcome)
{
    const ConnectCase& row = GetParam();
    // The board type is overwritten while the rig is being built, before the simulation is
    // configured, so the simulated board is independent of the controller asked for. Capturing row
    // by reference is fine because the lambda runs inside the constructor.
    FBoardRig rig(row.szController, "mill-inch.setup", FSimSettings(),
                  [&] { FSys::CfgMain().m_iControllerType = row.iSimBoard; });
    if (row.bLinkDown)
    {
        // Injected after the rig is built, because building it configures the simulation anew; the
        // rig's destructor clears the fault for the next row.
        FSimFault drop;
        drop.m_iKind = FSimFault::KindLinkDrop;
        rig.Sim().InjectFault(drop);
    }
    rig.Controller().GoOnline(false, "");
    ASSERT_TRUE(rig.Log().WaitFor(row.uReport));
    if (row.bLinkDown)
    {
        EXPECT_TRUE(rig.Log().WaitFor(FMessageId::ERR_CANNOT_CONNECT));
    }
    // Counted only after the awaited report is in, so a refused or dead connection is shown not to
    // have reported ready on the way.
    EXPECT_EQ(rig.Log().Count(FMessageId::CONTROLLER_READY),
              row.uReport == FMessageId::CONTROLLER_READY ? 1 : 0);
    EXPECT_EQ(rig.Controller().GetState(), row.iState);
}

INSTANTIATE_TEST_SUITE_P(Boards, FBoardConnectTest, ::testing::ValuesIn(CONNECT_CASES), CaseName());

// A start button held while the controller connects is reported, once.
TEST(FBoardConnectStartInputTest, HeldStartInputIsReportedAtConnection)
{
    FBoardRig rig("Pulsar", "mill-inch.setup");
    const int startInput = 8; // "Cycle start" of the example mill
    // The input has to be on before connecting, since the test is about a button already held at
    // that moment.
    rig.Sim().SetInput(startInput, true);
    ASSERT_TRUE(rig.Connect());
    EXPECT_TRUE(rig.Log().WaitFor(FMessageId::ERR_START_INPUT_TRIPPED));
}

TEST(FBoardConnectStartInputTest, ReleasedStartInputIsNotReported)
{
    FBoardRig rig("Pulsar", "mill-inch.setup");
    ASSERT_TRUE(rig.Connect());
    // Going offline gives a later report to wait for. The zero count below then covers the whole
    // connection, where a count taken right after Connect could miss a report still to come.
    rig.Controller().GoOffline();
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::CONTROLLER_OFFLINE));
    EXPECT_EQ(rig.Log().Count(FMessageId::ERR_START_INPUT_TRIPPED), 0);
}

// The board's counters are the machine's position: a reconnection finds the
// axes where the board has them, and a reset board has forgotten machine zero.
TEST(FBoardConnectCountersTest, ReconnectingReadsWhereTheAxesAre)
{
    FBoardRig rig("Pulsar", "mill-inch.setup", PoweredUpAtOrigin());
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.Home());
    ASSERT_TRUE(FMachine::Instance().MachineZeroSet());
    // Homing can leave the reported position slightly off the simulation's own, so both are kept
    // and their difference is what must survive. With, say, 0.00 reported and 0.01 true, the
    // difference is -0.01; had the host's made-up X of 1.0 survived the reconnection, it would be
    // 0.99.
    const FPosition homedTrue = rig.TruePosition();
    const FPosition homedReported = FMachine::Instance().GetCurrMach();
    rig.Controller().GoOffline();
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::CONTROLLER_OFFLINE, 1));

    // Whatever the host believed meanwhile, the board's counters win.
    FMachine::Instance().SetCurrMach(FPosition(1.0, 1.0, -1.0, 0.0));
    // The log still holds the first connection's ready report; Connect waits for one more than it
    // finds, so the old one does not satisfy it.
    ASSERT_TRUE(rig.Connect());
    const FPosition reported = FMachine::Instance().GetCurrMach();
    const FPosition now = rig.TruePosition();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(reported.GetValue(axis) - now.GetValue(axis),
                    homedReported.GetValue(axis) - homedTrue.GetValue(axis), 1e-6)
            << axis;
    EXPECT_TRUE(FMachine::Instance().MachineZeroSet());
}

TEST(FBoardConnectCountersTest, BoardResetForgetsMachineZero)
{
    FBoardRig rig("Pulsar", "mill-inch.setup", PoweredUpAtOrigin());
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.Home());
    rig.Controller().GoOffline();
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::CONTROLLER_OFFLINE, 1));
    // The reset happens while the controller is offline, so it can learn of it only by connecting
    // again. That connection still succeeds; only the machine zero is gone.
    FSimFault reset;
    reset.m_iKind = FSimFault::KindBoardReset;
    rig.Sim().InjectFault(reset);
    ASSERT_TRUE(rig.Connect());
    EXPECT_FALSE(FMachine::Instance().MachineZeroSet());
}
} // namespace
