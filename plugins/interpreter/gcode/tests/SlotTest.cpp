// The engine's slots of the G-code interpreter beyond reading programs.
#include "InterpreterTestSupport.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdPlaceHolder.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CommandTrace.h"

#include <memory>
#include <ostream>

namespace
{
using FSlotTest = FInterpreterFixture;

// Commands added by the engine and lines given as text share one queue, so they come out in the
// order of the calls. Nothing here comes from a program file, which is why each entry has line
// number 0.
TEST_F(FSlotTest, EngineCommandsAndLinesComeBackInOrder)
{
    m_upInterpreter->AddCommand(FCmdPlaceHolder(FCmdToolChange(4)));
    m_upInterpreter->InterpretLines({"M06 T3", "G43 H3", "G44 H3", "G49", "S1200.0000", "M9"}, true);
    // A plain command comes out held in a placeholder, just like the tool change that was passed
    // in one. The argument is a temporary, so the queue cannot rely on it after this call.
    m_upInterpreter->AddCommand(FCmdDwell(2.0));
    EXPECT_EQ(TraceQueued(), "0: holds tool change 4\n"
                             "0: tool change 3\n"
                             "0: tool offset 1 H3\n"
                             "0: tool offset -1 H3\n"
                             "0: tool offset 0 H0\n"
                             "0: speed 1200\n"
                             "0: holds dwell 2\n");
}

TEST_F(FSlotTest, SetsCarryLineUnitsAndFile)
{
    FSys::CfgMain().m_iUnitsSetup = 1;
    const std::string path = WriteFile("main.ngc", "G21\nG0 X1\n");
    m_upInterpreter->Load(path, true);
    std::unique_ptr<FCommandSet> first{m_upInterpreter->GetNextCommandSet()};
    std::unique_ptr<FCommandSet> second{m_upInterpreter->GetNextCommandSet()};
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->GetBeginLineNumber(), 2);
    // Compares addresses: the set points to the interpreter's own program object and not to a
    // copy.
    EXPECT_EQ(second->GetProgramFile(), &m_upInterpreter->GetLoadedProgram());
    EXPECT_EQ(m_upInterpreter->GetLoadedProgram().GetFileName(), path);
    for (const FCommand* command : *second)
    {
        EXPECT_EQ(command->GetLineNumber(), 2);
        // -1 means that the command came from the file and not from a line handed over by the
        // engine.
        EXPECT_EQ(command->GetMacroLineNumber(), -1);
        EXPECT_EQ(command->GetUnits(), FCommand::UnitsMillimetres);
    }
}

// The end is reported by an exception on the first call after the last set. Later calls return
// null, so a caller that keeps asking is told once.
TEST_F(FSlotTest, TheEndOfTheFileIsProgramDoneOnce)
{
    m_upInterpreter->Load(WriteFile("main.ngc", "G0 X1\n"), true);
    delete m_upInterpreter->GetNextCommandSet();
    try
    {
        delete m_upInterpreter->GetNextCommandSet();
        FAIL() << "the end of the program was not reported";
    }
    catch (const FMessage& done)
    {
        EXPECT_EQ(done.GetID(), FMessageId::PROGRAM_DONE);
    }
    EXPECT_EQ(m_upInterpreter->GetNextCommandSet(), nullptr);
}

TEST_F(FSlotTest, ErrorCarriesFileLineAndWordAndReadingGoesOn)
{
    const std::string path = WriteFile("main.ngc", "G0 X1\nG0 B1\nG0 X2\n");
    m_upInterpreter->Load(path, true);
    delete m_upInterpreter->GetNextCommandSet();
    try
    {
        delete m_upInterpreter->GetNextCommandSet();
        FAIL() << "no error";
    }
    catch (const FMsgErrorProgram& error)
    {
        EXPECT_EQ(error.GetProgramErrorID(), FMessageId::ERR_PARSE);
        EXPECT_EQ(error.GetLineNumber(), 2u);
        EXPECT_EQ(error.GetSeverity(), FMsgErrorProgram::Fatal);
        EXPECT_EQ(error.GetFileName(), path);
        // A search limited to position 0 asks whether the text starts with the word; the
        // explanation behind it may change.
        EXPECT_EQ(error.GetCommandName().rfind("B1", 0), 0u) << error.GetCommandName();
    }
    EXPECT_EQ(TraceQueued(), "3: rapid X2\n");
    // The error that was thrown is also kept in the list of load errors.
    EXPECT_EQ(m_upInterpreter->GetLoadErrors().GetCount(), 1u);
}

