/*
 * Checks how canned cycle lines, mostly drilling, turn into plain moves. A helper builds a run
 * state with the tool at a known height, another builds a drill line, FCannedCycles expands the
 * line against that run, and the resulting commands are compared as text with hand-worked traces.
 * The run's settings carry the active cycle and its initial level from one expansion to the next,
 * so tests of later lines depend on the order of their expansions. Further tests compare the two
 * positioning modes on random holes, pin the limit on moves and the errors for refused lines, and
 * check how the local offset and scaling alter a cycle before expansion.
 */
#include "CycleTestSupport.h"
#include "tarvex/commands/CmdDrill.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/generator/CannedCycles.h"
#include "tarvex/generator/Cycle.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// The clearance of 0.01 shows in the expected traces as the gap left above the last peck: after
// feeding to -0.15 the tool comes back down by rapid to -0.14. The limit on moves keeps its
// default here, which the tests of huge expansions rely on.
FCannedCycleSettings TestSettings()
{
    FCannedCycleSettings settings;
    settings.m_dClearance = 0.01;
    settings.m_iUnits = FEnum::UnitsMillimetres;
    return settings;
}

// A run state with the tool at X0 Y0 Z1 (program coordinates).
std::unique_ptr<FCycle> RunAt(bool absolute, bool returnToInitial, double z = 1.0)
{
    // Dropping the machine before the run is built keeps an earlier test's machine out of it, and
    // dropping it again leaves none behind for the next test.
    FMachine::Destroy();
    auto run = std::make_unique<FCycle>(FMachine::Instance());
    FMachine::Destroy();
    run->m_settings.m_offMachToProg = FOffset(5.0, 6.0, 7.0, 0.0);
    // The program position plus the offset gives the machine position, so Z1 is stored as 8. The
    // offset differs from zero on X, Y and Z so that mixing up the two coordinate systems would
    // show in the traces.
    run->m_posMach = FPosition(0.0, 0.0, z, 0.0) + run->m_settings.m_offMachToProg;
    run->m_settings.m_bAbsolute = absolute;
    run->m_settings.m_bReturnToInitial = returnToInitial;
    return run;
}

// The flags of one drill line: 0 for a plain cycle, the others combined.
enum DrillKind : int
{
    Plain = 0,
    Peck = 1,
    // Counts as pecking by itself: MakeDrill turns this flag into both the peck and the high speed
    // setting.
    HighSpeed = 2,
    Dwell = 4,
    // Concerns the last withdrawal only. Between pecks the expected traces still pull back by
    // rapid, even with this flag.
    FeedRetract = 8,
};

// Builds a line for X1 Y2. The meaning of retract and depth follows the run's positioning mode:
// absolute levels, or R as an increment from the initial level and the depth as an increment from
// R. The caller has to pass numbers that fit the run.
FCmdDrill MakeDrill(int kind, double retract, double depth, double peck, int count = 1)
{
    FCmdDrill drill;
    FPosSparse extent;
    extent.SetValue(FEnum::AxisX, 1.0);
    extent.SetValue(FEnum::AxisY, 2.0);
    extent.SetValue(FEnum::AxisZ, depth);
    drill.SetExtent(extent);
    drill.SetRetractLevel(retract);
    drill.SetFeedrate(5.0);
    drill.SetPeck((kind & (Peck | HighSpeed)) != 0);
    drill.SetHighSpeed((kind & HighSpeed) != 0);
    // A peck of 0 leaves the depth unset instead of setting it to zero. The peck error tests need
    // that difference and set an explicit zero themselves.
    if (drill.IsPeck() && peck != 0.0)
        drill.SetPeckDepth(peck);
    drill.SetDelayAtBottom((kind & Dwell) != 0);
    if (drill.DelayAtBottom())
        drill.SetBottomDelay(2.0);
    drill.SetFeedrateRetraction((kind & FeedRetract) != 0);
    // A single execution is left to the command's own default, which the restart test reads back
    // as 1.
    if (count != 1)
        drill.SetExecuteCount(count);
    // Marks the line as one that starts a cycle, so that its values replace those of an active
    // cycle instead of being merged with them.
    drill.SetAsOriginal();
    drill.SetLineNumber(12);
    return drill;
}

// Absolute rows: tool at Z1, R0.1, bottom -0.5. Relative rows: the same
// hole programmed as increments, R-0.9 from the tool and Z-0.6 from R.
struct DrillCase
{
    const char* szName;
    bool bAbsolute;
    bool bReturnToInitial;
    // DrillKind flags joined with |, which yields an int and not the enum.
    int iKind;
    // Size of one peck; 0 means that the line gives none.
    double dPeck;
    int iCount;
    // The trace from the first feed move on. The approach is the same for each row of a mode, so
    // the test puts it in front.
    const char* szExpected;
};

// The tool crosses to X1 Y2 at its starting height and only then drops to R, so the sideways move
// is made above the hole.
const char* const XY_TO_R = "move mode 0\nrapid X1 Y2\nrapid Z0.1\nfeed 5\n";
// The same approach in increments: from Z1 down by 0.9 to R at 0.1.
const char* const XY_TO_R_REL = "move mode 0\nrapid X1 Y2\nrapid Z-0.9\nfeed 5\n";

