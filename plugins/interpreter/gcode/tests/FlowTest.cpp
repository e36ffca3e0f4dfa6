#include "GcodeFileSource.h"
#include "GcodeRunner.h"
#include "GcodeTestSupport.h"
#include "GcodeTrace.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
// O-word control flow within one program.
const FProgramCase FLOW_CASES[] = {
    {"IfTrueRunsItsBranch", "#1=2\nO100 if [#1 GT 1]\nG0 X1\nO100 else\nG0 X2\nO100 endif\nG0 Y1\n",
     "3: mode rapid\n3: rapid X1\n7: rapid Y1\n"},
    {"IfFalseRunsElse", "O100 if [0]\nG0 X1\nO100 else\nG0 X2\nO100 endif\n", "4: mode rapid\n4: rapid X2\n"},
    {"ElseifChain",
     "#1=3\nO1 if [#1 EQ 1]\nG0 X1\nO1 elseif [#1 EQ 2]\nG0 X2\nO1 elseif [#1 EQ 3]\nG0 X3\nO1 else\nG0 "
     "X4\nO1 endif\n",
     "7: mode rapid\n7: rapid X3\n"},
    {"FalseIfWithoutElse", "O1 if [0]\nG0 X1\nO1 endif\nG0 X2\n", "4: mode rapid\n4: rapid X2\n"},
    {"WhileLoop", "#1=0\nO10 while [#1 LT 3]\nG0 X#1\n#1=[#1+1]\nO10 endwhile\nG0 Y9\n",
     "3: mode rapid\n3: rapid X0\n3: rapid X1\n3: rapid X2\n6: rapid Y9\n"},
    {"WhileFalseSkipsBody", "O10 while [0]\nG0 X1\nO10 endwhile\nG0 X2\n", "4: mode rapid\n4: rapid X2\n"},
    {"DoWhileRunsOnce", "O20 do\nG0 X1\nO20 while [0]\nG0 X2\n", "2: mode rapid\n2: rapid X1\n4: rapid X2\n"},
    {"DoWhileRepeats", "#1=0\nO20 do\n#1=[#1+1]\nG0 X#1\nO20 while [#1 LT 2]\n",
     "4: mode rapid\n4: rapid X1\n4: rapid X2\n"},
    {"Repeat", "O30 repeat [3]\nG91 G0 X1\nO30 endrepeat\n",
     "2: relative\n2: mode rapid\n2: rapid X1\n2: relative\n2: rapid X1\n2: relative\n2: rapid X1\n"},
    {"RepeatZeroSkips", "O30 repeat [0]\nG0 X1\nO30 endrepeat\nG0 X2\n", "4: mode rapid\n4: rapid X2\n"},
    {"Break",
     "#1=0\nO40 while [1]\n#1=[#1+1]\nO41 if [#1 EQ 3]\nO40 break\nO41 endif\nG0 X#1\nO40 endwhile\nG0 Y1\n",
     "7: mode rapid\n7: rapid X1\n7: rapid X2\n9: rapid Y1\n"},
    {"Continue",
     "#1=0\nO40 while [#1 LT 3]\n#1=[#1+1]\nO41 if [#1 EQ 2]\nO40 continue\nO41 endif\nG0 X#1\nO40 "
     "endwhile\n",
     "7: mode rapid\n7: rapid X1\n7: rapid X3\n"},
    {"SubroutineWithArguments",
     "O<square> sub\nG0 X#1 Y#2\nO<square> endsub\nO<square> call [1] [2]\nO<square> call [3]\nM2\n",
     "2: mode rapid\n2: rapid X1 Y2\n2: rapid X3 Y0\n6: end\n"},
    {"SubroutineDefinedAfterTheCall", "O100 call [5]\nM2\nO100 sub\nG0 X#1\nO100 endsub\n",
     "4: mode rapid\n4: rapid X5\n2: end\n"},
    {"LocalsAreRestored", "#1=9\nO1 sub\n#1=3\nO1 endsub\nO1 call [4]\nG0 X#1\n",
     "6: mode rapid\n6: rapid X9\n"},
    {"NamedLocalsBelongToTheirScope", "#<a>=1\nO1 sub\nG0 X[EXISTS[#<a>]]\nO1 endsub\nO1 call\n",
     "3: mode rapid\n3: rapid X0\n"},
    {"GlobalsAreShared", "#<_a>=4\nO1 sub\n#<_a>=[#<_a>+1]\nO1 endsub\nO1 call\nG0 X#<_a>\n",
     "6: mode rapid\n6: rapid X5\n"},
    {"ReturnWithValue", "O1 sub\nO1 return [#1*2]\nG0 X99\nO1 endsub\nO1 call [21]\nG0 X#<_value>\n",
     "6: mode rapid\n6: rapid X42\n"},
    {"RecursionIsBounded", "O1 sub\nO1 call\nO1 endsub\nO1 call\n",
     "error 3000 at 2 in 1: O1 call: calls, macros and included files are nested deeper than 64\n"},
    {"MissingSubroutine", "O<nothing> call\n",
     "error 3000 at 1: O<nothing> call: no such subroutine in the program or in a file beside it\n"},
    {"SubWithoutEndsub", "O1 sub\nG0 X1\n", "error 3000 at 1: O1 sub: the subroutine has no endsub\n"},
    {"EndsubOutsideSubroutine", "O1 endsub\n", "error 3000 at 1: O1 endsub: not inside a subroutine\n"},
    {"EndsubOfAnotherSubroutine", "O1 sub\nO2 endsub\nO1 endsub\nO1 call\n",
     "error 3000 at 2 in 1: O2 endsub: not inside this subroutine\n"},
    // A return leaves the subroutine it is written in, whatever its number.
    {"ReturnNumberedAsItsIf",
     "O1 sub\nO2 if [#1 GT 5]\nG0 X1\nO2 return\nO2 endif\nG0 X2\nO1 endsub\nO1 call [6]\nO1 call [3]\n",
     "3: mode rapid\n3: rapid X1\n6: rapid X2\n"},
    {"ReturnInsideWhile",
     "O1 sub\nO2 while [1]\nG0 Y#1\nO2 return\nO2 endwhile\nO1 endsub\nO1 call [4]\nG0 X1\n",
     "3: mode rapid\n3: rapid Y4\n8: rapid X1\n"},
    {"ReturnInsideDo", "O1 sub\nO2 do\nG0 Y1\nO2 return\nO2 while [1]\nO1 endsub\nO1 call\nG0 X1\n",
     "3: mode rapid\n3: rapid Y1\n8: rapid X1\n"},
    {"ReturnInsideRepeat", "O1 sub\nO2 repeat [5]\nG0 Y#1\nO9 return\nO2 endrepeat\nO1 endsub\nO1 call [4]\n",
     "3: mode rapid\n3: rapid Y4\n"},
    {"ReturnLeavesTheInnermostSubroutine",
     "O2 sub\nG0 Y1\nO1 return\nG0 Y2\nO2 endsub\nO1 sub\nO2 call\nG0 X3\nO1 endsub\nO1 call\n",
     "2: mode rapid\n2: rapid Y1\n8: rapid X3\n"},
    {"ReturnOutsideSubroutine", "O1 return\n", "error 3000 at 1: O1 return: not inside a subroutine\n"},
    {"IfWithoutEndif", "O1 if [0]\nG0 X1\n", "error 3000 at 1: O1 if: no matching endif\n"},
    {"EndwhileWithoutWhile", "O1 endwhile\n",
     "error 3000 at 1: O1 endwhile: no while loop of this number is running\n"},
    {"OwordWithOtherWords", "O1 if [1] G0\n",
     "error 3000 at 1: O1: nothing but a comment may follow an O-word\n"},
    {"IfNeedsACondition", "O1 if\n", "error 3000 at 1: O1: the keyword needs one expression in brackets\n"},
    {"UnknownKeyword", "O1 loop\n", "error 3000 at 1: O1LOOP: unknown O-word keyword\n"},
    {"Subprogram", "M98 P1000 L2\nM30\nO1000\nG91 G0 X1\nM99\n",
     "4: relative\n4: mode rapid\n4: rapid X1\n4: relative\n4: rapid X1\n2: end reset\n"},
    {"SubprogramRunsAfterTheLine", "G0 X1 M98 P7\nM2\nO7\nG0 Y1\nM99\n",
     "1: mode rapid\n1: rapid X1\n4: rapid Y1\n2: end\n"},
    {"M99InMainRestarts", "G0 X1\nM99\n", "1: mode rapid\n1: rapid X1\n2: end restart\n"},
    {"MissingSubprogram", "M98 P55\n",
     "error 3000 at 1: M98 P55: no program O55 in the program or in a file beside it\n"},
    {"M99InOwordSubroutine", "O1 sub\nM99\nO1 endsub\nO1 call\n",
     "error 3000 at 2 in 1: M99: an O-word subroutine ends with endsub or return, not M99\n"},
};

