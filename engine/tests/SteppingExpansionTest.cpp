/*
 * Steps drilling cycles, a thread and half-turn helices through the generator and compares the
 * text trace of the command sets that come out. A test queues commands under their line numbers,
 * then runs up to the end line; what a cycle or an arc expands to stays under the line it was
 * programmed on. The same path programmed in absolute and in relative positioning must give the
 * same trace once the position-mode command is cut out. Program errors are read from the log.
 */
#include "GeneratorTestSupport.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdDrill.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/generator/Helix.h"
#include "tarvex_test/CaseName.h"

#include <numbers>
#include <ostream>

namespace
{
// The numbers are in the positioning mode of the program: in a relative one the retract level
// counts from the initial level and the bottom from the retract level. Axes not named in the
// extent stay unset in the sparse end point.
FCmdDrill* Drill(std::initializer_list<std::pair<int, double>> extent, double retract)
{
    auto* drill = new FCmdDrill;
    FPosSparse end;
    for (auto [axis, value] : extent)
        end.SetValue(axis, value);
    drill->SetExtent(end);
    drill->SetRetractLevel(retract);
    drill->SetFeedrate(5.0);
    drill->SetAsOriginal();
    return drill;
}

// The trace without the position-mode command, which only the relative
// program has.
std::string WithoutPositionMode(std::string trace)
{
    // A mode followed by another command ends in a semicolon, one at the end of its set in a line
    // break, so both endings are cut. Each search starts at the front again, since erasing shifts
    // the text.
    for (const char* mode : {"absolute; ", "relative; ", "absolute\n", "relative\n"})
        for (auto at = trace.find(mode); at != std::string::npos; at = trace.find(mode))
            trace.erase(at, std::string(mode).size());
    return trace;
}
} // namespace

// The same hole programmed in absolute and in relative positioning, with each
// return level: the expansion is stepped like program lines, so both
// programs cut the same absolute path.
struct DrillCase
{
    const char* name;
    bool absolute;
    bool returnToInitial;
    // The retract from the bottom: to Z1, the initial level, or to Z0.1, the retract level.
    const char* expectedLastMove;
};

class DrillSteppingTest : public GeneratorFixture, public ::testing::WithParamInterface<DrillCase>
{
};

TEST_P(DrillSteppingTest, CutsTheHoleWorkedByHand)
{
    const DrillCase& row = GetParam();
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), LineTo({{2, 1.0}})});
    Queue(2, {new FCmdPositionMode(row.absolute), new FCmdReturnPosition(row.returnToInitial)});
    // Zi = 1, R = 0.1, bottom -0.5; relative: R' = -0.9 from Zi, B = -0.6 from R.
    Queue(3, {row.absolute ? Drill({{0, 1.0}, {1, 2.0}, {2, -0.5}}, 0.1)
                           : Drill({{0, 1.0}, {1, 2.0}, {2, -0.6}}, -0.9)});
    std::string expected =
        std::string("[1-1] move mode 0; rapid X0 Y0 Z0 A0 -> Z1\n") + "[2-2] " +
        (row.returnToInitial ? "return initial" : "return R") + "\n" +
        "[3-3] move mode 0; rapid X0 Y0 Z1 A0 -> X1 Y2; rapid X1 Y2 Z1 A0 -> Z0.1; feed 5; "
        "move mode 1; line X1 Y2 Z0.1 A0 -> Z-0.5 F5; move mode 0; " +
        row.expectedLastMove + "\n[4-4] end\n";
    EXPECT_EQ(expected, WithoutPositionMode(Run(4)));
    EXPECT_TRUE(m_log.Text().empty()) << m_log.Joined(0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DrillSteppingTest,
    ::testing::Values(DrillCase{"AbsoluteToInitial", true, true, "rapid X1 Y2 Z-0.5 A0 -> Z1"},
                      DrillCase{"AbsoluteToRetract", true, false, "rapid X1 Y2 Z-0.5 A0 -> Z0.1"},
                      DrillCase{"RelativeToInitial", false, true, "rapid X1 Y2 Z-0.5 A0 -> Z1"},
                      DrillCase{"RelativeToRetract", false, false, "rapid X1 Y2 Z-0.5 A0 -> Z0.1"}),
    CaseName());

using ExpansionSteppingTest = GeneratorFixture;

TEST_F(ExpansionSteppingTest, TheLocalOffsetMovesTheHoleOnce)
{
    auto* local = new FCmdLocalCoord;
    FOffset offset;
    // The offset takes the programmed X1 to X11; added to the cycle and again to its expanded
    // lines, it would give X21.
    offset.SetValue(0, 10.0);
    local->SetOffset(offset);
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), LineTo({{2, 1.0}}), local});
    Queue(2, {Drill({{0, 1.0}, {1, 2.0}, {2, -0.5}}, 0.1)});
    std::string trace = Run(3);
    EXPECT_NE(std::string::npos, trace.find("[2-2] move mode 0; rapid X0 Y0 Z1 A0 -> X11 Y2; ")) << trace;
}