// Absolute pecks of 0.25 from R 0.1 reach -0.15 and -0.4; the third would reach -0.65 and is cut
// to the bottom at -0.5. In increments the second peck is -0.26, the peck plus the clearance, and
// the third is -0.11, the 0.1 left plus the clearance. High speed pecks back off by the clearance
// instead of going to R. Dwells come after each peck. Repeats that ended at R skip the drop to R,
// while those that ended at the initial level make it again.
const DrillCase DRILL_CASES[] = {
    {"plain absolute to initial", true, true, Plain, 0, 1,
     "move mode 1\nline Z-0.5\nmove mode 0\nrapid Z1\n"},
    {"plain absolute to retract", true, false, Plain, 0, 1,
     "move mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n"},
    {"plain relative to initial", false, true, Plain, 0, 1,
     "move mode 1\nline Z-0.6\nmove mode 0\nrapid Z1.5\n"},
    {"plain relative to retract", false, false, Plain, 0, 1,
     "move mode 1\nline Z-0.6\nmove mode 0\nrapid Z0.6\n"},
    {"dwell absolute to initial", true, true, Dwell, 0, 1,
     "move mode 1\nline Z-0.5\ndwell 2\nmove mode 0\nrapid Z1\n"},
    {"feed retraction absolute to initial", true, true, FeedRetract, 0, 1,
     "move mode 1\nline Z-0.5\nmove mode 1\nline Z0.1\nmove mode 0\nrapid Z1\n"},
    {"feed retraction absolute to retract", true, false, FeedRetract, 0, 1,
     "move mode 1\nline Z-0.5\nmove mode 1\nline Z0.1\n"},
    {"dwell and feed retraction relative to initial", false, true, Dwell | FeedRetract, 0, 1,
     "move mode 1\nline Z-0.6\ndwell 2\nmove mode 1\nline Z0.6\nmove mode 0\nrapid Z0.9\n"},
    {"dwell and feed retraction relative to retract", false, false, Dwell | FeedRetract, 0, 1,
     "move mode 1\nline Z-0.6\ndwell 2\nmove mode 1\nline Z0.6\n"},
    {"peck absolute to retract", true, false, Peck, 0.25, 1,
     "move mode 1\nline Z-0.15\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.14\nmove mode 1\nline Z-0.4\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.39\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n"},
    {"peck absolute to initial", true, true, Peck, 0.25, 1,
     "move mode 1\nline Z-0.15\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.14\nmove mode 1\nline Z-0.4\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.39\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1\n"},
    {"peck relative to retract", false, false, Peck, 0.25, 1,
     "move mode 1\nline Z-0.25\nmove mode 0\nrapid Z0.25\n"
     "move mode 0\nrapid Z-0.24\nmove mode 1\nline Z-0.26\nmove mode 0\nrapid Z0.5\n"
     "move mode 0\nrapid Z-0.49\nmove mode 1\nline Z-0.11\nmove mode 0\nrapid Z0.6\n"},
    {"peck relative to initial", false, true, Peck, 0.25, 1,
     "move mode 1\nline Z-0.25\nmove mode 0\nrapid Z0.25\n"
     "move mode 0\nrapid Z-0.24\nmove mode 1\nline Z-0.26\nmove mode 0\nrapid Z0.5\n"
     "move mode 0\nrapid Z-0.49\nmove mode 1\nline Z-0.11\nmove mode 0\nrapid Z1.5\n"},
    {"peck deeper than the hole absolute", true, false, Peck, 2.0, 1,
     "move mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n"},
    {"peck deeper than the hole relative", false, false, Peck, 2.0, 1,
     "move mode 1\nline Z-0.6\nmove mode 0\nrapid Z0.6\n"},
    {"negative peck depth is its size", true, false, Peck, -0.25, 1,
     "move mode 1\nline Z-0.15\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.14\nmove mode 1\nline Z-0.4\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.39\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n"},
    {"peck landing on the bottom", true, false, Peck | Dwell | FeedRetract, 0.3, 1,
     "move mode 1\nline Z-0.2\ndwell 2\nmove mode 0\nrapid Z0.1\n"
     "move mode 0\nrapid Z-0.19\nmove mode 1\nline Z-0.5\ndwell 2\nmove mode 1\nline Z0.1\n"},
    {"high speed absolute to retract", true, false, HighSpeed, 0.25, 1,
     "move mode 1\nline Z-0.15\nmove mode 0\nrapid Z-0.14\n"
     "move mode 1\nline Z-0.4\nmove mode 0\nrapid Z-0.39\n"
     "move mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n"},
    {"high speed relative to initial", false, true, HighSpeed, 0.25, 1,
     "move mode 1\nline Z-0.25\nmove mode 0\nrapid Z0.01\n"
     "move mode 1\nline Z-0.26\nmove mode 0\nrapid Z0.01\n"
     "move mode 1\nline Z-0.11\nmove mode 0\nrapid Z1.5\n"},
    {"high speed with dwell and feed retraction", true, true, HighSpeed | Dwell | FeedRetract, 0.25, 1,
     "move mode 1\nline Z-0.15\ndwell 2\nmove mode 0\nrapid Z-0.14\n"
     "move mode 1\nline Z-0.4\ndwell 2\nmove mode 0\nrapid Z-0.39\n"
     "move mode 1\nline Z-0.5\ndwell 2\nmove mode 1\nline Z0.1\nmove mode 0\nrapid Z1\n"},
    {"three times relative to retract", false, false, Plain, 0, 3,
     "move mode 1\nline Z-0.6\nmove mode 0\nrapid Z0.6\n"
     "move mode 0\nrapid X1 Y2\nmove mode 1\nline Z-0.6\nmove mode 0\nrapid Z0.6\n"
     "move mode 0\nrapid X1 Y2\nmove mode 1\nline Z-0.6\nmove mode 0\nrapid Z0.6\n"},
    {"three times absolute to initial", true, true, Plain, 0, 3,
     "move mode 1\nline Z-0.5\nmove mode 0\nrapid Z1\n"
     "move mode 0\nrapid X1 Y2\nrapid Z0.1\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1\n"
     "move mode 0\nrapid X1 Y2\nrapid Z0.1\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1\n"},
};