TEST_F(FSlotTest, SeveralFaultyEngineLinesComeAsOneList)
{
    try
    {
        // The first and third lines are faulty. Errors give the place in the batch counted from 1,
        // and the good line between them counts too, hence 1 and 3.
        m_upInterpreter->InterpretLines({"G0 B1", "G0 X1", "G61"}, true);
        FAIL() << "no error";
    }
    catch (const FMsgErrorProgramList& errors)
    {
        ASSERT_EQ(errors.GetCount(), 2u);
        EXPECT_EQ(errors.GetErrors().front()->GetLineNumberMacro(), 1);
        EXPECT_EQ(errors.GetErrors().back()->GetLineNumberMacro(), 3);
    }
    // Nothing of the faulty batch runs.
    EXPECT_EQ(TraceQueued(), "");
}

// Tracing uses up the queue, so the second trace can match the first only if Reload goes back to
// the start of the file.
TEST_F(FSlotTest, ReloadStartsAgainAndUnloadReleases)
{
    m_upInterpreter->Load(WriteFile("main.ngc", "G0 X1\n"), false);
    const std::string once = TraceQueued();
    m_upInterpreter->Reload();
    EXPECT_EQ(TraceQueued(), once);
    m_upInterpreter->Reload();
    // Without the cancel, the reloaded program would hand out its first move here.
    m_upInterpreter->CancelLoad();
    EXPECT_EQ(m_upInterpreter->GetNextCommandSet(), nullptr);
    m_upInterpreter->Unload();
    EXPECT_EQ(m_upInterpreter->GetLoadedProgram().GetFileName(), "");
}

TEST_F(FSlotTest, SwapOutParksWhatTheProgramQueued)
{
    m_upInterpreter->AddCommand(FCmdDwell(1.0));
    m_upInterpreter->SwapOut();
    m_upInterpreter->InterpretLines({"M06 T2"}, true);
    EXPECT_EQ(TraceQueued(), "0: tool change 2\n");
    // This tool change is never fetched. SwapIn drops it and brings back only the dwell parked by
    // SwapOut.
    m_upInterpreter->InterpretLines({"M06 T5"}, true);
    m_upInterpreter->SwapIn();
    EXPECT_EQ(TraceQueued(), "0: holds dwell 1\n");
}

// Two M codes switch output 5 on and off, and the setup names one for feed moves and one for the
// rest. Starting a feed move gives the first, stopping it the second.
TEST_F(FSlotTest, AutomaticMcodesFollowTheSetup)
{
    FSys::CfgMcodeOutput(0).m_iNumber = 20;
    FSys::CfgMcodeOutput(0).m_bactOutput.SetOn(5);
    FSys::CfgMcodeOutput(1).m_iNumber = 21;
    FSys::CfgMcodeOutput(1).m_bactOutput.SetOff(5);
    FSys::CfgMain().m_iMcodeNumberFeedrate = 20;
    FSys::CfgMain().m_iMcodeNumberNonFeedrate = 21;
    m_upInterpreter->InterpretLines({"G0"}, true);
    // The M codes are already set up, but nothing is handed out until the execution mode is
    // changed below.
    EXPECT_EQ(m_upInterpreter->GetStartCommands(FSysEnum::MotionFeed, true), nullptr);
    FSys::CfgMain().m_iAutoMcodeExecMode = 2;
    std::unique_ptr<FCommandSet> start{m_upInterpreter->GetStartCommands(FSysEnum::MotionFeed, true)};
    std::unique_ptr<FCommandSet> stop{m_upInterpreter->GetStopCommands(FSysEnum::MotionFeed, false)};
    ASSERT_TRUE(start && stop);
    std::string trace;
    CommandTrace::Append(trace, *start);
    CommandTrace::Append(trace, *stop);
    EXPECT_EQ(trace, "0: output 5+\n0: output 5-\n");
    EXPECT_EQ(m_upInterpreter->GetStopCommands(FSysEnum::MotionRapid, false), nullptr);
    std::unique_ptr<FCommandSet> expanded{m_upInterpreter->ExpandMcode(21)};
    ASSERT_TRUE(expanded);
    EXPECT_EQ(expanded->GetCount(), 1);
    // A number without a configured output gives null, not an empty set.
    EXPECT_EQ(m_upInterpreter->ExpandMcode(-9999), nullptr);
}