INSTANTIATE_TEST_SUITE_P(ControlFlow, FProgramTraceTest, ::testing::ValuesIn(FLOW_CASES), CaseName());

TEST(LoopGuardTest, EndlessLoopStopsWithAClearError)
{
    FGcodeTestRun run;
    run.settings.m_iLoopIterationsMax = 50;
    EXPECT_EQ(run.Trace("O5 while [1]\n#1=[#1+1]\nO5 endwhile\n"),
              "error 3000 at 1: O5 while: the loop was stopped after 50 iterations; it may never end\n");
    EXPECT_EQ(run.Trace("O5 do\nO5 while [1]\n"),
              "error 3000 at 2: O5 do: the loop was stopped after 50 iterations; it may never end\n");
    EXPECT_EQ(run.Trace("O5 repeat [51]\nO5 endrepeat\n"),
              "error 3000 at 1: O5 repeat: the repeat count exceeds the loop limit of 50\n");
    // A loop below the limit runs to its end.
    EXPECT_EQ(run.Trace("O5 repeat [50]\n#1=[#1+1]\nO5 endrepeat\nG0 X#1\n"),
              "4: mode rapid\n4: rapid X50\n");
}

// Subroutines, subprograms and included files beside the program.
class FileFlowTest : public ::testing::Test
{
protected:
    FGcodeTestRun m_run;
};