class DrillExpansionTest : public ::testing::TestWithParam<DrillCase>
{
};

// Compares the whole command text, so an extra mode change or a swapped step fails as surely as a
// wrong level.
TEST_P(DrillExpansionTest, MatchesTheHandWorkedSequence)
{
    const DrillCase& c = GetParam();
    auto run = RunAt(c.bAbsolute, c.bReturnToInitial);
    // Both branches describe one hole: from Z1, R-0.9 lands on 0.1, and Z-0.6 from there lands on
    // -0.5.
    FCmdDrill drill = c.bAbsolute ? MakeDrill(c.iKind, 0.1, -0.5, c.dPeck, c.iCount)
                                  : MakeDrill(c.iKind, -0.9, -0.6, c.dPeck, c.iCount);
    auto set = FCannedCycles(TestSettings()).GetCommands(drill, *run);
    EXPECT_EQ(CommandTrace::Commands(*set), std::string(c.bAbsolute ? XY_TO_R : XY_TO_R_REL) + c.szExpected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrillExpansionTest, ::testing::ValuesIn(DRILL_CASES), CaseName());

// Where the levels come from: the tool's start (Z), the initial level kept
// since an earlier line of the cycle, and R above or below them. Each row
// drills X1 Y2 down to Z-0.5 (absolute) or 0.5 below R (relative).
struct DrillLevelCase
{
    const char* szName;
    bool bAbsolute;
    bool bReturnToInitial;
    // Where the tool really stands. It decides whether the tool must rise before moving sideways,
    // even when the levels count from a kept initial level.
    double dStartZ;
    // The initial level kept by an earlier line; NaN for a first line.
    double dKeptInitialZ;
    int iKind;
    // An absolute Z, or in relative rows an increment from the initial level, which need not be
    // the tool's height.
    double dRetract;
    int iCount;
    // The full trace with the approach, because the approach is what changes between these rows.
    const char* szExpected;
};

// NaN can stand for "no kept level" because each ordinary number, 0 included, is a possible level.
// It never equals itself, so it has to be tested with std::isnan and not with ==.
const double FIRST_LINE = std::numeric_limits<double>::quiet_NaN();

const DrillLevelCase DRILL_LEVEL_CASES[] = {
    // A start below R rises to R before the XY move; G98 comes back to R.
    {"below R rises first under G98", true, true, 0.0, FIRST_LINE, Plain, 0.2, 1,
     "move mode 0\nrapid Z0.2\nrapid X1 Y2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"},
    {"below R rises first under G99", true, false, 0.0, FIRST_LINE, Plain, 0.2, 1,
     "move mode 0\nrapid Z0.2\nrapid X1 Y2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"},
    {"below R feeds out to R and stays there", true, true, 0.0, FIRST_LINE, FeedRetract, 0.2, 1,
     "move mode 0\nrapid Z0.2\nrapid X1 Y2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 1\nline Z0.2\n"},
    {"below R repeats at R", true, true, 0.0, FIRST_LINE, Plain, 0.2, 2,
     "move mode 0\nrapid Z0.2\nrapid X1 Y2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"
     "move mode 0\nrapid X1 Y2\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"},
    {"below R pecks from R", true, true, 0.0, FIRST_LINE, Peck, 0.2, 1,
     "move mode 0\nrapid Z0.2\nrapid X1 Y2\nfeed 5\nmove mode 1\nline Z-0.1\nmove mode 0\nrapid Z0.2\n"
     "move mode 0\nrapid Z-0.09\nmove mode 1\nline Z-0.4\nmove mode 0\nrapid Z0.2\n"
     "move mode 0\nrapid Z-0.39\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"},
    {"below R relative under G98", false, true, -0.2, FIRST_LINE, Plain, 0.4, 1,
     "move mode 0\nrapid Z0.4\nrapid X1 Y2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.5\n"},
    {"at R stays at R", true, true, 0.2, FIRST_LINE, Plain, 0.2, 1,
     "move mode 0\nrapid X1 Y2\nrapid Z0.2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"},
    // A later line stands at R (after G99) but counts from the initial level.
    {"later relative line counts R from the initial level", false, false, 0.2, 1.0, Plain, -0.8, 1,
     "move mode 0\nrapid X1 Y2\nrapid Z0\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.5\n"},
    {"later relative line returns to the initial level", false, true, 0.2, 1.0, Plain, -0.8, 1,
     "move mode 0\nrapid X1 Y2\nrapid Z0\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1.3\n"},
    {"later relative line repeats from the initial level", false, true, 0.2, 1.0, Plain, -0.8, 2,
     "move mode 0\nrapid X1 Y2\nrapid Z0\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1.3\n"
     "move mode 0\nrapid X1 Y2\nrapid Z-0.8\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1.3\n"},
    {"later absolute line returns to the initial level", true, true, 0.1, 1.0, Plain, 0.1, 1,
     "move mode 0\nrapid X1 Y2\nrapid Z0.1\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z1\n"},
    {"later line begun below R returns to R", true, true, 0.2, 0.0, Plain, 0.2, 1,
     "move mode 0\nrapid X1 Y2\nrapid Z0.2\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.2\n"},
};

class DrillLevelTest : public ::testing::TestWithParam<DrillLevelCase>
{
};

TEST_P(DrillLevelTest, MatchesTheHandWorkedSequence)
{
    const DrillLevelCase& c = GetParam();
    auto run = RunAt(c.bAbsolute, c.bReturnToInitial, c.dStartZ);
    // Depth and peck are fixed for the whole table; the peck of 0.3 matters only to the row with
    // the Peck flag.
    FCmdDrill drill = MakeDrill(c.iKind, c.dRetract, -0.5, 0.3, c.iCount);
    if (!std::isnan(c.dKeptInitialZ))
    {
        FCmdDrill earlier = drill;
        // The kept level needs an active cycle behind it. With the continuing mark alone the line
        // would start from the tool's height, as the test after this table shows.
        run->m_settings.SetCannedCycle(&earlier);
        run->m_settings.m_dCycleInitialZ = c.dKeptInitialZ;
        drill.SetContinuesCycle(true);
    }
    auto set = FCannedCycles(TestSettings()).GetCommands(drill, *run);
    EXPECT_EQ(CommandTrace::Commands(*set), c.szExpected);
    // A first line records the tool's starting height as the initial level; a later line must
    // leave the kept one as it was, even when the tool now stands at R. The small tolerance allows
    // for rounding when the offset is added to and taken from the position.
    double expectedInitial = std::isnan(c.dKeptInitialZ) ? c.dStartZ : c.dKeptInitialZ;
    EXPECT_NEAR(run->m_settings.m_dCycleInitialZ, expectedInitial, 1e-12)
        << "the level kept for the next line";
}

INSTANTIATE_TEST_SUITE_P(Levels, DrillLevelTest, ::testing::ValuesIn(DRILL_LEVEL_CASES), CaseName());

// A line that continues nothing (no active cycle) starts from where the tool
// stands, whatever level an earlier run left behind.
TEST(DrillExpansion, ALineContinuingNoCycleStartsWhereTheToolStands)
{
    auto run = RunAt(false, true, 1.0);
    // A leftover level that must not be used. Counted from 5, R would be 4.2, above the tool, and
    // the trace would open with a rise instead of the X and Y move.
    run->m_settings.m_dCycleInitialZ = 5.0;
    FCmdDrill drill = MakeDrill(Plain, -0.8, -0.5, 0.0);
    drill.SetContinuesCycle(true);
    auto set = FCannedCycles(TestSettings()).GetCommands(drill, *run);
    EXPECT_EQ(CommandTrace::Commands(*set),
              "move mode 0\nrapid X1 Y2\nrapid Z-0.8\nfeed 5\nmove mode 1\nline "
              "Z-0.5\nmove mode 0\nrapid Z1.3\n");
    // The expansion also overwrites the leftover, so that a following line counts from 1 and not
    // from 5.
    EXPECT_DOUBLE_EQ(run->m_settings.m_dCycleInitialZ, 1.0);
}

// Every generated command carries the setup units; drill lines are already
// in final coordinates, so neither the scaling nor the local offset may
// touch them again, and the expansion leaves the run state's position alone.
TEST(DrillExpansion, LinesAreFinalAndCarryTheSetupUnits)
{
    auto run = RunAt(true, true);
    // Taken before the expansion, to be compared with the position afterwards.
    FPosition before = run->GetCurrProg();
    auto set = FCannedCycles(TestSettings()).GetCommands(MakeDrill(Peck | Dwell, 0.1, -0.5, 0.25), *run);
    // Without this an empty set would pass, since the loop below would check nothing.
    ASSERT_FALSE(set->IsEmpty());
    for (const FCommand* command : *set)
    {
        EXPECT_EQ(command->GetUnits(), FCommand::UnitsMillimetres);
        if (command->GetID() == FCommand::ID_LINE)
        {
            EXPECT_FALSE(command->GetScale());
            EXPECT_FALSE(command->GetApplyLocalOffset());
        }
    }
    // Compared exactly, without a tolerance: the position must be left alone, not moved and
    // brought back.
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        EXPECT_EQ(run->GetCurrProg(axis), before.GetValue(axis));
}

// The Z levels the tool passes through, in order, with the kind of each
// command; relative ends are added up from the initial level, so the same
// hole drilled in either positioning mode gives the same path.
std::vector<std::string> ZPath(const FCommandSet& set, bool absolute, double initialZ)
{
    std::vector<std::string> path;
    double z = initialZ;
    for (const FCommand* command : set)
    {
        // Commands other than lines are kept by their ID, so two paths match only if mode changes,
        // dwells and feedrates also come in the same order and number.
        if (command->GetID() != FCommand::ID_LINE)
        {
            path.push_back(std::to_string(command->GetID()));
            continue;
        }
        const auto& line = static_cast<const FCmdLine&>(*command);
        // A move in X and Y alone leaves the height as it is and adds no step.
        if (!line.GetEnd().IsSpecified(FEnum::AxisZ))
            continue;
        // For example, from 1 the increments -0.9 and -0.6 give 0.1 and -0.5, the levels that the
        // absolute trace names directly.
        z = absolute ? line.GetEnd().GetValue(FEnum::AxisZ) : z + line.GetEnd().GetValue(FEnum::AxisZ);
        // Heights are compared as text, so added-up increments need to agree only in the digits
        // that are printed.
        path.push_back((line.GetMoveMode() == FSysEnum::MoveFeed ? "feed " : "rapid ") +
                       CommandTrace::Number(z));
    }
    return path;
}

TEST(DrillExpansion, RelativeAndAbsolutePositioningCutTheSamePath)
{
    // The fixed seed repeats the same random stream on each run, so a failing round can be
    // reproduced from its number.
    std::mt19937 random(20261231);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 200; ++round)
    {
        double initialZ = 0.5 + 1.5 * unit(random);
        // R lies between 0 and the initial level, so the tool does not begin below R here; the
        // level table covers that case.
        double retract = initialZ * unit(random);
        // The bottom stays at least 0.01 below R, so there is a hole to drill in each round.
        double bottom = retract - 0.01 - 2.0 * unit(random);
        // At least 0.05, which rules out the zero peck error and keeps the deepest hole, about
        // 2.01, to some forty pecks.
        double peck = 0.05 + unit(random);
        // Runs through the 16 combinations of the four flags, while the next line changes the
        // return level every 16 rounds. The 200 rounds therefore meet each pairing of flags and
        // return level at least six times.
        int kind = round % 16;
        bool returnToInitial = (round / 16) % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round));

        auto absoluteRun = RunAt(true, returnToInitial, initialZ);
        auto absoluteSet = FCannedCycles(TestSettings())
                               .GetCommands(MakeDrill(kind, retract, bottom, peck, 2), *absoluteRun);
        // The same hole as increments: R is measured from the initial level and the bottom from R.
        // The peck is a size and stays the same in both modes.
        auto relativeRun = RunAt(false, returnToInitial, initialZ);
        auto relativeSet =
            FCannedCycles(TestSettings())
                .GetCommands(MakeDrill(kind, retract - initialZ, bottom - retract, peck, 2), *relativeRun);
        std::vector<std::string> path = ZPath(*absoluteSet, true, initialZ);
        EXPECT_EQ(ZPath(*relativeSet, false, initialZ), path);
        // Never below the bottom, and the last move ends at the return level.
        for (const std::string& step : path)
        {
            // Other commands appear as a bare ID, which would otherwise be read as a height in the
            // check below.
            bool move = step.rfind("feed ", 0) == 0 || step.rfind("rapid ", 0) == 0;
            EXPECT_TRUE(!move || std::stod(step.substr(step.find(' ') + 1)) >= bottom - 1e-6) << step;
        }
        double end = returnToInitial ? initialZ : retract;
        // Reading the last entry as a height works because the cycle closes with a withdrawal, so
        // a move with a Z comes last.
        EXPECT_NEAR(std::stod(path.back().substr(path.back().find(' ') + 1)), end, 1e-6);
    }
}

