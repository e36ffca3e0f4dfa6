// ProcessCommand, one row per command identifier and per case that matters:
// the command in; the result, the mode, the pause asked for and the reports
// out.
#include "ControllerFixture.h"

#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/commands/CmdSense.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/FakeInterpreter.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using Mode = FController::Mode;
// Lies outside the initiators the rows expect (1, 2 and 5), so it can mark a row whose pause
// request is not checked.
constexpr int NO_PAUSE = -1;

// The fake interpreter, failing configuration changes whose formula is
// negative the way a real one reports a bad setting.
class FFailingInterpreter : public FFakeInterpreter
{
public:
    // The pointer must lead to a double, as ChangeConfig allocates it. The throw comes before the
    // base call, so a failing change does not get as far as the fake's own handling.
    void ApplyConfigChange(void* formula) override
    {
        if (*static_cast<double*>(formula) < 0.0)
            throw FMessage(FMessageId::ERR_PARSE);
        FFakeInterpreter::ApplyConfigChange(formula);
    }
};

// Rows hold functions instead of commands, because the table lives as long as the program while
// each test needs a fresh command that it can delete. fnSetUp runs after the fixture's SetUp, so
// its settings are applied to the new configuration and are not wiped by it.
struct CommandCase
{
    const char* szName;
    std::function<void()> fnSetUp;
    std::function<FCommand*()> fnMake;
    bool bResult;
    Mode iMode;
    // The initiator of the pause asked for, or NO_PAUSE.
    int iPauseInitiator;
    // Reports that must arrive, in this order (others may come between).
    std::vector<std::string> vecReports;
};

FCommand* ChangeConfig(double formula)
{
    auto* command = new FCmdChangeConfig("change");
    command->SetFormula(new double(formula));
    command->SetLineNumber(7);
    return command;
}

// A conditional pause takes effect only with m_bExecuteM01 on, so the rows using it set that flag
// themselves.
FCommand* Pause(bool conditional)
{
    auto* pause = new FCmdPause("look");
    pause->SetConditional(conditional);
    return pause;
}

// The sparse position gets a value for axis 0 alone, so the command carries no value for the other
// axes.
FCommand* SetZeroX()
{
    auto* zero = new FCmdSetZero();
    FPosSparse at;
    at.SetValue(0, 2.0);
    zero->SetZero(at);
    return zero;
}

void NoMachineZero()
{
    FMachine::Instance().SetMachineZeroSet(false);
}

// Machine zero is set in both cases, because seeking home without it is an internal error. The
// flag then chooses the path: on, the run pauses; off, the homed axes are set at once and the run
// goes on.
void HomeDialog(bool on)
{
    FMachine::Instance().SetMachineZeroSet(true);
    FSys::CfgMain().m_bHomeDialogG27 = on;
}

