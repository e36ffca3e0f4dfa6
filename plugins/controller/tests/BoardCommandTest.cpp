// Commands that wait on the simulated machine, executed by the board's run:
// input waits on the sim's input lines, sensing on its tool sensor, input
// seeks and the host's input seek on its switches, a thread pass on the
// lathe's spindle, and sets the base does not hand out (execute-now).
#include "BoardHarness.h"

#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdSense.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/config/CfgSenseZero.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Lines of the example mill: 12 does nothing else, 13 becomes a limit input;
// 7 is the tool sensor's.
constexpr int WAITED_LINE = 12;
constexpr int LIMIT_LINE = 13;
constexpr int SENSOR_LINE = 7;
constexpr double SETTLE_SEC = 0.05;
constexpr int TOOL = 1;
constexpr double TOOL_LENGTH = 1.502;
constexpr double SENSOR_TOP = -7.0;
constexpr const char* TIMED_OUT = "The current M100/M101 command has timed out.";

using Commands = std::vector<FCommand*>;

FCommand* Numbered(FCommand* command, int line)
{
    command->SetLineNumber(line);
    return command;
}

FCmdLine* FeedTo(const FPosition& end, double feedrate = 40.0)
{
    auto* line = new FCmdLine;
    line->SetEnd(FPosSparse(end));
    line->SetEndIsMach(true);
    line->SetMoveMode(FSysEnum::MoveFeed);
    line->SetFeedrate(feedrate);
    return line;
}

// One set of the commands (line i + 1 each) and a program complete after it.
void QueueProgram(FController& controller, const Commands& commands, bool executeNow = false)
{
    FCommandSet set;
    int line = 0;
    for (FCommand* command : commands)
        set.AddTail(Numbered(command, ++line));
    set.AddTail(Numbered(new FCmdProgramComplete, ++line));
    set.SetBeginLineNumber(1);
    set.SetLastLineNumber(line);
    set.ExecuteNow(executeNow);
    controller.AddCommandSet(set);
}

FSimSettings MillWithTool()
{
    FSimSettings settings = PoweredUpAtOrigin();
    settings.m_iTool = TOOL;
    settings.m_aToolLengths = {{TOOL, TOOL_LENGTH}};
    settings.m_dSensorTop = SENSOR_TOP;
    return settings;
}

class BoardCommandFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pRig = std::make_unique<FBoardRig>("Pulsar", "mill-inch.setup", MillWithTool(),
                                             []
                                             {
                                                 FSys::CfgMain().m_iControllerType = 0;
                                                 FSys::CfgMain().m_dIdleDebounceSec = SETTLE_SEC;
                                                 FSys::CfgInput(LIMIT_LINE).m_iFunction =
                                                     FCfgInput::FunctionLimit;
                                                 FSys::CfgInput(WAITED_LINE).m_bNormallyClosed = false;
                                                 FSys::CfgInput(LIMIT_LINE).m_bNormallyClosed = false;
                                             });
        ASSERT_TRUE(m_pRig->Connect());
        ASSERT_TRUE(m_pRig->Home());
        m_pInterpreter.reset(FInterpreterFactory::MakeInterpreter("GCode"));
        ASSERT_NE(m_pInterpreter, nullptr);
        Controller().SetInterpreter(m_pInterpreter.get());
        FMachine::Instance().SetCurrentTool(TOOL);
        // Homing leaves the controller's machine zero where the switch
        // tripped, a little off the simulation's own origin.
        m_dZOffset = m_pRig->TruePosition().GetValue(FEnum::AxisZ) - MachineZ();
        m_pRig->Sim().ClearLog();
        Log().Clear();
    }

    void TearDown() override
    {
        if (m_pRig)
            Controller().SetInterpreter(nullptr);
    }

    FController& Controller() { return m_pRig->Controller(); }
    FReportLog& Log() { return m_pRig->Log(); }

    // Runs the commands as a program; true once it completed (708).
    bool RunToCompletion(const Commands& commands)
    {
        QueueProgram(Controller(), commands);
        Controller().Start(0);
        return Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE) && m_pRig->WaitForMode(FController::Idle);
    }

    // Runs the commands until the run pauses; the pause it reported.
    std::unique_ptr<FMsgPause> RunToPause(const Commands& commands)
    {
        QueueProgram(Controller(), commands);
        Controller().Start(0);
        if (!Log().WaitFor(FMessageId::PROGRAM_PAUSE) || !m_pRig->WaitForMode(FController::Paused))
            return nullptr;
        std::unique_ptr<SMessage> pause = Log().Last(FMessageId::PROGRAM_PAUSE);
        return std::unique_ptr<FMsgPause>(dynamic_cast<FMsgPause*>(pause.release()));
    }

    double MachineZ() const { return FMachine::Instance().GetCurrMach().GetValue(FEnum::AxisZ); }
    double CountOf(int axis) const { return FSys::CfgAxis(axis).m_dCuttingRes; }
    // Where the tool tip meets the sensor, in the controller's machine Z.
    double TouchZ() const { return SENSOR_TOP + TOOL_LENGTH - m_dZOffset; }
    void ExpectTrueZ()
    {
        EXPECT_NEAR(MachineZ() + m_dZOffset, m_pRig->TruePosition().GetValue(FEnum::AxisZ),
                    CountOf(FEnum::AxisZ));
    }

    std::unique_ptr<FBoardRig> m_pRig;
    std::unique_ptr<FInterpreter> m_pInterpreter;
    double m_dZOffset = 0.0;
};