// A cycle line without a feedrate of its own drills at the feedrate in force.
TEST(DrillExpansion, NoFeedrateCommandWithoutADrillFeedrate)
{
    auto run = RunAt(true, false);
    // Built by hand because MakeDrill gives a feedrate. X and Y are also left out, so the expected
    // trace has neither a sideways move nor a feed command.
    FCmdDrill drill;
    FPosSparse extent;
    extent.SetValue(FEnum::AxisZ, -0.5);
    drill.SetExtent(extent);
    drill.SetRetractLevel(0.1);
    drill.SetAsOriginal();
    auto set = FCannedCycles(TestSettings()).GetCommands(drill, *run);
    EXPECT_EQ(CommandTrace::Commands(*set),
              "move mode 0\nrapid Z0.1\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n");
}

TEST(CannedCycles, AnyOtherCommandExpandsToNothing)
{
    auto run = RunAt(true, true);
    // A cycle command that is not a kind to be expanded gives an empty set and not an error.
    FCmdCannedCycle other(FCommand::ID_DWELL);
    EXPECT_TRUE(FCannedCycles(TestSettings()).GetCommands(other, *run)->IsEmpty());
}

// Later cycle lines restate only what changes.
class DrillModalTest : public ::testing::Test
{
protected:
    // Each call also updates the active cycle in the shared run, so the order of calls is part of
    // a test. Some tests drop the text and call it only for that effect.
    std::string Expand(const FCmdDrill& drill)
    {
        return CommandTrace::Commands(*m_cycles.GetCommands(drill, *m_pRun));
    }
    // Gives null both when no cycle is active and when the active one is not a drill, hence the
    // ASSERT_NE before each use.
    const FCmdDrill* Active() const
    {
        return dynamic_cast<const FCmdDrill*>(m_pRun->m_settings.GetCannedCycle());
    }