// The pause initiators follow the cause: 1 for a program pause, 2 for the homing dialog or a
// failed change, 5 for a state change. An empty report list demands nothing and does not show that
// no report came. A report listed twice, such as 700:701 for seeking home without the dialog, must
// arrive twice.
const CommandCase COMMAND_CASES[] = {
    {"feedrate reports it",
     [] {},
     [] { return new FCmdFeedrate(12.5); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:716"}},
    {"fixture offset reports the program zero",
     [] {},
     [] { return new FCmdFixtureOffset(2); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:712"}},
    {"local coordinates report the local zero",
     [] {},
     [] { return new FCmdLocalCoord(); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:713"}},
    {"set zero pauses for the state change",
     [] {},
     SetZeroX,
     true,
     FController::Pausing,
     5,
     {"700:712", "400"}},
    {"tool change reports the tool",
     [] {},
     [] { return new FCmdToolChange(3); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:715"}},
    {"tool offset reports the offset",
     [] {},
     [] { return new FCmdToolOffset(); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:714"}},
    {"pause stops the run", [] {}, [] { return Pause(false); }, true, FController::Pausing, 1, {"400"}},
    {"optional stop with M01 on stops the run",
     [] { FSys::CfgInterpreter().m_bExecuteM01 = true; },
     [] { return Pause(true); },
     true,
     FController::Pausing,
     1,
     {"400"}},
    {"optional stop with M01 off does nothing",
     [] { FSys::CfgInterpreter().m_bExecuteM01 = false; },
     [] { return Pause(true); },
     true,
     FController::Running,
     NO_PAUSE,
     {}},
    {"threading move mode begins a thread pass",
     [] {},
     [] { return new FCmdMoveMode(FSysEnum::MotionModeThreading); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:702", "700:722"}},
    {"spindle speed is set",
     [] {},
     [] { return new FCmdSpindleSpeed(1200.0); },
     true,
     FController::Running,
     NO_PAUSE,
     {}},
    {"start of sequence notifies what it carries",
     [] {},
     [] { return new FCmdStartOfSequence(FMessage(FMessageId::RESTART)); },
     true,
     FController::Running,
     NO_PAUSE,
     {"402"}},
    {"sleep returns after it",
     [] {},
     [] { return new FCmdSleep(1); },
     true,
     FController::Running,
     NO_PAUSE,
     {}},
    {"seek home with the homing dialog pauses",
     [] { HomeDialog(true); },
     [] { return new FCmdSeekHome(); },
     true,
     FController::Pausing,
     2,
     {"700:701", "400", "700:709"}},
    {"seek home without the dialog sets the homed axes",
     [] { HomeDialog(false); },
     [] { return new FCmdSeekHome(); },
     true,
     FController::Running,
     NO_PAUSE,
     {"700:701", "700:701"}},
    {"change configuration pauses for the state change",
     [] {},
     [] { return ChangeConfig(1.0); },
     true,
     FController::Pausing,
     5,
     {"400", "700:701", "700:714"}},
    {"failing change configuration pauses the run",
     [] {},
     [] { return ChangeConfig(-1.0); },
     false,
     FController::Pausing,
     2,
     {"1000", "400"}},
    {"lines are the subclass's",
     [] {},
     [] { return new FCmdLine(); },
     true,
     FController::Running,
     NO_PAUSE,
     {}},
};

// Every row starts online and in Running with an interpreter set, so a mode other than Running
// afterwards is the work of the command.
class ProcessCommandTest : public ControllerFixture, public ::testing::WithParamInterface<CommandCase>
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FCmdChangeConfig::SetFormulaOwner(&m_interpreter);
        Controller().SetInterpreter(&m_interpreter);
        GoOnline();
        // Drops the reports of the connection. Reports from the mode change below may still be in
        // the list, which InOrder tolerates.
        m_observer.Clear();
        ASSERT_TRUE(Controller().SetMode(FController::Running));
    }
    void TearDown() override
    {
        // The owner is static and outlives the test, so it must be cleared before m_interpreter is
        // destroyed.
        FCmdChangeConfig::SetFormulaOwner(nullptr);
        // The base deletes the controller here, while m_interpreter still exists. Left to the
        // destructors, the order would be reversed: members of a derived class go before those of
        // its base, and the controller would hold a dangling pointer.
        ControllerFixture::TearDown();
    }

    FFailingInterpreter m_interpreter;
};

// Whether `expected` occurs in `messages` in its order.
bool InOrder(const std::vector<std::string>& messages, const std::vector<std::string>& expected)
{
    auto at = messages.begin();
    for (const std::string& text : expected)
    {
        // The search resumes where the last match ended, so unrelated reports between two expected
        // ones are skipped, but an expected one that came too early is not found.
        at = std::find(at, messages.end(), text);
        if (at == messages.end())
            return false;
        // Without this step one report could satisfy two equal entries of the expected list.
        ++at;
    }
    return true;
}

TEST_P(ProcessCommandTest, GivesItsResultModeAndReports)
{
    const CommandCase& row = GetParam();
    row.fnSetUp();
    // The test keeps ownership: ProcessCommand gets the bare pointer, and the command is deleted
    // when the test ends.
    std::unique_ptr<FCommand> command(row.fnMake());
    EXPECT_EQ(Controller().ProcessCommand(command.get()), row.bResult);
    EXPECT_EQ(Controller().GetMode(), row.iMode);
    if (row.iPauseInitiator != NO_PAUSE)
    {
        EXPECT_EQ(static_cast<int>(Controller().GetPauseRequest().GetInitiatedBy()), row.iPauseInitiator);
    }
    EXPECT_TRUE(InOrder(m_observer.Messages(), row.vecReports))
        << ::testing::PrintToString(m_observer.Messages());
}

INSTANTIATE_TEST_SUITE_P(Rows, ProcessCommandTest, ::testing::ValuesIn(COMMAND_CASES), CaseName());

// ---- What the table cannot show ----

class CommandDetailTest : public ProcessCommandTest
{
};

// The error has to be raised before homing begins, hence the check that the DoHome hook was not
// reached.
TEST_F(CommandDetailTest, SeekHomeWithoutMachineZeroIsAnInternalError)
{
    NoMachineZero();
    FCmdSeekHome home;
    try
    {
        Controller().ProcessCommand(&home);
        // Reached only if nothing was thrown; it records the failure and leaves the test.
        FAIL() << "no internal error";
    }
    catch (const FMessage& error)
    {
        EXPECT_EQ(error.GetID(), FMessageId::UNKNOWN_ERROR);
    }
    EXPECT_EQ(Controller().CountHook("DoHome"), 0);
}

// The start position gives each axis the value axis + 1, so an untouched axis can be told from a
// zeroed one: axis 0 starts at 1.0 and ends at 0.0 if homed, and otherwise must still read 1.0. Y
// is excluded from homing to have an axis that keeps its value.
TEST_F(CommandDetailTest, SeekHomeZeroesOnlyTheHomedAxes)
{
    HomeDialog(false);
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        FSys::CfgAxis(axis).m_bHomeAxis = axis != FEnum::AxisY;
    FMachine::Instance().SetCurrMach(FPosition(1.0, 2.0, 3.0, 4.0));
    FCmdSeekHome home;
    ASSERT_TRUE(Controller().ProcessCommand(&home));
    const FPosition machine = FMachine::Instance().GetCurrMach();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        // Asks the configuration instead of repeating the condition above, so the expectation
        // follows the same rule that decides which axes are homed.
        const bool homed = FSys::CfgAxis(axis).AxisGetsHomed();
        EXPECT_DOUBLE_EQ(machine.GetValue(axis), homed ? 0.0 : axis + 1.0) << "axis " << axis;
    }
    EXPECT_TRUE(FMachine::Instance().MachineZeroSet());
}

// With the dialog off a normal homing stays in Running, as the table shows. This home result must
// lead to the pause and to the 700:709 report that otherwise belong to the dialog, and the report
// must come once.
TEST_F(CommandDetailTest, HomingOutOfToleranceWithoutTheDialogStillPauses)
{
    HomeDialog(false);
    Controller().SetHomeResult(false, true);
    FCmdSeekHome home;
    Controller().ProcessCommand(&home);
    EXPECT_EQ(Controller().GetMode(), FController::Pausing);
    EXPECT_EQ(m_observer.Count("700:709"), 1);
}

// A capture of the program error a failing change reports.
class FErrorCapture : public SObserver
{
public:
    void Update(const SObservable&, const SMessage& message) override
    {
        // Other messages fail the cast and are ignored. The error is stored as a copy, so the
        // later checks do not depend on how long the message lives.
        if (const auto* error = dynamic_cast<const FMsgErrorProgram*>(&message))
            m_vecErrors.push_back(*error);
    }
    std::vector<FMsgErrorProgram> m_vecErrors;
};

// The command knows its line, 7, but the file name has to come through the set that holds it, so
// the change is put into a set with a program file before it is processed. The set takes the
// command over, which is why no unique_ptr holds it here.
TEST_F(CommandDetailTest, AFailingChangeNamesItsLineAndFile)
{
    FTempFolder folder;
    const std::string path = folder.Write("part.nc", "G0 X1\n");
    m_interpreter.Load(path, false);
    const FProgramFile& file = m_interpreter.GetLoadedProgram();
    FErrorCapture capture;
    Controller().Attach(capture);
    FCommandSet set;
    set.SetProgramFile(&file);
    FCommand* change = ChangeConfig(-1.0);
    set.AddTail(change);
    EXPECT_FALSE(Controller().ProcessCommand(change));
    // The observer is a local that dies before the controller does, so it has to be detached
    // first.
    Controller().Detach(capture);
    ASSERT_EQ(capture.m_vecErrors.size(), 1u);
    EXPECT_EQ(capture.m_vecErrors[0].GetLineNumber(), 7u);
    EXPECT_EQ(capture.m_vecErrors[0].GetFileName(), file.GetFileName());
    EXPECT_EQ(capture.m_vecErrors[0].GetProgramErrorID(), FMessageId::ERR_PARSE);
}

// The same failure that pauses a run in Running must end it in ExecutingNow, where the expected
// mode is Stopping.
TEST_F(CommandDetailTest, AFailingChangeWhileExecutingNowStops)
{
    ASSERT_TRUE(Controller().SetMode(FController::Scanning));
    ASSERT_TRUE(Controller().SetMode(FController::ExecutingNow));
    std::unique_ptr<FCommand> change(ChangeConfig(-1.0));
    EXPECT_FALSE(Controller().ProcessCommand(change.get()));
    EXPECT_EQ(Controller().GetMode(), FController::Stopping);
}

// Unlike a setting the interpreter rejects, which gives a false result and a report, a missing
// interpreter must surface as an exception to the caller.
TEST_F(CommandDetailTest, WithoutAnInterpreterAChangeIsAnInternalError)
{
    Controller().SetInterpreter(nullptr);
    std::unique_ptr<FCommand> change(ChangeConfig(1.0));
    EXPECT_THROW(Controller().ProcessCommand(change.get()), FMessage);
}

// The same change pauses the run in the table. The run is restarted from Idle with a budget of
// three lines, and the wait for DoStart makes sure the start has been carried out before the
// change is processed.
TEST_F(CommandDetailTest, UnderALineBudgetAChangeDoesNotPause)
{
    Controller().SetMode(FController::Idle);
    Controller().Start(3);
    ASSERT_TRUE(Controller().WaitForHook("DoStart"));
    std::unique_ptr<FCommand> change(ChangeConfig(1.0));
    EXPECT_TRUE(Controller().ProcessCommand(change.get()));
    EXPECT_EQ(Controller().GetMode(), FController::Running);
}

// The second threading command finds the pass already begun and must not begin another, so both
// hooks and the 700:722 report count one. The change to feed mode is what ends the pass.
TEST_F(CommandDetailTest, LeavingTheThreadingModeEndsTheThreadPass)
{
    FCmdMoveMode threading(FSysEnum::MotionModeThreading);
    FCmdMoveMode feed(FSysEnum::MotionModeFeed);
    ASSERT_TRUE(Controller().ProcessCommand(&threading));
    ASSERT_TRUE(Controller().ProcessCommand(&threading));
    ASSERT_TRUE(Controller().ProcessCommand(&feed));
    EXPECT_TRUE(InOrder(m_observer.Messages(), {"700:722", "700:723"}));
    EXPECT_EQ(m_observer.Count("700:722"), 1);
    EXPECT_EQ(Controller().CountHook("DoStartThreadPass"), 1);
    EXPECT_EQ(Controller().CountHook("DoEndThreadPass"), 1);
}

// ---- The stall ----

struct StallCase
{
    const char* szName;
    std::function<void(FTestController&)> fnRelease;
};

// Each release is called from the test's thread while another thread is held inside
// ProcessCommand.
const StallCase STALL_CASES[] = {
    {"the host lets it go on", [](FTestController& c) { c.ContinueFromStall(true); }},
    {"a stop ends it", [](FTestController& c) { c.Stop(FMsgPause::InitiatedByUser, ""); }},
    {"an unload ends it", [](FTestController& c) { c.Unload(false); }},
};

class StallReleaseTest : public ControllerFixture, public ::testing::WithParamInterface<StallCase>
{
};

TEST_P(StallReleaseTest, AReportHeldByTheHostEnds)
{
    ASSERT_TRUE(Controller().SetMode(FController::Running));
    Controller().ImplementStall(true);
    FCmdFixtureOffset fixture(1);
    // Needs a thread of its own, because the call does not return until the stall is released.
    std::thread executing([&] { Controller().ProcessCommand(&fixture); });
    // The run is held once the report is out and the flag is cleared.
    ASSERT_TRUE(m_observer.WaitFor("700:712"));
    EXPECT_FALSE(Controller().GetContinueFromStall());
    GetParam().fnRelease(Controller());
    // This is the real check: if the release did not end the stall, the join would not return.
    executing.join();
}

INSTANTIATE_TEST_SUITE_P(Rows, StallReleaseTest, ::testing::ValuesIn(STALL_CASES), CaseName());
} // namespace