TEST_F(ExpansionSteppingTest, ACycleErrorNamesTheCycleLineAndEndsTheLoad)
{
    auto* drill = Drill({{2, -0.5}}, 0.1);
    drill->SetPeck(true);
    drill->SetPeckDepth(0.0);
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), new FCmdFeedrate(5.0)});
    Queue(6, {drill});
    Queue(7, {LineTo({{0, 1.0}})});
    std::string trace = Run(8);
    EXPECT_EQ(std::string::npos, trace.find("[7-7]")) << trace;
    EXPECT_EQ("ERR_ZERO_PECK/1 line 6", m_log.Joined(1));
}

TEST_F(ExpansionSteppingTest, AThreadInRelativePositioningIsRefused)
{
    // Left without any thread data: relative positioning is enough for the refusal.
    auto* thread = new FCmdThread;
    Queue(1, {new FCmdPositionMode(false)});
    Queue(2, {thread});
    Run(3);
    EXPECT_NE(std::string::npos, m_log.Joined(1).find("ERR_THREAD_RELATIVE/1 line 2")) << m_log.Joined(1);
}

// Half a turn about the origin from X1 Y0 Z0 down to X-1 Y0 Z-0.5.
class HelixSteppingTest : public GeneratorFixture, public ::testing::WithParamInterface<bool>
{
protected:
    std::string RunHelix(bool absolute)
    {
        auto* arc = new FCmdArc;
        arc->SetRotation(FEnum::RotationCounterClockwise);
        // The centre counts from the start in both modes, X1 - 1 = X0, while the end follows the
        // mode: absolute X-1, or X-2 relative to X1. Z-0.5 is the same either way because the arc
        // starts at Z0.
        arc->SetCtr(0, -1.0);
        arc->SetCtr(1, 0.0);
        if (absolute)
        {
            arc->SetEnd(0, -1.0);
            arc->SetEnd(1, 0.0);
            arc->SetEnd(2, -0.5);
        }
        else
        {
            arc->SetEnd(0, -2.0);
            arc->SetEnd(1, 0.0);
            arc->SetEnd(2, -0.5);
        }
        Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), LineTo({{0, 1.0}}), new FCmdFeedrate(4.0)});
        Queue(2, {new FCmdPositionMode(absolute), new FCmdMoveMode(FSysEnum::MotionModeFeed)});
        Queue(3, {arc});
        Queue(4, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
        // Moves nothing, but its trace shows where the generator holds the tool to be after the
        // arc.
        Queue(5, {LineTo({{3, 0.0}})});
        return WithoutPositionMode(Run(6));
    }
};

TEST_F(HelixSteppingTest, BecomesChordsEndingAtTheArcsEnd)
{
    FSys::CfgInterpreter().m_dHelixChordError = 0.001;
    std::string trace = RunHelix(true);
    // Radius 1, half a turn and the chord error set above: the test checks that the expansion
    // keeps to this count, not the count itself.
    int chords = FHelix::ChordCount(1.0, std::numbers::pi, 0.001);
    auto set = trace.find("[3-3] move mode 1; line X1 Y0 Z0 A0 -> ");
    ASSERT_NE(std::string::npos, set) << trace;
    std::string helix = trace.substr(set, trace.find('\n', set) - set);
    int feeds = 0;
    for (auto at = helix.find("line "); at != std::string::npos; at = helix.find("line ", at + 1))
        ++feeds;
    EXPECT_EQ(chords, feeds);
    EXPECT_NE(std::string::npos, helix.find("-> X-1 Y0 Z-0.5 F4; move mode 1")) << helix;
    // The run state followed the chords to the arc's end.
    EXPECT_NE(std::string::npos, trace.find("[5-5] rapid X-1 Y0 Z-0.5 A0 -> A0\n")) << trace;
    EXPECT_TRUE(m_log.Text().empty()) << m_log.Joined(0);
}

// No chord of this radius keeps so fine an error: the count is infinite, and
// the helix is a program error at its line that ends the load.
TEST_F(HelixSteppingTest, AHelixOfTooManyChordsIsAProgramErrorAtItsLine)
{
    // Against a radius of 1 this error is lost in a double: 1 - 1e-20 is again 1.
    FSys::CfgInterpreter().m_dHelixChordError = 1e-20;
    std::string trace = RunHelix(true);
    EXPECT_EQ(std::string::npos, trace.find("[3-3]")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("[5-5]")) << trace;
    EXPECT_EQ("ERR_PROGRAM/2 line 3", m_log.Joined(1));
}

TEST_F(HelixSteppingTest, RelativePositioningCutsTheSameChords)
{
    std::string absolute = RunHelix(true);
    // Restarts the fixture by hand, so the second run does not begin where the first one ended.
    TearDown();
    SetUp();
    EXPECT_EQ(absolute, RunHelix(false));
}