TEST_F(FSlotTest, ToolFormulaChangesTheToolTable)
{
    void* formula = m_upInterpreter->MakeFormula("G21 G10 L1 P2 Z25.4 R1.27");
    void* copy = m_upInterpreter->CopyFormula(formula);
    // The original goes before the copy is applied, so a copy that shared its data would fail
    // here.
    m_upInterpreter->DeleteFormula(formula);
    m_upInterpreter->ApplyConfigChange(copy);
    m_upInterpreter->DeleteFormula(copy);
    m_upInterpreter->DeleteFormula(nullptr);
    // P2 is entry 1 of the table, and the setup is in inches: 25.4 mm becomes 1, and the radius of
    // 1.27 mm a diameter of 0.1.
    EXPECT_DOUBLE_EQ(FSys::CfgTool(1).m_offGeom.GetValue(2), 1.0);
    EXPECT_DOUBLE_EQ(FSys::CfgTool(1).m_dDiameter, 0.1);
    // A formula may change the configuration but not move the machine.
    EXPECT_THROW(m_upInterpreter->MakeFormula("G0 X1"), FMsgErrorProgram);
}

TEST_F(FSlotTest, FixtureAtPositionMakesThePositionRead)
{
    FPosition machine;
    machine.SetAll(3.0, 4.0, 0.0, 0.0);
    FMachine::Instance().SetCurrMach(machine);
    void* formula = m_upInterpreter->MakeFormula("G10 L20 P2 X1");
    m_upInterpreter->ApplyConfigChange(formula);
    m_upInterpreter->DeleteFormula(formula);
    // The machine stands at X3 and is to read X1, so the offset becomes 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(FSys::CfgFixture(1).m_offGeom.GetValue(0), 2.0);
}

TEST_F(FSlotTest, FormulaReadsMachineAndParameters)
{
    FPosition machine;
    machine.SetAll(0.0, 0.0, -1.5, 0.0);
    FMachine::Instance().SetCurrMach(machine);
    m_upInterpreter->SetVariable("#100", 2.0);
    double value = 0.0;
    // Machine Z -1.5 plus 2 gives 0.5. The parameter was set as "#100" and is read below as "100";
    // both names reach the same value.
    m_upInterpreter->EvaluateFormula("#Machine.Z + #100", value);
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_TRUE(m_upInterpreter->GetVariable("100", value));
    EXPECT_DOUBLE_EQ(value, 2.0);
    // An unknown name is an error and does not count as 0.
    EXPECT_THROW(m_upInterpreter->EvaluateFormula("#Nothing.Z", value), FMsgErrorProgram);
}

// One line of G-code and the answers expected to three questions the engine asks about it without
// running it.
struct FLineQuestion
{
    const char* szName;
    const char* szLine;
    bool bToolChange;
    bool bMotion;
    bool bMachine;
};

// G28 is motion but needs no machine coordinates, unlike G53. A faulty line answers no to all
// three and does not throw.
const FLineQuestion QUESTIONS[] = {
    {"ToolChange", "M6 T2", true, false, false},     {"Rapid", "G0 X1", false, true, false},
    {"MachineMove", "G53 G0 Z0", false, true, true}, {"Home", "G28", false, true, false},
    {"Modal", "G21 G90", false, false, false},       {"Faulty", "G0 B1", false, false, false},
};

class FLineQuestionTest : public FInterpreterFixture, public ::testing::WithParamInterface<FLineQuestion>
{
};

TEST_P(FLineQuestionTest, Answers)
{
    EXPECT_EQ(m_upInterpreter->ContainsToolChange(GetParam().szLine), GetParam().bToolChange);
    EXPECT_EQ(m_upInterpreter->HasMotion(GetParam().szLine), GetParam().bMotion);
    EXPECT_EQ(m_upInterpreter->RequiresMachineCoordinates(GetParam().szLine), GetParam().bMachine);
    // Asking leaves nothing behind for the generator.
    EXPECT_EQ(m_upInterpreter->GetNextCommandSet(), nullptr);
}

// Names each test after its row, so the names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lines, FLineQuestionTest, ::testing::ValuesIn(QUESTIONS),
                         [](const ::testing::TestParamInfo<FLineQuestion>& info)
                         { return info.param.szName; });
} // namespace

namespace
{
using FGuardTest = FInterpreterFixture;

TEST_F(FGuardTest, TighterGuardsStopAnEndlessLoopAndDeepCalls)
{
    // The first number limits the iterations of a loop, the second the nesting of calls. Both stay
    // in force for the two programs below.
    m_upInterpreter->SetGuards(20, 3);
    // Nothing in the loop changes #1, so its condition stays true and only the guard ends it.
    EXPECT_EQ(TraceProgram("#1=0\nO5 while [#1 LT 1]\nO5 endwhile\n"),
              "error 3000 at 2: O5 while: the loop was stopped after 20 iterations; it may never end\n");
    EXPECT_EQ(TraceProgram("O<deep> sub\nO<deep> call\nO<deep> endsub\nO<deep> call\n"),
              "error 3000 at 2: O<deep> call: calls, macros and included files are nested deeper than 3\n");
}
} // namespace
