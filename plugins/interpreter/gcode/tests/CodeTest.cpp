// Program text in, engine commands out: every code of the language through
// the plug-in, and the slots the engine calls.
#include "InterpreterTestSupport.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/CfgMcodeSub.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/CaseTable.h"
#include "tarvex_test/CommandTrace.h"
#include "tarvex_test/ExpectedFile.h"

namespace
{
void Lathe()
{
    FSys::CfgMain().m_iMachineToolType = FCfgMain::MachineToolLathe;
}

// A lathe as the example setups have it, with its Y axis unused.
void LatheWithoutY()
{
    Lathe();
    FSys::CfgAxis(1).m_bUseAxis = false;
}

// M50 switches output line 3 on; M51 runs a two-line macro.
void UserMcodes()
{
    FCfgMcodeOutput& output = FSys::CfgMcodeOutput(0);
    output.m_iNumber = 50;
    output.m_bactOutput.SetOn(3);
    FCfgMcodeSub& sub = FSys::CfgMcodeSub(0);
    sub.m_iNumber = 51;
    sub.m_strMacro = "G0 X5\nG0 Y5";
}

// M3 and M8 switch spindle and flood lines through output records.
void SpindleOutputs()
{
    FSys::CfgMcodeOutput(0).m_iNumber = 3;
    FSys::CfgMcodeOutput(0).m_bactOutput.SetOn(1);
    FSys::CfgMcodeOutput(1).m_iNumber = 8;
    FSys::CfgMcodeOutput(1).m_bactOutput.SetOn(2);
}

// A homed machine whose state names no fixture; fixture 0 (G54) lies at X1.
void HomedWithoutFixture()
{
    FMachine::Instance().SetMachineZeroSet(true);
    FSys::CfgFixture(0).m_offGeom.SetValue(0, 1.0);
}

// The same machine with G56 selected in its state.
void HomedInG56()
{
    HomedWithoutFixture();
    FMachine::Instance().SetProgramFixtureOffset(2);
}

// The same machine with a program zero the operator set by hand at machine
// X2, no fixture named.
void HomedWithZeroSetByHand()
{
    HomedWithoutFixture();
    FOffset zero;
    zero.SetValue(0, 2.0);
    FMachine::Instance().SetOffsetMachToProgAndFixtureOffset(zero, -1);
}

void HomedIgnoringG54()
{
    HomedWithoutFixture();
    FSys::CfgInterpreter().m_bIgnoreG54 = true;
}

const FCommandCase CODES[] = {
    // #5220 is the fixture in force (1 for G54, 0 for none), #5420 the
    // program X of the tool, which stands at machine X0. The selection made
    // for the program belongs to none of its lines (line 0).
    {"StartsInG54WithoutFixture", "G0 X#5220 Y#5420\n", "0: fixture 0\n1: move mode 0\n1: rapid X1 Y-1\n",
     HomedWithoutFixture},
    {"KeepsTheFixtureOfTheMachineState", "G0 X#5220 Y#5420\n", "1: move mode 0\n1: rapid X3 Y0\n",
     HomedInG56},
    {"KeepsAZeroSetByHand", "G0 X#5220 Y#5420\n", "1: move mode 0\n1: rapid X0 Y-2\n",
     HomedWithZeroSetByHand},
    {"UnhomedStartsInNoFixture", "G0 X#5220 Y#5420\n", "1: move mode 0\n1: rapid X0 Y0\n"},
    {"IgnoredG54SelectsNothing", "G0 X#5220 Y#5420\n", "1: move mode 0\n1: rapid X0 Y0\n", HomedIgnoringG54},
    // DEBUG and PRINT show #n and #<name> in "%lf" form, a name without a
    // value as ######, anything else after # as written; MSG shows its text
    // as written.
    {"DebugShowsParameterValues",
     "#1=5\n#<foo>=-2.5\n(DEBUG, a #1 b #<F oo> c #<_none> d #[1] e #1#1 f #0)\n",
     "3: message \"a 5.000000 b -2.500000 c ###### d #[1] e 5.0000005.000000 f #0\"\n"},
    {"PrintShowsParameterValues", "#3=1.23456789\n(print, x=#3 #9999)\n",
     "2: message \"x=1.234568 #9999\"\n"},
    {"MsgShowsItsText", "#1=2\n(MSG, #1 as written)\n", "2: message \"#1 as written\"\n"},
    // The message comes before the line's move, with the values from before it.
    {"MessageBeforeTheMove", "G0 X1\nG0 X2 (DEBUG, from #5420)\n",
     "1: move mode 0\n1: rapid X1\n2: message \"from 1.000000\"\n2: rapid X2\n"},
    {"UserMcodeOutput", "M50\n", "1: output 3+\n", UserMcodes},
    {"UserMcodeMacro", "G1 F1\nM51\nG1 X1\n",
     "1: feed 1\n"
     "2.1: move mode 0\n"
     "2.1: rapid X5\n"
     "2.2: rapid Y5\n"
     "3: move mode 1\n"
     "3: line X1 F1\n",
     UserMcodes},
    {"SpindleThroughOutputs", "M3 M8\n", "1: output 1+\n1: output 2+\n", SpindleOutputs},
    {"ErrorNamesWord", "G0 X1\nG61\n",
     "1: move mode 0\n1: rapid X1\nerror 3000 at 2: G61: exact-stop path mode is not supported; motion "
     "always runs in continuous mode (G64)\n"},
    {"FeedMissing", "G1 X1\n", "error 1403 at 1: G1: no feedrate (F) has been given\n"},
    {"LatheRefusesY", "G0 X1\nG0 Y1\n",
     "1: move mode 0\n1: rapid X1\nerror 3000 at 2: Y1: the machine has no Y axis\n", LatheWithoutY},
};

class FCodeTest : public FInterpreterFixture, public ::testing::WithParamInterface<FCommandCase>
{
};

TEST_P(FCodeTest, CommandsMatch)
{
    if (GetParam().pfnSetup)
        GetParam().pfnSetup();
    EXPECT_EQ(TraceProgram(GetParam().szProgram), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Codes, FCodeTest, ::testing::ValuesIn(CODES), CaseName());

// Every code of the language, one row of CommandCaseTable.txt each, with its
// trace in cases/commands/NAME.expected (TARVEX_UPDATE_EXPECTED=1 rewrites
// them; see ExpectedFile.h).
class FCodeTableTest : public FInterpreterFixture, public ::testing::WithParamInterface<FTableCase>
{
};

TEST_P(FCodeTableTest, CommandsMatchTheExpectedFile)
{
    const FTableCase& row = GetParam();
    if (row.m_strSetup == "lathe")
        Lathe();
    else
        ASSERT_EQ(row.m_strSetup, "") << "unknown setup";
    EXPECT_TRUE(
        ExpectedFile::Matches(std::string(TARVEX_GCODE_CASES) + "/commands/" + row.m_strName + ".expected",
                              TraceProgram(row.m_strProgram)));
}

INSTANTIATE_TEST_SUITE_P(Table, FCodeTableTest, ::testing::ValuesIn(CaseTable::Read(TARVEX_GCODE_CASE_TABLE)),
                         CaseName());
} // namespace
