// Program runs on the simulated mill: start, pause, resume and stop, and a
// link that drops in the middle of a run.
#include "BoardHarness.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// A zigzag of short feed moves inside the example mill's travel.
std::vector<FPosition> Zigzag(int count)
{
    // X advances by 0.25 a move while Y switches between 1.0 and 1.5. Twelve moves end at X 3.75,
    // Y 1.5, and the longest program here, forty moves, reaches X 10.75.
    std::vector<FPosition> ends;
    for (int i = 0; i < count; ++i)
        ends.emplace_back(1.0 + 0.25 * i, 1.0 + 0.5 * (i % 2), -0.5, 0.0);
    return ends;
}

// Only the three linear axes are compared; the fourth is set to zero.
FPosition Difference(const FPosition& a, const FPosition& b)
{
    return FPosition(a.GetValue(0) - b.GetValue(0), a.GetValue(1) - b.GetValue(1),
                     a.GetValue(2) - b.GetValue(2), 0.0);
}

void ExpectSamePosition(const FPosition& actual, const FPosition& expected, double tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual.GetValue(axis), expected.GetValue(axis), tolerance) << "axis " << axis;
}

// The board number goes into the configured controller type and has to agree with the controller's
// name.
struct RunCase
{
    const char* szName;
    const char* szController;
    int iBoard;
    // Where the axes stand at power-up: the board's counters start at 0 there.
    std::array<double, 4> adPowerUp;
};

// The rows away from the origin make the board's counters and the machine coordinates start apart,
// so code that takes one for the other fails there even if it passes at the origin.
const RunCase RUN_CASES[] = {
    {"Pulsar", "Pulsar", 0, {0.0, 0.0, 0.0, 0.0}},
    {"Servona", "Servona", 1, {0.0, 0.0, 0.0, 0.0}},
    {"Pulsar powered up away from the origin", "Pulsar", 0, {3.0, 2.0, -1.0, 0.0}},
    {"Servona powered up away from the origin", "Servona", 1, {3.0, 2.0, -1.0, 0.0}},
};

class FBoardRunTest : public ::testing::TestWithParam<RunCase>
{
protected:
    void SetUp() override
    {
        FSimSettings settings = PoweredUpAtOrigin();
        settings.m_adPowerUp = GetParam().adPowerUp;
        m_pRig = std::make_unique<FBoardRig>(GetParam().szController, "mill-inch.setup", settings,
                                             [&] { FSys::CfgMain().m_iControllerType = GetParam().iBoard; });
        ASSERT_TRUE(m_pRig->Connect());
        ASSERT_TRUE(m_pRig->Home());
        // The offset between true and reported position is fixed by homing, so it is measured
        // afterwards. Later checks ask that it has not changed, rather than that it is zero.
        m_posOffset = Difference(m_pRig->TruePosition(), FMachine::Instance().GetCurrMach());
        // With both logs emptied, the log sizes and report counts in the tests refer to the
        // program alone and not to connecting or homing.
        m_pRig->Sim().ClearLog();
        m_pRig->Log().Clear();
    }

    // The machine position the controller reports is where the axes are.
    void ExpectTruePosition()
    {
        // A change of up to one and a half counts is allowed, since the axes can stand only on
        // whole counts. The X resolution serves for all three axes.
        ExpectSamePosition(Difference(m_pRig->TruePosition(), FMachine::Instance().GetCurrMach()),
                           m_posOffset, FSys::CfgAxis(0).m_dCuttingRes * 1.5);
    }

    std::unique_ptr<FBoardRig> m_pRig;
    FPosition m_posOffset;
};

TEST_P(FBoardRunTest, RunsToTheEnd)
{
    const std::vector<FPosition> ends = Zigzag(12);
    m_pRig->Queue(ends, 40.0);
    m_pRig->Controller().Start(0);
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE)) << m_pRig->Describe();
    EXPECT_TRUE(m_pRig->WaitForMode(FController::Idle));
    // An uninterrupted run logs one entry for each of the twelve moves; the program complete set
    // that Queue appends is no move and adds none.
    EXPECT_EQ(m_pRig->LoggedLines().size(), ends.size());
    // The reported position must match the programmed end to 1e-6, while the true axes are held
    // only to the looser tolerance in counts.
    ExpectSamePosition(FMachine::Instance().GetCurrMach(), ends.back(), 1e-6);
    ExpectTruePosition();
}

