/*
 * Runs short G-code programs through the interpreter and compares the commands it hands on,
 * written out as text, with an expected trace. Each table row pairs a program with its trace, in
 * which every entry stands behind the number of the program line it came from. Three suites feed
 * the tables for mill motion, drill cycles and lathes to the same parameterised test; a row that
 * needs a lathe carries its own settings. The single tests at the end cover threading on a mill
 * and moves whose length depends on offsets, units or scaling.
 */
#include "GcodeTestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

namespace
{
// Lines, arcs and their errors, feed modes and machine coordinates on a mill
// in inches.
const FProgramCase MOTION_CASES[] = {
    {"RapidThenFeedChangesTheMode", "G0 X1\nG1 F10 X2\nG1 X3\n",
     "1: mode rapid\n1: rapid X1\n2: feed 10\n2: mode feed\n2: line X2\n3: line X3\n"},
    {"RelativeMovesAreHandedOnAsWritten", "G91 G0 X1\nX1\n",
     "1: relative\n1: mode rapid\n1: rapid X1\n2: rapid X1\n"},
    {"MachineCoordinates", "G53 G0 Z0\n", "1: mode rapid\n1: rapid Z0 machine\n"},
    {"MachineCoordinatesNeedALine", "G53 G2 X1 I1 F1\n",
     "error 3000 at 1: G53: machine coordinates apply to G0 and G1 moves only\n"},
    {"MachineCoordinatesNotRelative", "G91 G53 G0 X1\n",
     "error 3000 at 1: G53: machine coordinates cannot be used in relative positioning (G91)\n"},
    {"ArcCentreForm", "G0 X0 Y0\nG2 F5 X2 Y0 I1 J0\n",
     "1: mode rapid\n1: rapid X0 Y0\n2: feed 5\n2: mode feed\n2: arc cw XY X2 Y0 I1 J0\n"},
    {"ArcRadiusForm", "G3 F5 X2 Y2 R2\n", "1: feed 5\n1: mode feed\n1: arc ccw XY X2 Y2 R2\n"},
    {"FullCircle", "G2 F5 X0 Y0 I1\n", "1: feed 5\n1: mode feed\n1: arc cw XY X0 Y0 I1 J0\n"},
    {"Helix", "G17 G2 F5 X2 Y0 Z-1 I1\n",
     "1: feed 5\n1: plane XY\n1: mode feed\n1: arc cw XY X2 Y0 Z-1 I1 J0\n"},
    {"ArcInZxPlane", "G18 G2 F5 X2 Z0 I1\n",
     "1: feed 5\n1: plane ZX\n1: mode feed\n1: arc cw ZX X2 Z0 I1 K0\n"},
    {"ArcWithoutCentre", "G2 F5 X1\n",
     "error 1003 at 1: G2: neither a centre (I, J, K) nor a radius (R) is given\n"},
    {"ArcCentreOutOfPlane", "G2 F5 X1 I1 K1\n",
     "error 1005 at 1: K1: the word is not valid for an arc in the XY plane\n"},
    {"ArcBadCentre", "G2 F5 X3 Y0 I1\n",
     "error 1004 at 1: G2: the end point does not lie on the circle through the start point around the "
     "centre\n"},
    {"ArcCentreWithinTolerance", "G2 F5 X2.05 Y0 I1\n",
     "1: feed 5\n1: mode feed\n1: arc cw XY X2.05 Y0 I1 J0\n"},
    {"ArcRadiusTooSmall", "G2 F5 X4 R1\n",
     "error 1008 at 1: R1: the radius is smaller than half the distance to the end point\n"},
    {"ArcRadiusFullCircle", "G2 F5 X0 Y0 R1\n",
     "error 1008 at 1: R1: a full circle cannot be given by its radius; give its centre with I, J, K\n"},
    {"ArcWithFourthAxis", "G2 F5 X1 A5 I1\n", "error 1009 at 1: A5: the fourth axis cannot move on an arc\n"},
    {"ArcBothForms", "G2 F5 X1 I1 R1\n",
     "error 3000 at 1: R1: give either the radius R or the centre I, J, K\n"},
    // Without axis words an arc ends where it starts: a full circle, whose
    // length 2 pi shows in the inverse-time feed.
    {"FullCircleWithoutAxisWords", "G93\nG2 F1 I1\n",
     "2: feed 6.283185307\n2: mode feed\n2: arc cw XY I1 J0\n"},
    {"FullCircleOnModalArc", "G3 F5 X0 I1\nJ-1\n",
     "1: feed 5\n1: mode feed\n1: arc ccw XY X0 I1 J0\n2: arc ccw XY I0 J-1\n"},
    {"FullCircleInTheZXPlane", "G18\nG2 F5 K0.5\n",
     "1: plane ZX\n2: feed 5\n2: mode feed\n2: arc cw ZX I0 K0.5\n"},
    {"RadiusFullCircleWithoutAxisWords", "G2 F5 R1\n",
     "error 1008 at 1: R1: a full circle cannot be given by its radius; give its centre with I, J, K\n"},
    {"CentreOutOfPlaneWithoutAxisWords", "G2 F5 K1\n",
     "error 1005 at 1: K1: the word is not valid for an arc in the XY plane\n"},
    {"ArcMultipleTurns", "G2 F5 X0 I1 P2\n",
     "error 3000 at 1: P2: arcs of more than one turn are not supported\n"},
    {"AbsoluteArcCentres", "G90.1\nG0 X1 Y0\nG3 F5 X-1 Y0 I0 J0\n",
     "2: mode rapid\n2: rapid X1 Y0\n3: feed 5\n3: mode feed\n3: arc ccw XY X-1 Y0 I-1 J0\n"},
    // Inverse time: each move takes 1/F minutes, so its feed is its length times F.
    {"InverseTimeLine", "G93\nG1 X3 Y4 F2\nG1 X3 Y5 F0.5\n",
     "2: feed 10\n2: mode feed\n2: line X3 Y4\n3: feed 0.5\n3: line X3 Y5\n"},
    {"InverseTimeArc", "G93\nG2 X2 Y0 I1 F1\n",
     "2: feed 3.141592654\n2: mode feed\n2: arc cw XY X2 Y0 I1 J0\n"},
    {"InverseTimeNeedsFEveryMove", "G93\nG1 X1 F1\nX2\n",
     "2: feed 1\n2: mode feed\n2: line X1\nerror 1403 at 3: G1: inverse-time feed (G93) needs an F word on "
     "every feed move\n"},
    {"BackToUnitsPerMinute", "F20\nG93\nG1 X1 F1\nG94\nX2\n",
     "1: feed 20\n3: feed 1\n3: mode feed\n3: line X1\n4: feed 20\n5: line X2\n"},
    {"BackWithoutFeed", "G93\nG94\nG1 X1\n", "error 1403 at 3: G1: no feedrate (F) has been given\n"},
    // Feed per revolution: the feed follows the programmed speed.
    {"FeedPerRevolution", "G95 S1000 F0.01\nG1 X1\nS500\n",
     "1: speed 1000\n1: feed 10\n2: mode feed\n2: line X1\n3: speed 500\n3: feed 5\n"},
    {"FeedPerRevolutionNeedsSpeed", "G95 F0.01\nG1 X1\n",
     "error 3000 at 2: G1: feed per revolution (G95) needs a spindle speed (S)\n"},
    {"NegativeFeed", "F-1\n", "error 3000 at 1: F-1: a feedrate cannot be negative\n"},
    // Coordinates and reference points.
    {"LocalOffsetKeepsOtherAxes", "G52 X1\nG52 Y2\nG52 X0 Y0\n",
     "1: local X1 Y0 Z0 A0\n2: local X1 Y2 Z0 A0\n3: local X0 Y0 Z0 A0\n"},
    {"SetZeroAndCancelToTheFixture", "G55\nG92 X0 Y0\nG92.1\n",
     "1: fixture 1\n2: zero X0 Y0\n3: fixture 1\n"},
    {"CancelWithoutZeroDoesNothing", "G92.1\nG0 X1\n", "2: mode rapid\n2: rapid X1\n"},
    {"CancelWithoutFixture", "G0 X5\nG92 X1\nG92.1\n",
     "1: mode rapid\n1: rapid X5\n2: zero X1\n3: zero X5 Y0 Z0 A0\n"},
    {"G28DirectAndVia", "G28\nG28 Z1\nG91 G28 Z0\n",
     "1: reference 0 axes XYZA\n2: reference 0 via Z1 axes Z\n3: relative\n3: reference 0 via Z0 axes Z\n"},
    {"G30PicksAReferencePoint", "G30\nG30 P3\n", "1: reference 1 axes XYZA\n2: reference 2 axes XYZA\n"},
    {"G28NeedsCompensationOff", "G41\nG28\n",
     "1: comp left\nerror 3000 at 2: G28: turn cutter compensation off (G40) before returning to a reference "
     "point\n"},
    {"ModeAfterReferenceIsRestated", "G0 X1\nG28\nG0 X2\n",
     "1: mode rapid\n1: rapid X1\n2: reference 0 axes XYZA\n3: mode rapid\n3: rapid X2\n"},
    {"StoreReferencePoint", "G28.1\nG30.1\n", "1: config refpoint 0\n2: config refpoint 1\n"},
    {"Home", "G27\n", "1: home\n"},
    {"ToolTable", "G10 L1 P3 Z-1.5 R0.25\nG10 L10 P4 Z0\n",
     "1: config tool 3 Z-1.5 diameter 0.5\n2: config tool 4 at Z0\n"},
    {"FixtureInUseChangesAtOnce", "G55\nG10 L20 P2 X0\nG10 L2 P0 Y1\n",
     "1: fixture 1\n2: config fixture 1 at X0\n2: fixture 1\n3: config fixture 1 Y1\n3: fixture 1\n"},
    {"G10Rotation", "G10 L2 P1 R45\n",
     "error 3000 at 1: R45: rotated coordinate systems are not supported\n"},
    {"G10UnknownKind", "G10 L3 P1\n",
     "error 3000 at 1: L3: G10 sets tools with L1 or L10 and fixtures with L2 or L20\n"},
    // Scaling.
    {"ScaleUniformAndCancel", "G51 X1 Y1 P2\nG50\n",
     "1: scale 2 2 2 centre X1 Y1\n2: scale 1 1 1 centre X0 Y0 Z0\n"},
    {"ScalePerAxis", "G51 I2 J3\n", "1: scale 2 3 1\n"},
    {"ScaleNeedsFactor", "G51 X1\n",
     "error 3000 at 1: G51: give the scale factor with P, or one per axis with I, J and K\n"},
    {"NoMirroring", "G51 I-1\n",
     "error 3000 at 1: I-1: scale factors must be greater than 0 (no mirroring)\n"},
    // Probing.
    {"ProbeKinds", "F4\nG38.3 Z-1\nG38.4 Z0\nG38.5 Z1\nG31 X1\n",
     "1: feed 4\n2: seek Z-1 input 0 trip feed 4\n3: seek Z0 input 0 release must feed 4\n4: seek Z1 input 0 "
     "release feed 4\n"
     "5: seek X1 input 0 trip feed 4\n"},
    {"ProbeNeedsFeed", "G38.2 Z-1\n", "error 1403 at 1: G38: no feedrate (F) has been given\n"},
    {"ProbeNotInInverseTime", "G93 G38.2 Z-1 F1\n",
     "error 3000 at 1: G38: the move cannot run in inverse-time feed mode (G93)\n"},
    {"ProbeWithoutLength", "F1\nG38.2 Z0\n",
     "1: feed 1\nerror 3000 at 2: G38: the probing move has no length\n"},
};

// In these rows a refused line leaves only its error: "G2 F5 X1" shows no feed 5, so the feed is
// not handed on ahead of a move that fails. Arc ends are checked against the start radius: around
// I1 from X0, X2.05 is 1.05 away instead of 1 and passes, while X3 is 2 away and is refused. In
// inverse time X3 Y4 from zero is 5 long, so F2 gives feed 10; the half circle to X2 with radius 1
// gives pi. Fixtures count from 0 in the trace, so P2 and G55 both show as fixture 1.
INSTANTIATE_TEST_SUITE_P(Motion, FProgramTraceTest, ::testing::ValuesIn(MOTION_CASES), CaseName());

// Canned drill cycles: what the line gave, what the cycle keeps, and errors.
const FProgramCase CYCLE_CASES[] = {
    {"DrillStartsACycle", "F5\nG0 Z1\nG81 X1 Y1 Z-0.5 R0.1\n",
     "1: feed 5\n2: mode rapid\n2: rapid Z1\n3: drill G81 X1 Y1 Z-0.5 R0.1 F5 new\n"},
    {"RepeatAtNewPositionsKeepsTheCycle", "F5\nG81 X1 Z-1 R0.1\nX2\nY3 Z-2\n",
     "1: feed 5\n2: drill G81 X1 Z-1 R0.1 F5 new\n3: drill G81 X2 F5 continues\n4: drill G81 Y3 Z-2 F5 "
     "continues\n"},
    {"NewCycleTakesKeptNumbers", "F5\nG81 X1 Z-1 R0.1\nG82 X2 P250\n",
     "1: feed 5\n2: drill G81 X1 Z-1 R0.1 F5 new\n3: drill G82 X2 Z-1 R0.1 P0.25 F5 delay new "
     "continues\n"},
    {"PeckCycles", "F5\nG83 X1 Z-1 R0.1 Q0.2\nG73 X2 Q0.3\n",
     "1: feed 5\n2: drill G83 X1 Z-1 R0.1 Q0.2 F5 peck new\n3: drill G73 X2 Z-1 R0.1 Q0.3 F5 peck chip-break "
     "new continues\n"},
    {"ZeroPeck", "F5\nG83 X1 Z-1 R0.1 Q0\n", "1: feed 5\nerror 1850 at 2: Q0: the peck depth is zero\n"},
    {"PeckNeedsQ", "F5\nG83 X1 Z-1 R0.1\n",
     "1: feed 5\nerror 3000 at 2: G83: the cycle needs its peck depth Q\n"},
    {"CycleNeedsR", "F5\nG81 X1 Z-1\n",
     "1: feed 5\nerror 3000 at 2: G81: the cycle needs its retract level R\n"},
    {"BoringCycles", "F5\nG85 X1 Z-1 R0.1\nG89 X2 P1000\nG84 X3\n",
     "1: feed 5\n2: drill G85 X1 Z-1 R0.1 F5 feed-out new\n3: drill G89 X2 Z-1 R0.1 P1 F5 delay feed-out "
     "new continues\n"
     "4: drill G84 X3 Z-1 R0.1 P1 F5 delay feed-out new continues\n"},
    {"RepeatCount", "F5\nG91 G81 X1 Z-1 R0.1 L3\n",
     "1: feed 5\n2: relative\n2: drill G81 X1 Z-1 R0.1 F5 L3 new\n"},
    // The repeat count runs from 1 to the engine's limit on the moves of one
    // line; the engine refuses a cycle whose repetitions together pass it.
    {"RepeatCountAtTheLimit", "F5\nG81 X1 Z-1 R0.1 L1000000\n",
     "1: feed 5\n2: drill G81 X1 Z-1 R0.1 F5 L1000000 new\n"},
    {"RepeatCountAboveTheLimit", "F5\nG81 X1 Z-1 R0.1 L1000001\n",
     "1: feed 5\nerror 3000 at 2: L1000001: the repeat count must be at most 1000000\n"},
    {"RepeatCountBeyondAnyInt", "F5\nG81 X1 Z-1 R0.1 L99999999999\n",
     "1: feed 5\nerror 3000 at 2: L1e+11: the repeat count must be at most 1000000\n"},
    {"RepeatCountOfAnExpression", "F5\nG81 X1 Z-1 R0.1 L[10**12]\n",
     "1: feed 5\nerror 3000 at 2: L1e+12: the repeat count must be at most 1000000\n"},
    {"RepeatCountZero", "F5\nG81 X1 Z-1 R0.1 L0\n",
     "1: feed 5\nerror 3000 at 2: L0: the repeat count must be at least 1\n"},
    {"RepeatCountFarBelowOne", "F5\nG81 X1 Z-1 R0.1 L-99999999999\n",
     "1: feed 5\nerror 3000 at 2: L-1e+11: the repeat count must be at least 1\n"},
    {"RepeatCountNotWhole", "F5\nG81 X1 Z-1 R0.1 L2.5\n",
     "1: feed 5\nerror 3000 at 2: L2.5: the value must be a whole number\n"},
    {"G80EndsTheCycle", "F5\nG81 X1 Z-1 R0.1\nG80\nG0 X2\n",
     "1: feed 5\n2: drill G81 X1 Z-1 R0.1 F5 new\n4: mode rapid\n4: rapid X2\n"},
    {"CycleModeWithoutAxesKeepsNumbers", "F5\nG81 R0.2 Z-3\nX1\n",
     "1: feed 5\n2: drill G81 Z-3 R0.2 F5 new\n3: drill G81 X1 F5 continues\n"},
    {"SpindleStopBoringRefused", "G86 X1 Z-1 R0.1\n",
     "error 3000 at 1: G86: boring with a spindle stop at the bottom is not supported; use G85 or G89\n"},
    {"CycleNotWithCompensation", "F5\nG41\nG81 X1 Z-1 R0.1\n",
     "1: feed 5\n2: comp left\nerror 3000 at 3: G81: canned cycles cannot run with cutter compensation on\n"},
    // Where the cycle leaves the tool, as the position parameters show it.
    {"ReturnToRetractLevel", "G0 Z1\nG99 G81 X1 Y2 Z-1 R0.1 F5\nG80\nG0 X#5420 Y#5421 Z#5422\n",
     "1: mode rapid\n1: rapid Z1\n2: feed 5\n2: return retract\n2: drill G81 X1 Y2 Z-1 R0.1 F5 new\n4: mode "
     "rapid\n4: rapid X1 Y2 Z0.1\n"},
    {"ReturnToInitialLevel", "G0 Z1\nG98 G81 X1 Y2 Z-1 R0.1 F5\nG80\nG0 Z#5422\n",
     "1: mode rapid\n1: rapid Z1\n2: feed 5\n2: return initial\n2: drill G81 X1 Y2 Z-1 R0.1 F5 new\n4: mode "
     "rapid\n4: rapid Z1\n"},
    {"RelativeRepeatsMoveOn", "G0 X0 Z1\nG91 G99 G81 X1 Z-1 R-0.5 F5 L3\nG80 G90\nG0 X#5420 Z#5422\n",
     "1: mode rapid\n1: rapid X0 Z1\n2: feed 5\n2: relative\n2: return retract\n2: drill G81 X1 Z-1 R-0.5 F5 "
     "L3 new\n"
     "3: absolute\n4: mode rapid\n4: rapid X3 Z0.5\n"},
    // A cycle begun below R comes back to R under G98, never to the low start.
    {"InitialBelowRReturnsToR", "G0 Z0\nG98 G81 X1 Y2 Z-1 R0.2 F5\nG80\nG0 Z#5422\n",
     "1: mode rapid\n1: rapid Z0\n2: feed 5\n2: return initial\n2: drill G81 X1 Y2 Z-1 R0.2 F5 new\n4: mode "
     "rapid\n4: rapid Z0.2\n"},
    // In G91 R counts from the level where the cycle began, on every line.
    {"RelativeRCountsFromTheInitialLevel",
     "G0 X0 Z1\nG91 G99 G81 X1 Z-0.5 R-0.8 F5\nX1\nG80 G90\nG0 Z#5422\n",
     "1: mode rapid\n1: rapid X0 Z1\n2: feed 5\n2: relative\n2: return retract\n2: drill G81 X1 Z-0.5 R-0.8 "
     "F5 "
     "new\n3: drill G81 X1 F5 continues\n4: absolute\n5: mode rapid\n5: rapid Z0.2\n"},
    // G80 and any other motion end the cycle: the next one begins afresh.
    {"CancelEndsTheCycle", "F5\nG81 X1 Z-1 R0.1\nG80\nG81 X2 Z-1 R0.1\nG0 X0\nG81 X3 Z-1 R0.1\n",
     "1: feed 5\n2: drill G81 X1 Z-1 R0.1 F5 new\n4: drill G81 X2 Z-1 R0.1 F5 new\n5: mode rapid\n5: rapid "
     "X0\n6: drill G81 X3 Z-1 R0.1 F5 new\n"},
    {"CycleNeedsXyPlane", "F5\nG18 G81 X1 Z-1 R0.1\n",
     "1: feed 5\nerror 3000 at 2: G81: canned cycles drill along Z: select the XY plane (G17)\n"},
};

// "new" marks a line that names its cycle, "continues" one that follows a cycle not yet ended, and
// a change from G81 to G82 is both. Such a change hands on the kept Z and R again, while a bare
// position gives only its own words. P is in milliseconds and comes out in seconds: P250 becomes
// 0.25. The position rows read the parameters back through a move: three relative steps of X1 from
// X0 end at X3, and R-0.8 from Z1 gives Z0.2 on both lines; counted from the last level, the
// second would be Z-0.6.
INSTANTIATE_TEST_SUITE_P(Cycles, FProgramTraceTest, ::testing::ValuesIn(CYCLE_CASES), CaseName());

// Lathes in millimetres: X is handed on as a radius.
const FProgramCase LATHE_CASES[] = {
    {"RadiusModeByDefault", "G0 X10 Z1\n", "1: mode rapid\n1: rapid X10 Z1\n", LatheSettings},
    {"DiameterModeHalvesX", "G7\nG0 X10 Z1\nG8\nG0 X10\n", "2: mode rapid\n2: rapid X5 Z1\n4: rapid X10\n",
     LatheSettings},
    {"DiameterModeKeepsIAsRadius", "G7 G18\nG0 X0 Z0\nG2 F1 X4 Z0 I1\n",
     "1: plane ZX\n2: mode rapid\n2: rapid X0 Z0\n3: feed 1\n3: mode feed\n3: arc cw ZX X2 Z0 I1 K0\n",
     LatheSettings},
    {"ThreadingCycle", "G0 X12 Z2\nG76 X10 Z-20 P1.5 K0.9 J0.2 Q60\n",
     "1: mode rapid\n1: rapid X12 Z2\n2: thread diameter 20 z -20 depth 0.9 first 0.2 angle 60 pitch 1.5 "
     "taper 0 start 0 style 0\n",
     LatheSettings},
    {"ThreadingInDiameterMode", "G7\nG0 X24 Z2\nG76 X20 Z-20 P1.5 K0.9 J0.2 H2 E90\n",
     "2: mode rapid\n2: rapid X12 Z2\n3: thread diameter 20 z -20 depth 0.9 first 0.2 angle 0 pitch 1.5 "
     "taper 0 start 90 style 2\n",
     LatheSettings},
    {"ThreadNeedsWords", "G76 X10 Z-20 P1.5 K0.9\n",
     "error 3000 at 1: G76: the cycle needs the depth of the first cut J\n", LatheSettings},
    {"ThreadNotRelative", "G91\nG76 X10 Z-20 P1.5 K0.9 J0.2\n", "1: relative\nerror 1800 at 2: G76\n",
     LatheSettings},
    {"ThreadTaperTooSteep", "G0 X12 Z0\nG76 X10 Z-10 P1 K0.5 J0.1 I-6\n",
     "1: mode rapid\n1: rapid X12 Z0\nerror 1801 at 2: I-6\n", LatheSettings},
    {"ThreadTaperWrongSide", "G0 X12 Z0\nG76 X10 Z-10 P1 K0.5 J0.1 I1\n",
     "1: mode rapid\n1: rapid X12 Z0\nerror 1802 at 2: I1\n", LatheSettings},
    {"ThreadWithoutLength", "G0 X12 Z0\nG76 X10 Z0 P1 K0.5 J0.1\n",
     "1: mode rapid\n1: rapid X12 Z0\nerror 3000 at 2: Z0: the thread has no length\n", LatheSettings},
    {"ThreadCutStyleRange", "G0 X12 Z0\nG76 X10 Z-9 P1 K0.5 J0.1 H4\n",
     "1: mode rapid\n1: rapid X12 Z0\nerror 3000 at 2: H4: cut styles run from 0 to 3\n", LatheSettings},
    {"SinglePassThread", "G0 X5 Z1\nG33 Z-10 K1.25\nG0 X6\n",
     "1: mode rapid\n1: rapid X5 Z1\n2: thread pass Z-10 pitch 1.25\n3: mode rapid\n3: rapid X6\n",
     LatheSettings},
    {"ScalingRefused", "G51 P2\n", "error 1016 at 1: G51: scaling is for mills only\n", LatheSettings},
    // A lathe has no Y axis: its word is refused wherever it stands, and so
    // is an arc in a plane that needs it.
    {"NoYWord", "G0 X1 Y2 Z3\n", "error 3000 at 1: Y2: the machine has no Y axis\n", LatheSettings},
    {"NoYInAnOffset", "G92 Y0\n", "error 3000 at 1: Y0: the machine has no Y axis\n", LatheSettings},
    {"NoArcInTheXyPlane", "G0 X1 Z0\nG17 G2 F1 X0 Z0 I-1\n",
     "1: mode rapid\n1: rapid X1 Z0\nerror 3000 at 2: G2: the machine has no Y axis for an arc in the XY "
     "plane\n",
     LatheSettings},
    {"NoArcInTheYzPlane", "G19\nG0 Z1\nG3 F1 Z0 K-1\n",
     "1: plane YZ\n2: mode rapid\n2: rapid Z1\nerror 3000 at 3: G3: the machine has no Y axis for an arc in "
     "the YZ plane\n",
     LatheSettings},
    {"ArcInTheZxPlane", "G0 X1 Z0\nG18 G2 F1 X0 Z1 I-1\n",
     "1: mode rapid\n1: rapid X1 Z0\n2: feed 1\n2: plane ZX\n2: mode feed\n2: arc cw ZX X0 Z1 I-1 K0\n",
     LatheSettings},
    {"HomeWithoutAxisWordsLeavesYOut", "G28\n", "1: reference 0 axes XZA\n", LatheSettings},
    {"CancelledZeroLeavesYOut", "G0 X5\nG92 X1\nG92.1\n",
     "1: mode rapid\n1: rapid X5\n2: zero X1\n3: zero X5 Z0 A0\n", LatheSettings},
};

INSTANTIATE_TEST_SUITE_P(Lathe, FProgramTraceTest, ::testing::ValuesIn(LATHE_CASES), CaseName());

// TraceOf gets no settings here, so the programs run on the default mill. Both lines carry the
// words their cycle needs on a lathe, which leaves the machine type as the one thing to refuse.
TEST(MillThreadTest, ThreadingNeedsALathe)
{
    // X, Z, P, K and J are all there; without J a lathe would report the missing first cut
    // instead.
    EXPECT_EQ(TraceOf("G76 X1 Z-1 P1 K1 J1\n"),
              "error 3000 at 1: G76: threading needs a lathe (machine tool type 1)\n");
    // G33 is handed on as a single thread pass and not as the G76 cycle, so its refusal is checked
    // separately.
    EXPECT_EQ(TraceOf("G33 Z-1 K1\n"),
              "error 3000 at 1: G33: threading needs a lathe (machine tool type 1)\n");
}

// Positions follow offsets: a length offset, a fixture and units change
// where the program stands, which inverse-time feeds then measure from.
class PositionTest : public ::testing::Test
{
protected:
    // Fills in the setup before the test body calls Trace. The test framework builds a new fixture
    // object for each test, so the offsets a program selects do not reach the next one.
    void SetUp() override
    {
        // 1 makes the setup millimetres. Programs then start in millimetres too, until a G20
        // changes them, and the offsets below are lengths in that unit.
        m_run.settings.m_iUnitsSetup = 1;
        // The table counts from 0, so entry 1 is what H2 selects. The third number is Z: a length
        // offset of 10.
        m_run.settings.m_aTool[1].m_offGeom = {0, 0, 10, 0};
        // Entry 1 belongs to G55, as G54 is fixture 0. G54 keeps its default offset, and the 100
        // in X is the distance between the two.
        m_run.settings.m_aoffFixture[1] = {100, 0, 0, 0};
    }
    // Holds the settings together with the run that uses them, so a test that needs other values
    // has to set them before it calls Trace.
    FGcodeTestRun m_run;
};

// The trace shows no position, but an inverse-time feed is length times F, so with F1 the feed is
// the length itself. The tool stands at program Z0 before G43, and only the new offset gives the
// second move to Z0 a length.
TEST_F(PositionTest, ToolOffsetMovesTheProgramPosition)
{
    // With H2 the machine at program Z0 reads Z-10, so the move to Z0 is 10 long.
    EXPECT_EQ(m_run.Trace("G0 Z0\nG43 H2\nG93 G1 Z0 F1\n"),
              "1: mode rapid\n1: rapid Z0\n2: tool offset add H2\n3: feed 10\n3: mode feed\n3: line Z0\n");
}

// Selecting another fixture moves no axis; it only changes what the present position reads as.
TEST_F(PositionTest, FixtureMovesTheProgramPosition)
{
    // The tool stops at X0 of G54, which reads X-100 once G55 is in force. The move to X0 is
    // therefore 100 long, and F2 turns that into feed 200. Measured from the old reading, the
    // length would be 0.
    EXPECT_EQ(
        m_run.Trace("G54\nG0 X0\nG55\nG93 G1 X0 F2\n"),
        "1: fixture 0\n2: mode rapid\n2: rapid X0\n3: fixture 1\n4: feed 200\n4: mode feed\n4: line X0\n");
}

// The feed has to come out in the same unit as the move it belongs to.
TEST_F(PositionTest, LengthsAreInProgramUnits)
{
    // After G20, X1 means one inch from X0, so the feed is 1. A length taken in the millimetres of
    // the setup would give 25.4.
    EXPECT_EQ(m_run.Trace("G0 X0\nG20\nG93 G1 X1 F1\n"),
              "1: mode rapid\n1: rapid X0\n2: units in\n3: feed 1\n3: mode feed\n3: line X1\n");
}

// After a G53 move the interpreter must know the position in program coordinates, or later moves
// and parameters would start from the wrong place.
TEST_F(PositionTest, MachineCoordinateMovesLandInProgramCoordinates)
{
    // Machine X100 is X0 of G55, whose offset is 100. Parameter 5420 holds the program's X and is
    // put in a Y word to make it visible: Y0 is right, while Y100 would mean that the machine
    // value was stored unchanged.
    EXPECT_EQ(m_run.Trace("G55\nG53 G0 X100\nG0 Y#5420\n"),
              "1: fixture 1\n2: mode rapid\n2: rapid X100 machine\n3: rapid Y0\n");
}

// The scale is handed on as a command of its own and the words of later moves stay as written, but
// the interpreter must count it when it measures a length.
TEST_F(PositionTest, ScalingStretchesMoves)
{
    // From X0 to X3 at scale 2 the tool travels 6, so F1 gives feed 6, while the line still says
    // X3.
    EXPECT_EQ(m_run.Trace("G0 X0\nG51 P2\nG93 G1 X3 F1\n"),
              "1: mode rapid\n1: rapid X0\n2: scale 2 2 2\n3: feed 6\n3: mode feed\n3: line X3\n");
}
} // namespace
