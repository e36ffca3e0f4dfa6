/*
 * Runs programs that set and read parameters and compares the traces they give. A parameter has no
 * entry of its own in a trace, so the programs put its value in an axis word, where the next move
 * shows it. The last two tests do the same for values that come from the setup or are changed by
 * G10.
 */
#include "GcodeTestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
// Numbered and named parameters, the order of assignments, and the values the
// interpreter keeps.
const FProgramCase PARAMETER_CASES[] = {
    {"AssignAndRead", "#1=2.5\nG0 X#1\n", "2: mode rapid\n2: rapid X2.5\n"},
    {"AssignmentsTakeEffectAfterTheLine", "#1=1\n#1=5 #2=#1 G0 X#1 Y#2\nG0 X#1 Y#2\n",
     "2: mode rapid\n2: rapid X1 Y0\n3: rapid X5 Y1\n"},
    {"IndirectParameter", "#1=7\n#7=3\nG0 X##1 Y#[#1-6]\n", "3: mode rapid\n3: rapid X3 Y7\n"},
    {"UnsetNumberedIsZero", "G0 X#100\n", "1: mode rapid\n1: rapid X0\n"},
    {"NamedLocal", "#<depth>=-1.5\nG0 Z#<depth>\n", "2: mode rapid\n2: rapid Z-1.5\n"},
    {"NamesIgnoreCaseAndBlanks", "#<Cut Depth>=2\nG0 Z#<cutdepth>\n", "2: mode rapid\n2: rapid Z2\n"},
    {"UnsetNamedIsAnError", "G0 Z#<nothing>\n", "error 3000 at 1: #<nothing>: the parameter has no value\n"},
    {"ExistsTellsWhetherSet", "#<a>=1\nG0 X[EXISTS[#<a>]] Y[EXISTS[#<b>]]\n",
     "2: mode rapid\n2: rapid X1 Y0\n"},
    {"NumberOutOfRange", "#5429=1\n", "error 3000 at 1: #5429: parameter numbers run from 1 to 5428\n"},
    {"ReservedIsReadOnly", "#5221=1\n",
     "error 3000 at 1: #5221: the parameter is kept by the interpreter and is read-only\n"},
    {"NonIntegerNumber", "#1.5=1\n", "error 3000 at 1: #1.5: the value must be a whole number\n"},
    {"AssignmentNeedsEquals", "#1\n", "error 3000 at 1: #1: a parameter on its own must be set with =\n"},
    {"PositionParameters", "G0 X1 Y2 Z3\nG0 X#5420 Y#5421 Z[#5422+1]\n",
     "1: mode rapid\n1: rapid X1 Y2 Z3\n2: rapid X1 Y2 Z4\n"},
    {"PositionInLocalCoordinates", "G52 X10\nG0 X1\nG0 Y#5420\n",
     "1: local X10 Y0 Z0 A0\n2: mode rapid\n2: rapid X1\n3: rapid Y1\n"},
    {"ProbeResultIsTheTarget", "F10\nG38.2 Z-5\nG0 X#5063 Y#5070\n",
     "1: feed 10\n2: seek Z-5 input 0 trip must feed 10\n3: mode rapid\n3: rapid X-5 Y1\n"},
    {"G92OffsetsAndFlag", "G0 X3\nG92 X1\nG0 Y#5211 Z#5210\n",
     "1: mode rapid\n1: rapid X3\n2: zero X1\n3: rapid Y2 Z1\n"},
    {"ToolNumberAfterChange", "T7 M6\nG0 X#5400\n", "1: tool 7\n2: mode rapid\n2: rapid X7\n"},
    {"SelectedFixture", "G55\nG0 X#5220\n", "1: fixture 1\n2: mode rapid\n2: rapid X2\n"},
};

// Values on a line are read before its assignments take effect: with #1 at 1, "#1=5 #2=#1" stores
// 1 in #2, so that line moves to X1 Y0 and the next to X5 Y1. After G92 X1 at X3, #5211 holds the
// difference, 2.
INSTANTIATE_TEST_SUITE_P(Parameters, FProgramTraceTest, ::testing::ValuesIn(PARAMETER_CASES), CaseName());

// Fixture offsets and reference points read from the setup, converted to the
// program's units.
TEST(ReservedParameterTest, MirrorSetupValuesInProgramUnits)
{
    FGcodeTestRun run;
    run.settings.m_iUnitsSetup = 1;
    run.settings.m_aoffFixture[1] = {25.4, 50.8, 0, 0};
    run.settings.m_aRefPoint[0].m_posPoint = {0, 0, 12.7, 0};
    // The setup stays in millimetres, and the conversion follows the units in force at the read:
    // 25.4 reads as 1 and 12.7 as 0.5 after G20.
    EXPECT_EQ(run.Trace("G0 X#5241 Y#5242 Z#5163\nG20\nG0 X#5241 Y#5242 Z#5163\n"),
              "1: mode rapid\n1: rapid X25.4 Y50.8 Z12.7\n2: units in\n3: rapid X1 Y2 Z0.5\n");
}

TEST(ReservedParameterTest, G10UpdatesFixtureParametersAtOnce)
{
    // P3 is fixture 2 in the trace, and the next line already reads the new X and Y.
    EXPECT_EQ(TraceOf("G10 L2 P3 X4 Y5\nG0 X#5261 Y#5262\n"),
              "1: config fixture 2 X4 Y5\n2: mode rapid\n2: rapid X4 Y5\n");
}
} // namespace