TEST_P(FBoardRunTest, PausesAndResumes)
{
    const std::vector<FPosition> ends = Zigzag(16);
    m_pRig->Queue(ends, 40.0);
    m_pRig->Controller().Start(0);
    // Four logged entries out of sixteen moves put the pause in the middle of the run, with moves
    // both behind it and ahead.
    ASSERT_TRUE(m_pRig->Sim().WaitForLogSize(4, WAIT_BOUND));
    m_pRig->Controller().Pause(FMsgPause::InitiatedByUser, "", FCmdPause::DisplayHintDefault);
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::STOP));
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::PROGRAM_PAUSE));
    ASSERT_TRUE(m_pRig->WaitForMode(FController::Paused));
    // The UI manager swaps the run out on its own thread once the pause is complete. Starting
    // again before it has finished would race with that swap.
    ASSERT_TRUE(m_pRig->Log().WaitForUiManager());
    EXPECT_TRUE(m_pRig->Sim().WaitForIdle(WAIT_BOUND)) << "the board holds nothing while paused";
    ExpectTruePosition();

    // The same call that starts a run resumes a paused one; the RESTART report below shows that it
    // was taken as a resume.
    m_pRig->Controller().Start(0);
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::RESTART));
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE));
    EXPECT_TRUE(m_pRig->WaitForMode(FController::Idle));
    ExpectSamePosition(FMachine::Instance().GetCurrMach(), ends.back(), 1e-6);
    ExpectTruePosition();
}

TEST_P(FBoardRunTest, StopsAndDropsTheRun)
{
    m_pRig->Queue(Zigzag(16), 40.0);
    m_pRig->Controller().Start(0);
    ASSERT_TRUE(m_pRig->Sim().WaitForLogSize(3, WAIT_BOUND));
    m_pRig->Controller().Stop(FMsgPause::InitiatedByUser, "");
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::UPDATE_MOTION_STOPPED));
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::PROGRAM_PAUSE)) << "the stop request is reported";
    EXPECT_TRUE(m_pRig->WaitForMode(FController::Idle));
    // A stop must empty both places a set can be in: the queue and the sets already handed out. A
    // leftover in either could run with the next program.
    EXPECT_EQ(m_pRig->Controller().GetQueueSize(), 0);
    EXPECT_EQ(m_pRig->Controller().GetHandedOutCount(), 0);
    // These counts are read after the wait for Idle, so they cover the whole of the stopped run.
    EXPECT_EQ(m_pRig->Log().Count(FMessageId::UPDATE_PROGRAM_COMPLETE), 0);
    EXPECT_EQ(m_pRig->Log().Count(FMessageId::UPDATE_SEQUENCE_COMPLETE), 0) << "a stop completes no sequence";
    EXPECT_TRUE(m_pRig->Sim().WaitForIdle(WAIT_BOUND));
    ExpectTruePosition();

    // Loaded again, the program runs again.
    m_pRig->Queue(Zigzag(4), 40.0);
    m_pRig->Controller().Start(0);
    // The reports were not cleared, but no completion had been counted before, so this wait can be
    // met only by the second program.
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE));
    ExpectTruePosition();
}

TEST_P(FBoardRunTest, LinkDroppedMidRunGoesOfflineAndReconnectsWhereTheAxesAre)
{
    // Forty moves leave plenty still to run when the link drops after the fifth log entry.
    m_pRig->Queue(Zigzag(40), 40.0);
    m_pRig->Controller().Start(0);
    ASSERT_TRUE(m_pRig->Sim().WaitForLogSize(5, WAIT_BOUND));
    FSimFault drop;
    drop.m_iKind = FSimFault::KindLinkDrop;
    m_pRig->Sim().InjectFault(drop);
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::ERR_CONNECTION_LOST));
    ASSERT_TRUE(m_pRig->Log().WaitFor(FMessageId::CONTROLLER_OFFLINE));
    EXPECT_EQ(m_pRig->Controller().GetState(), FController::Offline);
    EXPECT_TRUE(m_pRig->WaitForMode(FController::Idle));

    // The traffic of both channels went to the day's log.
    std::stringstream text;
    // Every file whose name begins with the log prefix is read into one text, so the check does
    // not depend on the date in the name.
    for (const auto& entry : std::filesystem::directory_iterator(FBoardRig::DataFolder()))
        if (entry.path().filename().string().rfind("Log_", 0) == 0)
            text << std::ifstream(entry.path()).rdbuf();
    EXPECT_NE(text.str().find("\tO\t"), std::string::npos) << "data sent";
    EXPECT_NE(text.str().find("\tI\t"), std::string::npos) << "data received";

    // The board went on with what it held; reconnected, the controller
    // reports where the axes came to rest.
    ASSERT_TRUE(m_pRig->Sim().WaitForIdle(WAIT_BOUND));
    // The fault is lifted only after the board has come to rest, so the axes no longer move while
    // the controller reconnects and reads where they are.
    m_pRig->Sim().ClearFaults();
    m_pRig->Log().Clear();
    ASSERT_TRUE(m_pRig->Connect());
    // Machine zero outlives the lost link, so no new homing is needed and the offset measured in
    // SetUp still applies to the check that follows.
    EXPECT_TRUE(FMachine::Instance().MachineZeroSet());
    ExpectTruePosition();
}

INSTANTIATE_TEST_SUITE_P(Boards, FBoardRunTest, ::testing::ValuesIn(RUN_CASES), CaseName());
} // namespace
