// Program text in, engine commands out: every code of the language through
// the plug-in, and the slots the engine calls.
#include "InterpreterTestSupport.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/config/CfgMcodeSub.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/CommandTrace.h"

namespace
{
void Lathe()
{
    FSys::CfgMain().m_iMachineToolType = 1;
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

const FCommandCase CODES[] = {
    {"MoveRapidAndFeed", "G0 X1 Y2\nG1 Z-1 F10\n",
     "1: move mode 0\n"
     "1: rapid X1 Y2\n"
     "2: feed 10\n"
     "2: move mode 1\n"
     "2: line Z-1 F10\n"},
    {"ArcsCentreAndRadius", "G1 F5\nG2 X2 Y0 I1 J0\nG3 X0 Y0 R1\n",
     "1: feed 5\n"
     "2: move mode 1\n"
     "2: arc cw XY X2 Y0 I1 F5\n"
     "3: arc ccw XY X0 Y0 R1 F5\n"},
    {"Dwell", "G4 P500\n", "1: dwell 0.5\n"},
    {"LatheDiameterMode", "G7\nG0 X10\nG8\nG0 X10\n",
     "2: move mode 0\n"
     "2: rapid X5\n"
     "4: rapid X10\n",
     Lathe},
    {"ToolTableG10L1", "G10 L1 P2 Z1.5 R0.25\n", "1: config tool 2\n"},
    {"ToolAtPositionG10L10", "G10 L10 P2 Z0\n", "1: config tool 2 at\n"},
    {"FixtureG10L2", "G10 L2 P1 X1\n", "1: config fixture 0\n"},
    {"FixtureAtPositionG10L20", "G10 L20 P2 X0\n", "1: config fixture 1 at\n"},
    {"Planes", "G18\nG19\nG17\n",
     "1: plane 1\n"
     "2: plane 2\n"
     "3: plane 0\n"},
    {"Units", "G21\nG20\n",
     "1: units mm\n"
     "2: units in\n"},
    {"HomeG27", "G27\n", "1: home\n"},
    {"ReferenceG28", "G28 X1\nG28.1\n",
     "1: safe X1\n"
     "1: safe X0 machine\n"
     "2: config refpoint 0\n"},
    {"ReferenceG30", "G30\nG30.1\n",
     "1: safe X0 Y0 Z0 A0 machine\n"
     "2: config refpoint 1\n"},
    {"ProbeG31", "G31 Z-1 F2\n",
     "1: feed 2\n"
     "1: seek Z-1 input 0 trip F2\n"},
    {"ThreadPassG33", "G33 Z-5 K1\n",
     "1: thread start pitch 1 z -5\n"
     "1: move mode 2 @0\n"
     "1: line Z-5 fixed\n"
     "1: thread end\n",
     Lathe},
    {"ProbeG38", "G38.2 Z-1 F2\nG38.3 Z-2\nG38.4 Z0\nG38.5 Z1\n",
     "1: feed 2\n"
     "1: seek Z-1 input 0 trip F2\n"
     "2: seek Z-2 input 0 trip F2\n"
     "3: seek Z0 input 0 release F2\n"
     "4: seek Z1 input 0 release F2\n"},
    {"CutterComp", "G41 D2\nG40\nG42\nG40\n",
     "1: radius comp 1 D2\n"
     "2: radius comp 0 D-1\n"
     "3: radius comp 2 D-1\n"
     "4: radius comp 0 D-1\n"},
    {"ToolLength", "G43 H2\nG44 H3\nG49\n",
     "1: tool offset 1 H2\n"
     "2: tool offset -1 H3\n"
     "3: tool offset 0 H0\n"},
    {"Scaling", "G51 X0 Y0 P2\nG50\n",
     "1: scale 2 2 2 about X0 Y0\n"
     "2: scale 1 1 1 about X0 Y0 Z0\n"},
    {"LocalOffsetG52", "G52 X1 Y2\n", "1: local X1 Y2\n"},
    {"MachineMoveG53", "G53 G0 X1\n",
     "1: move mode 0\n"
     "1: rapid X1 machine\n"},
    {"Fixtures", "G55\nG56\nG57\nG58\nG59\nG59.1\nG59.2\nG59.3\nG54.1 P3\nG54\n",
     "1: fixture 1\n"
     "2: fixture 2\n"
     "3: fixture 3\n"
     "4: fixture 4\n"
     "5: fixture 5\n"
     "6: fixture 6\n"
     "7: fixture 7\n"
     "8: fixture 8\n"
     "9: fixture 11\n"
     "10: fixture 0\n"},
    {"PathModeG64", "G64 P0.1\nG1 X1 F1\n",
     "2: feed 1\n"
     "2: move mode 1\n"
     "2: line X1 F1\n"},
    {"DrillCycles",
     "G98 G81 X1 Y1 Z-1 R0.1 F3\nX2\nG99 G82 X3 Z-1 R0.1 P1\nG83 X4 Z-2 R0.1 Q0.5\nG73 X5 Z-2 R0.1 Q0.5\nG84 "
     "X6 Z-1 R0.1\nG85 X7 Z-1 R0.1\nG89 X8 Z-1 R0.1 P2\nG80\n",
     "1: feed 3\n"
     "1: return initial\n"
     "1: drill X1 Y1 Z-1 abs R0.1 F3 new\n"
     "2: drill X2 abs F3\n"
     "3: return R\n"
     "3: drill X3 Z-1 abs R0.1 P0.001 F3 delay new\n"
     "4: drill X4 Z-2 abs R0.1 Q0.5 F3 peck new\n"
     "5: drill X5 Z-2 abs R0.1 Q0.5 F3 peck chip-break new\n"
     "6: drill X6 Z-1 abs R0.1 P0.001 F3 delay feed-out new\n"
     "7: drill X7 Z-1 abs R0.1 F3 feed-out new\n"
     "8: drill X8 Z-1 abs R0.1 P0.002 F3 delay feed-out new\n"},
    {"RelativeDrill", "G91 G81 X1 Z-1 R0.1 F3 L2\nG90\n",
     "1: feed 3\n"
     "1: relative\n"
     "1: drill X1 Z-1 rel R0.1 F3 L2 new\n"
     "2: absolute\n"},
    {"ThreadCycleG76", "G76 X9 Z-10 P1 K1 J0.2\n",
     "1: thread diameter 18 z -10 depth 1 first 0.2 angle 0 pitch 1 taper 0 start 0 style 0\n", Lathe},
    {"ArcDistance", "G90.1\nG2 X2 Y0 I1 J0 F1\nG91.1\n",
     "2: feed 1\n"
     "2: move mode 1\n"
     "2: arc cw XY X2 Y0 I1 F1\n"},
    {"SetZeroG92", "G92 X0 Y0\nG92.1\nG92 X1\nG92.2\n",
     "1: set zero X0 Y0\n"
     "2: set zero X0 Y0 Z0 A0\n"
     "3: set zero X1\n"
     "4: set zero X0 Y0 Z0 A0\n"},
    {"FeedModes", "S1000 M3\nG95 F0.1\nG1 X1\nG93 G1 X2 F2\nG94 F7\nG1 X3\n",
     "1: speed 1000\n"
     "2: feed 100\n"
     "3: move mode 1\n"
     "3: line X1 F100\n"
     "4: feed 2\n"
     "4: line X2 F2\n"
     "5: feed 7\n"
     "6: line X3 F7\n"},
    {"SpindleModeG97", "G97 S500\n", "1: speed 500\n"},
    {"SpindleAndCoolant", "M3 S100\nM4\nM5\nM7\nM8\nM9\n", "1: speed 100\n"},
    {"ToolChange", "T2 M6\n", "1: tool change 2\n"},
    {"Pauses", "M0\nM1\n",
     "1: pause\n"
     "2: optional stop\n"},
    {"ProgramEndM2", "G0 X1\nM2\nG0 X2\n",
     "1: move mode 0\n"
     "1: rapid X1\n"
     "2: end\n"},
    {"ProgramEndM30", "M30\n", "1: end reset\n"},
    {"OverrideSwitches", "M48\nM49\n",
     "1: override on\n"
     "2: override off\n"},
    {"InputWaits", "M100 P3\nM101 P4\n",
     "1: wait input 3 active\n"
     "2: wait input 4 normal\n"},
    {"Subprogram", "M98 P100 L2\nM30\nO100\nG0 X1\nM99\n",
     "4: move mode 0\n"
     "4: rapid X1\n"
     "4: rapid X1\n"
     "2: end reset\n"},
    {"RestartM99", "G0 X1\nM99\n",
     "1: move mode 0\n"
     "1: rapid X1\n"
     "2: end restart\n"},
    {"Message", "(MSG, hello)\nG0 X1\n",
     "2: move mode 0\n"
     "2: rapid X1\n"},
    {"OwordLoop", "#1=0\nO1 while [#1 LT 2]\nG0 X#1\n#1=[#1+1]\nO1 endwhile\n",
     "3: move mode 0\n"
     "3: rapid X0\n"
     "3: rapid X1\n"},
    {"Subroutine", "O<up> sub\nG0 Z#1\nO<up> endsub\nO<up> call [3]\n",
     "2: move mode 0\n"
     "2: rapid Z3\n"},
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
} // namespace