// ---- Input waits ----

struct WaitCase
{
    const char* szName;
    double dTimeoutSec;
    const char* szMessage;
    // The input pressed before the run: the waited-for line, the limit line
    // or none.
    int iPressed;
    // The text of the pause the run ends in; null when the wait is met.
    const char* szPauseText;
    unsigned int uReport;
};

const WaitCase WAIT_CASES[] = {
    {"met once the input held for the settle time", 30.0, "", WAITED_LINE, nullptr, 0},
    {"timed out with the engine's text", 0.0, "", -1, TIMED_OUT, 0},
    {"timed out with the command's text", 0.0, "Door open", -1, "Door open", 0},
    {"a limit input pauses with a limit error", 30.0, "", LIMIT_LINE, "", FMessageId::ERR_LIMIT},
};

class BoardInputWaitTest : public BoardCommandFixture, public ::testing::WithParamInterface<WaitCase>
{
};

TEST_P(BoardInputWaitTest, EndsAsTheMachinesInputsSay)
{
    const WaitCase& row = GetParam();
    FSys::CfgInterpreter().m_dWaitInputTimeout = row.dTimeoutSec;
    if (row.iPressed >= 0)
        m_pRig->Sim().SetInput(row.iPressed, true);
    auto* wait = new FCmdInputWait(WAITED_LINE, false);
    wait->SetMessage(row.szMessage);
    const Commands commands{FeedTo(FPosition(1.0, 1.0, -0.5, 0.0)), wait,
                            FeedTo(FPosition(2.0, 1.0, -0.5, 0.0))};
    if (!row.szPauseText)
    {
        ASSERT_TRUE(RunToCompletion(commands)) << m_pRig->Describe();
        EXPECT_EQ(m_pRig->LoggedLines().size(), 2u) << "the move after the wait ran";
    }
    else
    {
        const std::unique_ptr<FMsgPause> pause = RunToPause(commands);
        ASSERT_NE(pause, nullptr) << m_pRig->Describe();
        EXPECT_EQ(pause->GetUserMessage(), row.szPauseText);
        EXPECT_EQ(Log().Count(FMessageId::UPDATE_PROGRAM_COMPLETE), 0);
        EXPECT_EQ(m_pRig->LoggedLines().size(), 1u) << "the move after the wait stays queued";
        if (row.uReport != 0)
        {
            EXPECT_EQ(Log().Count(row.uReport), 1);
        }
    }
    if (row.iPressed >= 0)
        m_pRig->Sim().SetInput(row.iPressed, false);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardInputWaitTest, ::testing::ValuesIn(WAIT_CASES), CaseName());

