#include "GcodeTestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
// Modal groups, words that mean nothing, and the order in which one line runs.
const FProgramCase MODAL_CASES[] = {
    {"TwoMotionCodes", "G0 G1 X1\n", "error 3000 at 1: G1: G0 of the same modal group is on the line too\n"},
    {"TwoPlanes", "G17 G18\n", "error 3000 at 1: G18: G17 of the same modal group is on the line too\n"},
    {"TwoSpindleCodes", "M3 M5\n", "error 3000 at 1: M5: M3 of the same group is on the line too\n"},
    {"MistAndFloodTogether", "M7 M8\n", "1: coolant mist\n1: coolant flood\n"},
    {"CoolantOffWithOn", "M8 M9\n", "error 3000 at 1: M9: M8 of the same group is on the line too\n"},
    {"WordWithoutMeaning", "G0 X1 R2\n",
     "error 3000 at 1: R2: the word has no meaning for the codes of this line\n"},
    {"DwellWordWithoutDwell", "G1 F1 X1 P2\n",
     "error 3000 at 1: P2: the word has no meaning for the codes of this line\n"},
    {"AxisWordsWithoutMotionMode", "X1\n",
     "error 1407 at 1: X1: no motion mode (G0, G1, G2, G3 or a cycle) is active\n"},
    {"AxisWordsAfterG80", "G80\nX1\n",
     "error 3000 at 2: X1: axis words have no meaning after G80 cancelled the motion mode\n"},
    {"MotionIsModal", "G1 F5 X1\nY2\n", "1: feed 5\n1: mode feed\n1: line X1\n2: line Y2\n"},
    {"AxisWordsGoToG92", "G1 F5 X1\nG92 X0\n", "1: feed 5\n1: mode feed\n1: line X1\n2: zero X0\n"},
    {"MotionAndG92BothWantAxes", "G1 G92 X0\n",
     "error 3000 at 1: G1: G92 on the same line takes the axis words\n"},
    {"PWordClaimedTwice", "G4 M98 P2\n",
     "error 3000 at 1: P2: two codes on the line would take it, one of them M98\n"},
    {"FeedMoveWithoutFeed", "G1 X1\n", "error 1403 at 1: G1: no feedrate (F) has been given\n"},
    {"UnknownMcode", "M77\n",
     "error 3000 at 1: M77: unknown M-code: no M-code output or macro is configured for it\n"},
    {"ExactStopRefused", "G61\n",
     "error 3000 at 1: G61: exact-stop path mode is not supported; motion always runs in continuous mode "
     "(G64)\n"},
    {"ExactPathRefused", "G61.1\n",
     "error 3000 at 1: G61.1: exact-path mode is not supported; motion always runs in continuous mode "
     "(G64)\n"},
    {"ConstantSurfaceSpeedRefused", "G96 S100\n",
     "error 3000 at 1: G96: constant surface speed is not supported; give the spindle speed in rpm (G97)\n"},
    {"ContinuousModeAccepted", "G64 P0.01 Q0.02\nG64\nG97 S500\n", "3: speed 500\n"},
    {"CompensationTwiceOn", "G41 D1\nG42\n",
     "1: comp left D1\nerror 3000 at 2: G42: cutter compensation is on already; turn it off with G40 "
     "first\n"},
    {"DiameterModeNeedsLathe", "G7\n",
     "error 3000 at 1: G7: diameter and radius modes are for lathes (machine tool type 1)\n"},
    // cases/OrderWithinALine.ngc: everything of one line in the order it runs, whatever the order written.
    {"UnitsBeforeMotion", "G0 X1 G20\n", "1: units in\n1: mode rapid\n1: rapid X1\n"},
    {"FeedModeBeforeFeed", "G93 G1 X3 F2\n", "1: feed 6\n1: mode feed\n1: line X3\n"},
    {"OverrideSwitches", "M48\nM49\n", "1: override on\n2: override off\n"},
    {"PauseTakesTheComment", "M0 (change the part)\nM1\n",
     "1: pause \"change the part\"\n2: optional pause\n"},
    {"InputWaits", "M100 P3 (door closed?)\nM101 P4\n",
     "1: wait input 3 active \"door closed?\"\n2: wait input 4 normal\n"},
    {"InputWaitNeedsP", "M100\n", "error 3000 at 1: M100: give the input line to wait for with P\n"},
    {"ToolChangeNeedsATool", "M6\n", "error 3000 at 1: M6: no tool has been selected with a T word\n"},
    {"ToolSelectedEarlier", "T5\nM6\n", "2: tool 5\n"},
    {"ToolOutOfRange", "T101\n", "error 3000 at 1: T101: tool numbers run from 0 to 100\n"},
    {"ReturnLevels", "G98\nG99\n", "1: return initial\n2: return retract\n"},
    {"ToolOffsets", "G43 H3\nG44 H4\nG49\n",
     "1: tool offset add H3\n2: tool offset subtract H4\n3: tool offset none\n"},
    {"ToolOffsetOfTheSpindleTool", "T4 M6\nG43\n", "1: tool 4\n2: tool offset add H4\n"},
    {"Fixtures", "G54\nG59\nG59.3\nG54.1 P1\nG54.1 P97\n",
     "1: fixture 0\n2: fixture 5\n3: fixture 8\n4: fixture 9\n5: fixture 105\n"},
    {"ExtendedFixtureRange", "G54.1 P98\n", "error 3000 at 1: P98: extended fixtures run from 1 to 97\n"},
};

// Runs the shared test body on the table; the prefix Modes must be unique among the instantiations
// of FProgramTraceTest in one program. Two expected numbers are derived: under G93, F2 asks for
// the move to take 1/2 minute, so 3 units to X3 give feed 3 * 2 = 6, and G54.1 P97 gives fixture
// 97 + 8 = 105, as P1 is 9.
INSTANTIATE_TEST_SUITE_P(Modes, FProgramTraceTest, ::testing::ValuesIn(MODAL_CASES), CaseName());

// Covers the setting that makes the P word of G4 count in seconds: P1.5 must reach the action
// unscaled, as "dwell 1.5". The fraction also shows that P isn't cut to a whole number here.
TEST(DwellUnitTest, DwellInSecondsWhenConfigured)
{
    // The run is local, so the changed setting ends with this test and can't reach the table
    // cases.
    FGcodeTestRun run;
    run.settings.m_bDwellPparamIsMillisec = false;
    EXPECT_EQ(run.Trace("G4 P1.5\n"), "1: dwell 1.5\n");
}
} // namespace