    // Expansion does not move the run's position, so the second line of a test also starts from
    // Z1, not from where the first hole ended.
    std::unique_ptr<FCycle> m_pRun = RunAt(true, false);
    FCannedCycles m_cycles{TestSettings()};
};

// Makes a later line that is not marked as original and gives no R, feedrate or peck depth,
// leaving these to the active cycle. Only the Peck bit of kind is used; it has to match the active
// cycle for its values to be taken over.
FCmdDrill Following(int kind, std::initializer_list<std::pair<int, double>> axes)
{
    FCmdDrill drill;
    FPosSparse extent;
    for (auto [axis, value] : axes)
        extent.SetValue(axis, value);
    drill.SetExtent(extent);
    drill.SetPeck((kind & Peck) != 0);
    return drill;
}

TEST_F(DrillModalTest, ANewHoleUsesTheActiveDepthRetractAndPeck)
{
    Expand(MakeDrill(Peck, 0.1, -0.5, 0.25));
    EXPECT_EQ(Expand(Following(Peck, {{FEnum::AxisX, 3.0}, {FEnum::AxisY, 4.0}})),
              "move mode 0\nrapid X3 Y4\nrapid Z0.1\nfeed 5\n"
              "move mode 1\nline Z-0.15\nmove mode 0\nrapid Z0.1\n"
              "move mode 0\nrapid Z-0.14\nmove mode 1\nline Z-0.4\nmove mode 0\nrapid Z0.1\n"
              "move mode 0\nrapid Z-0.39\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n");
}