// A flicker shorter than the settle time does not meet the wait: the run
// still waits with the input off, and is met once the input holds again.
TEST_F(BoardCommandFixture, AFlickeringInputRestartsTheSettleTime)
{
    FSys::CfgMain().m_dIdleDebounceSec = 1.0;
    FSys::CfgInterpreter().m_dWaitInputTimeout = 60.0;
    QueueProgram(Controller(),
                 {new FCmdInputWait(WAITED_LINE, false), FeedTo(FPosition(1.0, 1.0, -0.5, 0.0))});
    Controller().Start(0);
    for (int flicker = 0; flicker < 3; ++flicker)
    {
        m_pRig->Sim().SetInput(WAITED_LINE, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_pRig->Sim().SetInput(WAITED_LINE, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE, 1, std::chrono::milliseconds(1500)))
        << "met by an input that never held";
    EXPECT_EQ(Controller().GetMode(), FController::Running);
    m_pRig->Sim().SetInput(WAITED_LINE, true);
    EXPECT_TRUE(Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE)) << m_pRig->Describe();
    EXPECT_EQ(m_pRig->LoggedLines().size(), 1u);
    m_pRig->Sim().SetInput(WAITED_LINE, false);
}

// ---- Sensing on the tool sensor ----

FCmdSense* SenseDown(double stopZ, const std::string& formula)
{
    auto* sense = new FCmdSense;
    sense->SetAxis(FEnum::AxisZ);
    sense->SetDirection(FSysEnum::PolarityNegative);
    sense->SetInputLine(SENSOR_LINE);
    sense->SetStopLocation(stopZ);
    sense->SetFeedrate(4.0);
    sense->SetFormula(formula);
    return sense;
}

// Over the sensor pad (the setup's sensor position), well above it.
FPosition OverSensor()
{
    const FPosition sensor = FSys::CfgSenseTool().m_posSensorMach;
    return FPosition(sensor.GetValue(0), sensor.GetValue(1), -2.0, 0.0);
}

TEST_F(BoardCommandFixture, SensingExecutedNowWritesTheToolLengthTheSensorGives)
{
    FSys::CfgTool(TOOL - 1).m_offGeom.SetValue(FEnum::AxisZ, 0.0);
    // The tip meets the sensor's top with the spindle at the top plus the
    // tool's true length.
    const double touchZ = TouchZ();
    // As a sensing sequence runs: executed now, so it does not pause the
    // run for the changed offset.
    QueueProgram(Controller(), {FeedTo(OverSensor()), SenseDown(touchZ - 0.5, "#Machine.Z")}, true);
    ASSERT_TRUE(Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE)) << m_pRig->Describe();
    ASSERT_TRUE(m_pRig->WaitForMode(FController::Idle));
    const double offset = FSys::CfgTool(TOOL - 1).m_offGeom.GetValue(FEnum::AxisZ);
    EXPECT_NEAR(offset, touchZ, CountOf(FEnum::AxisZ) + 0.00005);
    EXPECT_NEAR(offset * 10000.0, std::round(offset * 10000.0), 1e-6) << "rounded to 0.0001";
    ExpectTrueZ();
    EXPECT_GE(Log().Count(FMessageId::UPDATE_TOOL_OFFSET), 1);
}

TEST_F(BoardCommandFixture, ASensorNeverMetPausesWith2013)
{
    // The move ends a little above the sensor's top.
    const double touchZ = TouchZ();
    const std::unique_ptr<FMsgPause> pause =
        RunToPause({FeedTo(OverSensor()), SenseDown(touchZ + 0.25, "#Machine.Z")});
    ASSERT_NE(pause, nullptr) << m_pRig->Describe();
    EXPECT_EQ(Log().Count(FMessageId::ERR_SENSING_LIMIT), 1);
    EXPECT_NEAR(MachineZ(), touchZ + 0.25, CountOf(FEnum::AxisZ));
}

// ---- Input seeks on the machine's switches ----

struct SeekCase
{
    const char* szName;
    // The end, from where the tip meets the sensor.
    double dEndFromTouch;
    bool bMet;
};

// Below the sensor's top the seek meets it; above it, it ends unmet.
const SeekCase SEEK_CASES[] = {
    {"met stops where the switch tripped", -0.5, true},
    {"missed ends at its end with 2015", 0.25, false},
};