TEST_F(FileFlowTest, SubroutineFileBesideTheProgram)
{
    m_run.files["drill.ngc"] = "(header)\nO<drill> sub\nG0 Z#1\nO<drill> endsub\n";
    EXPECT_EQ(m_run.Trace("O<drill> call [-2]\nG0 X1\n"),
              "drill.ngc:3: mode rapid\ndrill.ngc:3: rapid Z-2\n2: rapid X1\n");
}

TEST_F(FileFlowTest, SubprogramFileNamedByNumber)
{
    m_run.files["O0012.ngc"] = "%\nO0012\nG0 Y3\nM99\n%\n";
    m_run.files["77.ngc"] = "G0 Z7\n";
    EXPECT_EQ(m_run.Trace("M98 P12\nM98 P77\nM2\n"),
              "O0012.ngc:3: mode rapid\nO0012.ngc:3: rapid Y3\n77.ngc:1: rapid Z7\n3: end\n");
}

TEST_F(FileFlowTest, IncludedFileRunsInPlace)
{
    m_run.files["part 2.nc"] = "G0 X2\n";
    EXPECT_EQ(m_run.Trace("G0 X1\n#part 2.nc\nG0 X3\n"),
              "1: mode rapid\n1: rapid X1\npart 2.nc:1: rapid X2\n3: rapid X3\n");
}

TEST_F(FileFlowTest, IncludeErrors)
{
    EXPECT_EQ(m_run.Trace("#absent.nc\n"), "error 1601 at 1: #absent.nc\n");
    EXPECT_EQ(m_run.Trace("N10 #absent.nc\n"), "error 1102 at 1: N10 #absent.nc\n");
    m_run.files["self.nc"] = "#self.nc\n";
    EXPECT_EQ(
        m_run.Trace("#self.nc\n"),
        "error 3000 at self.nc:1: #self.nc: calls, macros and included files are nested deeper than 64\n");
}

TEST_F(FileFlowTest, WithoutPreviewSubroutinesAndIncludesAreRefused)
{
    m_run.bPreview = false;
    m_run.files["a.nc"] = "G0 X2\n";
    EXPECT_EQ(m_run.Trace("G0 X1\nO1 call\n"), "1: mode rapid\n1: rapid X1\nerror 1100 at 2: O1 call\n");
    EXPECT_EQ(m_run.Trace("M98 P1\n"), "error 1100 at 1: M98 P1\n");
    EXPECT_EQ(m_run.Trace("#a.nc\n"), "error 1101 at 1: #a.nc\n");
}

TEST_F(FileFlowTest, ErrorInASubroutineFileNamesFileAndSubroutine)
{
    m_run.files["bad.ngc"] = "O<bad> sub\nG0 X[1/0]\nO<bad> endsub\n";
    EXPECT_EQ(m_run.Trace("O<bad> call\n"), "error 3000 at bad.ngc:2 in bad: /: division by zero\n");
}
} // namespace