TEST_F(DrillModalTest, ANewDepthAloneDrillsWhereTheToolStands)
{
    Expand(MakeDrill(Peck, 0.1, -0.5, 0.25));
    // The second peck would reach -0.4 and is cut to the new bottom at -0.3. X and Y are still
    // held by the active cycle but cause no move, since this line does not name them.
    EXPECT_EQ(Expand(Following(Peck, {{FEnum::AxisZ, -0.3}})),
              "move mode 0\nrapid Z0.1\nfeed 5\n"
              "move mode 1\nline Z-0.15\nmove mode 0\nrapid Z0.1\n"
              "move mode 0\nrapid Z-0.14\nmove mode 1\nline Z-0.3\nmove mode 0\nrapid Z0.1\n");
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetExtent().GetValue(FEnum::AxisZ), -0.3);
    // The new line is merged into the active cycle axis by axis: Z is replaced and the earlier X
    // stays.
    EXPECT_EQ(Active()->GetExtent().GetValue(FEnum::AxisX), 1.0);
}

// The repeat count belongs to its own line: the next hole is drilled once.
TEST_F(DrillModalTest, ARepeatCountIsNotKeptForTheNextLine)
{
    Expand(MakeDrill(Plain, 0.1, -0.5, 0.0, 3));
    EXPECT_EQ(
        Expand(Following(Plain, {{FEnum::AxisX, 3.0}, {FEnum::AxisY, 4.0}})),
        "move mode 0\nrapid X3 Y4\nrapid Z0.1\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n");
}

TEST_F(DrillModalTest, AnotherKindOfCycleReplacesTheActiveOne)
{
    Expand(MakeDrill(Peck, 0.1, -0.5, 0.25));
    Expand(Following(Plain, {{FEnum::AxisZ, -0.2}}));
    ASSERT_NE(Active(), nullptr);
    EXPECT_FALSE(Active()->IsPeck());
    // The new line gave no R. Finding none shows that the old cycle was dropped and not merged,
    // because a merge would have kept 0.1.
    EXPECT_FALSE(Active()->RetractLevelSpecified());
}

TEST_F(DrillModalTest, AnOriginalLineRestartsTheActiveCycle)
{
    Expand(MakeDrill(Peck, 0.1, -0.5, 0.25, 3));
    // Same kind as the active cycle, so only its mark as an original line can make it a restart
    // and not a merge.
    FCmdDrill fresh = MakeDrill(Peck, 0.2, -0.4, 0.5);
    Expand(fresh);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->GetRetractLevel(), 0.2);
    EXPECT_EQ(Active()->GetExecuteCount(), 1);
}

// Levels remember the positioning mode they were given in: a depth given in
// absolute positioning is turned into an increment when the hole is drilled
// in relative positioning.
TEST_F(DrillModalTest, LevelsKeepTheModeTheyWereGivenIn)
{
    Expand(MakeDrill(Plain, 0.1, -0.5, 0.0));
    m_pRun->m_settings.m_bAbsolute = false;
    // The stored R of 0.1 becomes 0.1 - 1 = -0.9 from the tool, and the stored bottom becomes -0.5
    // - 0.1 = -0.6 from R.
    EXPECT_EQ(
        Expand(Following(Plain, {{FEnum::AxisX, 1.0}})),
        "move mode 0\nrapid X1\nrapid Z-0.9\nfeed 5\nmove mode 1\nline Z-0.6\nmove mode 0\nrapid Z0.6\n");
    ASSERT_NE(Active(), nullptr);
    // The conversion serves one expansion only. The stored levels keep their absolute marks, so a
    // later line can be worked out in either mode.
    EXPECT_TRUE(Active()->ExtentIsAbsolute());
    EXPECT_TRUE(Active()->RetractLevelIsAbsolute());
}

// A relative depth is measured from the retract level.
TEST_F(DrillModalTest, ARelativeDepthInAbsolutePositioningStartsAtTheRetractLevel)
{
    m_pRun->m_settings.m_bAbsolute = false;
    Expand(MakeDrill(Plain, -0.9, -0.6, 0.0));
    m_pRun->m_settings.m_bAbsolute = true;
    // The other way round: R is 1 - 0.9 = 0.1 and the bottom 0.1 - 0.6 = -0.5. Measured from the
    // tool, the depth would wrongly end at 0.4.
    EXPECT_EQ(
        Expand(Following(Plain, {{FEnum::AxisX, 1.0}})),
        "move mode 0\nrapid X1\nrapid Z0.1\nfeed 5\nmove mode 1\nline Z-0.5\nmove mode 0\nrapid Z0.1\n");
}

struct PeckErrorCase
{
    const char* szName;
    int iKind;
    // True sets the depth to an explicit zero, false leaves it unset; both must give the same
    // error.
    bool bGivePeck;
};

const PeckErrorCase PECK_ERROR_CASES[] = {
    {"zero peck depth", Peck, true},
    {"no peck depth", Peck, false},
    {"zero high speed peck depth", HighSpeed, true},
};

class PeckErrorTest : public ::testing::TestWithParam<PeckErrorCase>
{
};