class BoardInputSeekTest : public BoardCommandFixture, public ::testing::WithParamInterface<SeekCase>
{
};

TEST_P(BoardInputSeekTest, SeeksTowardTheEnd)
{
    const SeekCase& row = GetParam();
    FPosSparse end;
    end.SetValue(FEnum::AxisZ, TouchZ() + row.dEndFromTouch);
    QueueProgram(Controller(), {FeedTo(OverSensor()),
                                new FCmdInputSeek(end, SENSOR_LINE, 4.0, true, FSysEnum::SwitchTripped)});
    Controller().Start(0);
    // Met or not, the run pauses: for the state change, or for the miss.
    ASSERT_TRUE(Log().WaitFor(FMessageId::PROGRAM_PAUSE)) << m_pRig->Describe();
    ASSERT_TRUE(m_pRig->WaitForMode(FController::Paused));
    EXPECT_NEAR(MachineZ(), TouchZ() + (row.bMet ? 0.0 : row.dEndFromTouch), CountOf(FEnum::AxisZ));
    ExpectTrueZ();
    EXPECT_EQ(Log().Count(FMessageId::ERR_SENSOR_NOT_REACHED), row.bMet ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoardInputSeekTest, ::testing::ValuesIn(SEEK_CASES), CaseName());

// ---- The host's input seek ----

TEST_F(BoardCommandFixture, TheHostsSeekMeetsTheSensorAndBacksOffByTheRetractOffset)
{
    ASSERT_TRUE(RunToCompletion({FeedTo(OverSensor())}));
    Log().Clear();
    FSys::CfgSenseZero().m_dRetractOffset = 0.25;
    const double start = MachineZ();
    Controller().SeekInputLine(FMsgSeekInput(FEnum::AxisZ, FSysEnum::PolarityNegative, 4.0, 8.0, SENSOR_LINE,
                                             FSysEnum::SwitchTripped));
    ASSERT_TRUE(Log().WaitFor(FMessageId::UPDATE_SEEK_INPUT_COMPLETE)) << m_pRig->Describe();
    ASSERT_TRUE(m_pRig->WaitForMode(FController::Idle));
    // Released a count or so above the top, then the retract offset on.
    EXPECT_NEAR(MachineZ(), TouchZ() + 0.25, 3.0 * CountOf(FEnum::AxisZ));
    EXPECT_LT(MachineZ(), start);
    ExpectTrueZ();
}

TEST_F(BoardCommandFixture, TheHostsSeekWithTheSwitchOnRefusesWith2019)
{
    m_pRig->Sim().SetInput(WAITED_LINE, true);
    Controller().SeekInputLine(FMsgSeekInput(FEnum::AxisZ, FSysEnum::PolarityNegative, 4.0, 1.0, WAITED_LINE,
                                             FSysEnum::SwitchTripped));
    EXPECT_TRUE(Log().WaitFor(FMessageId::ERR_ZERO_SWITCH_TRIPPED)) << m_pRig->Describe();
    EXPECT_TRUE(m_pRig->WaitForMode(FController::Idle));
    EXPECT_EQ(Log().Count(FMessageId::UPDATE_SEEK_INPUT_COMPLETE), 0);
    EXPECT_TRUE(m_pRig->LoggedLines().empty());
    m_pRig->Sim().SetInput(WAITED_LINE, false);
}

TEST_F(BoardCommandFixture, TheHostsSeekMissingTheSwitchReports2015)
{
    ASSERT_TRUE(RunToCompletion({FeedTo(OverSensor())}));
    Log().Clear();
    const double start = MachineZ();
    Controller().SeekInputLine(FMsgSeekInput(FEnum::AxisZ, FSysEnum::PolarityNegative, 4.0, 1.0, SENSOR_LINE,
                                             FSysEnum::SwitchTripped));
    ASSERT_TRUE(Log().WaitFor(FMessageId::ERR_SENSOR_NOT_REACHED)) << m_pRig->Describe();
    EXPECT_TRUE(m_pRig->WaitForMode(FController::Idle));
    EXPECT_NEAR(MachineZ(), start - 1.0, CountOf(FEnum::AxisZ));
    EXPECT_EQ(Log().Count(FMessageId::UPDATE_SEEK_INPUT_COMPLETE), 0);
}

// ---- Sets the base does not hand out ----

TEST_F(BoardCommandFixture, AnExecuteNowSetRunsOnTheBoardAndGivesTheModeBack)
{
    auto* output = new FCmdOutputLine;
    FBitAction on(FSimProtocol::INT_LINES);
    on.SetOn(3);
    output->SetOutputLines(on);
    FCommandSet set;
    set.AddTail(Numbered(FeedTo(FPosition(1.5, 0.5, -0.25, 0.0)), 1));
    set.AddTail(Numbered(output, 2));
    set.AddTail(Numbered(new FCmdDwell(0.05), 3));
    set.SetBeginLineNumber(1);
    set.SetLastLineNumber(3);
    set.ExecuteNow(true);
    Controller().AddCommandSet(set);
    ASSERT_TRUE(m_pRig->Sim().WaitForLogSize(2, WAIT_BOUND)) << m_pRig->Describe();
    ASSERT_TRUE(m_pRig->WaitForMode(FController::Idle));
    EXPECT_EQ(m_pRig->LoggedLines().size(), 1u);
    EXPECT_TRUE(m_pRig->Sim().GetOutputs() & (1u << 3));
    EXPECT_NEAR(FMachine::Instance().GetCurrMach().GetValue(FEnum::AxisX), 1.5, CountOf(FEnum::AxisX));
    EXPECT_EQ(Controller().GetQueueSize(), 0);
    EXPECT_EQ(Controller().GetHandedOutCount(), 0);
}

// ---- A thread pass on the lathe's spindle ----

TEST(BoardThreadPassTest, AThreadPassIsAnnouncedAroundItsMoves)
{
    // The spindle turns in real time: on a clock that runs only while the
    // axes have work, its index pulses would not come.
    FBoardRig rig("Pulsar", "lathe-inch.setup", PoweredUpAtOrigin(FSimSettings::ClockReal),
                  [] { FSys::CfgMain().m_iControllerType = 0; });
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.Home());
    rig.Log().Clear();
    auto* threading = new FCmdMoveMode(FSysEnum::MotionModeThreading);
    auto* feeding = new FCmdMoveMode(FSysEnum::MotionModeFeed);
    QueueProgram(rig.Controller(),
                 {new FCmdSpindleSpeed(600.0), new FCmdDwell(1.0), new FCmdThreadInitiate, threading,
                  FeedTo(FPosition(-0.5, 0.0, -1.0, 0.0), 5.0), feeding, new FCmdThreadTerminate});
    rig.Controller().Start(0);
    ASSERT_TRUE(rig.Log().WaitFor(FMessageId::UPDATE_PROGRAM_COMPLETE)) << rig.Describe();
    const std::vector<unsigned int> ids = rig.Log().Ids();
    const auto find = [&](unsigned int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    ASSERT_LT(find(FMessageId::UPDATE_THREAD_PASS_BEGIN), static_cast<long>(ids.size()));
    ASSERT_LT(find(FMessageId::UPDATE_THREAD_PASS_END), static_cast<long>(ids.size()));
    EXPECT_LT(find(FMessageId::UPDATE_THREAD_PASS_BEGIN), find(FMessageId::UPDATE_THREAD_PASS_END));
    EXPECT_LT(find(FMessageId::UPDATE_THREAD_PASS_END), find(FMessageId::UPDATE_PROGRAM_COMPLETE));
    EXPECT_EQ(rig.Log().Count(FMessageId::UPDATE_THREAD_PASS_BEGIN), 1);
    EXPECT_EQ(rig.Log().Count(FMessageId::UPDATE_THREAD_PASS_END), 1);
    EXPECT_EQ(rig.LoggedLines().size(), 1u);
    // A clock left running would tick on (and read the setup) while the next
    // test reads its own.
    rig.Sim().SetClock(FSimSettings::ClockMax);
}
} // namespace