namespace
{
// Lines handed in by the engine go away once they have run: a label or a
// subroutine they define must not be found later.
TEST(EngineLinesTest, DefinitionsInEngineLinesAreNotKept)
{
    FGcodeRunner runner;
    FGcodeBlockResult block;
    runner.QueueLines({"O7", "G0 X1", "O<s> sub", "O<s> endsub"});
    ASSERT_TRUE(runner.Next(block));
    EXPECT_EQ(GcodeTrace::Action(block.m_vActions.back()), "rapid X1");
    EXPECT_FALSE(runner.Next(block));
    runner.QueueLines({"M98 P7"});
    EXPECT_THROW(runner.Next(block), FMsgErrorProgram);
    runner.QueueLines({"O<s> call"});
    EXPECT_THROW(runner.Next(block), FMsgErrorProgram);
}

TEST(EngineLinesTest, RunBeforeTheRestOfTheProgramWithLineZero)
{
    FGcodeTextSource program("main.ngc", "G0 X1\nG0 X2\n");
    FGcodeRunner runner;
    runner.Load(program, true);
    FGcodeBlockResult block;
    ASSERT_TRUE(runner.Next(block));
    runner.QueueLines({"M06 T3", "G43 H3"});
    std::string trace;
    while (runner.Next(block))
        GcodeTrace::Append(trace, block, &program);
    EXPECT_EQ(trace, "0: tool 3\n0: tool offset add H3\n2: rapid X2\n");
}
} // namespace

namespace
{
// Automatic M-codes run at once between two program lines, in the program's
// modal state, without moving the program on.
class LinesNowTest : public ::testing::Test
{
protected:
    // Loads the program and runs its first line.
    void Start(const std::string& text)
    {
        m_upProgram = std::make_unique<FGcodeTextSource>("main.ngc", text);
        m_runner.Load(*m_upProgram, true);
        ASSERT_TRUE(m_runner.Next(m_block));
    }
    std::string TraceOf(const std::vector<FGcodeBlockResult>& blocks) const
    {
        std::string trace;
        for (const FGcodeBlockResult& block : blocks)
            GcodeTrace::Append(trace, block, m_upProgram.get());
        return trace;
    }
    std::unique_ptr<FGcodeTextSource> m_upProgram;
    FGcodeRunner m_runner;
    FGcodeBlockResult m_block;
};

TEST_F(LinesNowTest, LeavesTheProgramWhereItWas)
{
    Start("G91 G0 X1\nG0 X1\n");
    std::vector<FGcodeBlockResult> now;
    m_runner.InterpretLinesNow({"G0 Y2", "M2", "G0 Y3"}, now);
    EXPECT_EQ(TraceOf(now), "0: rapid Y2\n0: end\n");
    std::vector<FGcodeBlockResult> rest;
    while (m_runner.Next(m_block))
        rest.push_back(m_block);
    EXPECT_EQ(TraceOf(rest), "2: rapid X1\n");
    EXPECT_DOUBLE_EQ(m_runner.GetParameters().Get(5421), 2.0);
}

TEST_F(LinesNowTest, AnErrorLeavesTheProgramIntact)
{
    Start("G0 X1\nG0 X2\n");
    std::vector<FGcodeBlockResult> now;
    EXPECT_THROW(m_runner.InterpretLinesNow({"O1 call"}, now), FMsgErrorProgram);
    ASSERT_TRUE(m_runner.Next(m_block));
    EXPECT_EQ(m_block.m_iLineNumber, 2);
}
} // namespace

namespace
{
// The same lookups with files on disk: beside the program, by name and by
// number, and an included file by relative path.
TEST(DiskFileFlowTest, FilesBesideTheProgramOnDisk)
{
    const FTempFolder folder;
    folder.Write("s.nc", "O<s> sub\nG0 X#1\nO<s> endsub\n");
    folder.Write("O0003.nc", "G0 Y3\nM99\n");
    folder.Write("parts/inc.nc", "G0 Z1\n");
    FGcodeFileSource program(folder.Write("main.nc", "O<s> call [4]\r\nM98 P3\r\n#parts\\inc.nc\r\nM30\r\n"));
    FGcodeRunner runner;
    runner.Load(program, true);
    std::string trace;
    FGcodeBlockResult block;
    while (runner.Next(block))
        GcodeTrace::Append(trace, block, &program);
    EXPECT_EQ(
        trace,
        "s.nc:2: mode rapid\ns.nc:2: rapid X4\nO0003.nc:1: rapid Y3\ninc.nc:1: rapid Z1\n4: end reset\n");
}
} // namespace