// The cycle would never reach the bottom: refused with the line it came
// from, and the active cycle stays as it was.
TEST_P(PeckErrorTest, IsRefusedWithItsLine)
{
    const PeckErrorCase& c = GetParam();
    auto run = RunAt(true, true);
    FCmdDrill drill = MakeDrill(c.iKind, 0.1, -0.5, 0.0);
    if (c.bGivePeck)
        drill.SetPeckDepth(0.0);
    drill.SetMacroLineNumber(4);
    try
    {
        FCannedCycles(TestSettings()).GetCommands(drill, *run);
        FAIL() << "no error";
    }
    catch (const FMsgErrorProgram& error)
    {
        EXPECT_EQ(error.GetProgramErrorID(), FMessageId::ERR_ZERO_PECK);
        EXPECT_EQ(error.GetLineNumber(), 12u);
        EXPECT_EQ(error.GetLineNumberMacro(), 4);
        EXPECT_EQ(error.GetSeverity(), FMsgErrorProgram::Error);
    }
    // No cycle was active before, so null here shows that the line was refused before it was
    // stored as the active one.
    EXPECT_EQ(run->m_settings.GetCannedCycle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pecks, PeckErrorTest, ::testing::ValuesIn(PECK_ERROR_CASES), CaseName());

// The moves of one cycle line are counted by walking the same steps that
// make them: a line of exactly the limit is made, one more move is refused
// before any is made, and the active cycle stays as it was.
struct DrillLimitCase
{
    const char* szName;
    bool bAbsolute;
    bool bReturnToInitial;
    int iKind;
    double dPeck;
    int iCount;
};

// The plain single row makes four moves: to X1 Y2, down to R, to the bottom and back to R. A limit
// of 4 must allow it and a limit of 3 must refuse it. The other rows add pecks, dwells and
// repeats, whose moves the count has to follow as well.
const DrillLimitCase DRILL_LIMIT_CASES[] = {
    {"plain once", true, false, Plain, 0, 1},
    {"plain three times to the retract level", false, false, Plain, 0, 3},
    {"plain three times to the initial level", true, true, Plain, 0, 3},
    {"peck absolute", true, false, Peck, 0.25, 1},
    {"peck relative twice with dwell", false, true, Peck | Dwell, 0.1, 2},
    {"high speed with feed retraction four times", true, true, HighSpeed | FeedRetract, 0.05, 4},
    {"six hundred pecks", true, false, Peck, 0.001, 1},
};

class DrillLimitTest : public ::testing::TestWithParam<DrillLimitCase>
{
protected:
    FCmdDrill Drill() const
    {
        const DrillLimitCase& c = GetParam();
        FCmdDrill drill = c.bAbsolute ? MakeDrill(c.iKind, 0.1, -0.5, c.dPeck, c.iCount)
                                      : MakeDrill(c.iKind, -0.9, -0.6, c.dPeck, c.iCount);
        drill.SetMacroLineNumber(4);
        return drill;
    }
    // A new run for each expansion, because expanding a line stores it as the active cycle and
    // would affect the next one.
    std::unique_ptr<FCycle> Run() const { return RunAt(GetParam().bAbsolute, GetParam().bReturnToInitial); }
    // Differs from the plain test settings in the limit alone, so the count measured without it
    // stays valid.
    static FCannedCycles Limited(int movesMax)
    {
        FCannedCycleSettings settings = TestSettings();
        settings.m_iMovesMax = movesMax;
        return FCannedCycles(settings);
    }
};

TEST_P(DrillLimitTest, ALineOfTheLimitIsMadeAndOneMoreMoveIsRefused)
{
    // The number of moves is measured under the default limit and not written in the table, so a
    // row needs no hand-made count.
    const int moves = CycleLineCount(*FCannedCycles(TestSettings()).GetCommands(Drill(), *Run()));
    EXPECT_EQ(CycleLineCount(*Limited(moves + 1).GetCommands(Drill(), *Run())), moves) << "just under";
    EXPECT_EQ(CycleLineCount(*Limited(moves).GetCommands(Drill(), *Run())), moves) << "at the limit";
    // Held in a variable, unlike the runs above, so that its active cycle can be looked at after
    // the refusal.
    auto run = Run();
    EXPECT_EQ(Refusal([&] { Limited(moves - 1).GetCommands(Drill(), *run); }),
              "ERR_PROGRAM/2 line 12.4: the line would expand into more than " + std::to_string(moves - 1) +
                  " moves");
    EXPECT_EQ(run->m_settings.GetCannedCycle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cycles, DrillLimitTest, ::testing::ValuesIn(DRILL_LIMIT_CASES), CaseName());

// Hostile numbers would once have expanded without end (or into billions of
// moves); each is refused at the machine's own limit. The tool stands at Z1.
struct HostileDrillCase
{
    const char* szName;
    bool bAbsolute;
    int iKind;
    double dRetract;
    double dBottom;
    double dPeck;
    int iCount;
};

const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
const double INFINITE = std::numeric_limits<double>::infinity();

// Pecks of 3e-7 need 0.6 / 3e-7 = 2,000,000 steps. Pecks of 0.0006 need about 1000 per hole, which
// is harmless once but not a thousand times over, so repeats must count towards the limit.
// Comparisons of order with NaN are false, so a loop that waits to reach the bottom might never
// stop, and an infinite depth is not reached by any number of finite pecks.
const HostileDrillCase HOSTILE_DRILL_CASES[] = {
    {"two million pecks", true, Peck, 0.1, -0.5, 3e-7, 1},
    {"a peck depth that is not a number", true, Peck, 0.1, -0.5, NOT_A_NUMBER, 1},
    {"a relative peck depth that is not a number", false, Peck, -0.9, -0.6, NOT_A_NUMBER, 1},
    {"a bottom that is not a number", true, HighSpeed, 0.1, NOT_A_NUMBER, 0.25, 1},
    {"an endless hole", true, Peck, 0.1, -INFINITE, 0.25, 1},
    {"a relative endless hole", false, Peck, -0.9, -INFINITE, 0.25, 1},
    {"the largest repeat count", true, Plain, 0.1, -0.5, 0, std::numeric_limits<int>::max()},
    {"a thousand repetitions of a thousand pecks", true, Peck, 0.1, -0.5, 0.0006, 1000},
};

class HostileDrillTest : public ::testing::TestWithParam<HostileDrillCase>
{
};

TEST_P(HostileDrillTest, IsRefusedBeforeAnyMoveIsMade)
{
    const HostileDrillCase& c = GetParam();
    // The statement runs in a child process, so an expansion that ran out of memory would end the
    // child and not the whole test program. The test passes only if the child exits with 0 and its
    // error output matches the message, whose limit is the default one.
    EXPECT_EXIT(RefuseWithCappedMemory(
                    [&]
                    {
                        auto run = RunAt(c.bAbsolute, false);
                        FCmdDrill drill = MakeDrill(c.iKind, c.dRetract, c.dBottom, c.dPeck, c.iCount);
                        drill.SetMacroLineNumber(4);
                        FCannedCycles(TestSettings()).GetCommands(drill, *run);
                    }),
                ::testing::ExitedWithCode(0),
                "ERR_PROGRAM/2 line 12.4: the line would expand into more than 1000000 moves");
}

INSTANTIATE_TEST_SUITE_P(Numbers, HostileDrillTest, ::testing::ValuesIn(HOSTILE_DRILL_CASES), CaseName());

// The local offset and the scaling move a cycle only in absolute positioning.
FModeSettings ModalWith(bool absolute)
{
    // Offsets and scales differ from axis to axis, so using the wrong axis changes a result.
    FModeSettings modal;
    modal.m_bAbsolute = absolute;
    modal.m_offLocal = FOffset(10.0, 20.0, 30.0, 0.0);
    modal.m_adScale = {2.0, 3.0, 0.5, 1.0};
    modal.m_posScaleCenter = FPosition(1.0, 1.0, 0.0, 0.0);
    return modal;
}

TEST(CannedCycleTransforms, LocalOffsetMovesAnAbsoluteDrill)
{
    FCmdDrill drill = MakeDrill(Plain, 0.1, -0.5, 0.0);
    FCannedCycles::ApplyLocalOffset(drill, ModalWith(true));
    // Each axis gains its own offset: 1 + 10, 2 + 20 and -0.5 + 30. R is a height too and moves
    // with Z, from 0.1 to 30.1.
    EXPECT_EQ(CommandTrace::Axes(drill.GetExtent()), " X11 Y22 Z29.5");
    EXPECT_DOUBLE_EQ(drill.GetRetractLevel(), 30.1);

    FCmdDrill relative = MakeDrill(Plain, 0.1, -0.5, 0.0);
    FCannedCycles::ApplyLocalOffset(relative, ModalWith(false));
    // Increments keep their size wherever the origin lies, so in relative mode neither the extent
    // nor R may change.
    EXPECT_EQ(CommandTrace::Axes(relative.GetExtent()), " X1 Y2 Z-0.5");
    EXPECT_DOUBLE_EQ(relative.GetRetractLevel(), 0.1);
}

TEST(CannedCycleTransforms, LocalOffsetMovesAThreadEndAndDiameter)
{
    FCmdThread thread;
    thread.SetZ(-1.0);
    thread.SetFinalDiameter(1.0);
    FCannedCycles::ApplyLocalOffset(thread, ModalWith(true));
    EXPECT_DOUBLE_EQ(thread.GetZ(), 29.0);
    // The diameter takes the Y offset, 1 + 20, while Z takes its own, -1 + 30.
    EXPECT_DOUBLE_EQ(thread.GetFinalDiameter(), 21.0);
}

TEST(CannedCycleTransforms, ScalingAboutTheCentre)
{
    FCmdDrill drill = MakeDrill(Plain, 0.1, -0.5, 0.0);
    FCannedCycles::Scale(drill, ModalWith(true));
    // Each axis is scaled by its distance from the centre: X is at the centre and stays 1, Y
    // becomes 1 + (2 - 1) * 3 = 4, and Z becomes -0.5 * 0.5 = -0.25. R follows the Z scale, from
    // 0.1 to 0.05.
    EXPECT_EQ(CommandTrace::Axes(drill.GetExtent()), " X1 Y4 Z-0.25");
    EXPECT_DOUBLE_EQ(drill.GetRetractLevel(), 0.05);

    FCmdDrill relative = MakeDrill(Plain, 0.1, -0.5, 0.0);
    FCannedCycles::Scale(relative, ModalWith(false));
    EXPECT_EQ(CommandTrace::Axes(relative.GetExtent()), " X1 Y2 Z-0.5");

    FCmdThread thread;
    thread.SetZ(-1.0);
    thread.SetFinalDiameter(1.0);
    // Scaling leaves a thread as it is even in absolute mode, although the local offset does move
    // one. Exact comparison fits, since nothing may be computed on these values.
    FCannedCycles::Scale(thread, ModalWith(true));
    EXPECT_EQ(thread.GetZ(), -1.0);
    EXPECT_EQ(thread.GetFinalDiameter(), 1.0);
}
} // namespace
