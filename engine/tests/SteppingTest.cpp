/*
 * Checks how the generator steps queued program lines into command sets for the geometry thread:
 * which lines share a set, which position, feedrate and offset each move gets, and which errors
 * reach the log. Most tests queue commands by line number, run to the end line and compare the
 * text trace. The pause and cancel tests call the generator directly instead, since there the sets
 * pass between the test's thread and the generator's own. Configuration and fake interpreter
 * behaviour must be in place before the load reaches the lines that depend on them.
 */
#include "GeneratorTestSupport.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex_test/CaseName.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <thread>

namespace
{
// One factor for X, Y and Z about a centre given in X and Y. A programmed end p goes to c + factor
// * (p - c).
FCmdScale* ScaleBy(double factor, double cx, double cy)
{
    FPosSparse centre;
    centre.SetValue(0, cx);
    centre.SetValue(1, cy);
    return new FCmdScale({factor, factor, factor}, centre);
}
} // namespace

using SteppingTest = GeneratorFixture;

TEST_F(SteppingTest, ScalingAboutACentreMovesLaterAbsoluteEnds)
{
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), ScaleBy(2.0, 1.0, 1.0)});
    Queue(2, {LineTo({{0, 2.0}, {1, 2.0}})});
    // With factor 2 about X1 Y1 the end X2 becomes 1 + 2 * (2 - 1) = 3. The start stays at X0 Y0,
    // because the scale itself moves nothing.
    EXPECT_EQ("[1-1] move mode 0; scale 2 2 2 about X1 Y1\n[2-2] rapid X0 Y0 Z0 A0 -> X3 Y3\n[3-3] end\n",
              Run(3));
}

TEST_F(SteppingTest, OneLineSetsGangUntilSomethingElseComes)
{
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeFeed), new FCmdFeedrate(10.0)});
    Queue(2, {LineTo({{0, 1.0}})});
    Queue(3, {LineTo({{0, 2.0}})});
    Queue(4, {new FCmdFeedrate(20.0)});
    Queue(5, {LineTo({{0, 3.0}})});
    EXPECT_EQ("[1-1] move mode 1; feed 10\n"
              "[2-3] line X0 Y0 Z0 A0 -> X1 F10; line X1 Y0 Z0 A0 -> X2 F10\n"
              "[4-4] feed 20\n"
              "[5-5] line X2 Y0 Z0 A0 -> X3 F20\n"
              "[6-6] end\n",
              Run(6));
    EXPECT_TRUE(m_log.Text().empty());
}

TEST_F(SteppingTest, APendingSetIsSentOnceItPassesOneHundredCommands)
{
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
    for (int line = 2; line <= 103; ++line)
        Queue(line, {LineTo({{0, static_cast<double>(line)}})});
    Queue(104, {new FCmdProgramComplete});
    m_pGenerator->Process(FMsgLoadProgram("part.nc"));
    std::vector<std::string> ranges;
    // The pass has run to its end on this thread, so an empty queue here means that no more sets
    // will come.
    while (std::unique_ptr<FCommandSet> set{m_geometry.TakeCommandSet()})
        ranges.push_back(std::to_string(set->GetBeginLineNumber()) + "-" +
                         std::to_string(set->GetLastLineNumber()) + ":" + std::to_string(set->GetCount()));
    EXPECT_EQ((std::vector<std::string>{"1-1:1", "2-102:101", "103-103:1", "104-104:1"}), ranges);
}

TEST_F(SteppingTest, RadiusArcWithEqualEndsBecomesAFeedLine)
{
    auto* arc = new FCmdArc;
    // The end equals the start, and through a single point a radius fixes no centre. The arc
    // therefore goes out as a feed line to the same point, with the move mode set to feed before
    // it and back to rapid after it.
    arc->SetRadius(1.0);
    FPosSparse end;
    end.SetValue(0, 0.0);
    end.SetValue(1, 0.0);
    arc->SetEnd(end);
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), new FCmdFeedrate(5.0)});
    Queue(2, {arc});
    EXPECT_EQ("[1-1] move mode 0; feed 5\n[2-2] move mode 1; line X0 Y0 Z0 A0 -> X0 Y0 Z0 A0 F5; move mode "
              "0\n[3-3] end\n",
              Run(3));
}

TEST_F(SteppingTest, RotaryLineTakesTheUnconvertedRotaryFeedrate)
{
    FSys::CfgAxis(FEnum::AxisA).m_iActuator = FSysEnum::ActuatorRotary;
    FSys::CfgMain().m_bUseRotaryFeedrate = true;
    // 25.4 mm/min is 1 inch/min for linear moves. The turn of A alone keeps the 25.4, since
    // degrees have no millimetres to convert, and the X move after it is back at 1.
    auto* feedrate = new FCmdFeedrate(25.4);
    feedrate->SetUnits(FEnum::UnitsMillimetres);
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeFeed), feedrate});
    Queue(2, {LineTo({{3, 90.0}})});
    // Keeps the two motion lines from sharing a set, so each one's feedrate stands in a set of its
    // own.
    Queue(3, {new FCmdSpindleSpeed(100.0)});
    Queue(4, {LineTo({{0, 1.0}})});
    EXPECT_EQ("[1-1] move mode 1; feed 1\n"
              "[2-2] line X0 Y0 Z0 A0 -> A90 F25.4 rotary\n"
              "[3-3] speed 100\n"
              "[4-4] line X0 Y0 Z0 A90 -> X1 F1\n"
              "[5-5] end\n",
              Run(5));
}

TEST_F(SteppingTest, ATurnWithALinearAxisTakesTheConvertedLinearFeedrate)
{
    FSys::CfgAxis(FEnum::AxisA).m_iActuator = FSysEnum::ActuatorRotary;
    FSys::CfgMain().m_bUseRotaryFeedrate = true;
    auto* feedrate = new FCmdFeedrate(25.4);
    feedrate->SetUnits(FEnum::UnitsMillimetres);
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeFeed), feedrate});
    Queue(2, {LineTo({{0, 1.0}, {3, 90.0}})});
    Queue(3, {new FCmdSpindleSpeed(100.0)});
    // A is already at 90, so Z alone moves here; the line still takes the linear feedrate.
    Queue(4, {LineTo({{2, -1.0}, {3, 90.0}})});
    EXPECT_EQ("[1-1] move mode 1; feed 1\n"
              "[2-2] line X0 Y0 Z0 A0 -> X1 A90 F1\n"
              "[3-3] speed 100\n"
              "[4-4] line X1 Y0 Z0 A90 -> Z-1 A90 F1\n"
              "[5-5] end\n",
              Run(5));
}

TEST_F(SteppingTest, MotionBeforeAnyMoveModeIsReportedAndStillSent)
{
    Queue(1, {LineTo({{0, 1.0}})});
    EXPECT_EQ("[1-1] rapid X0 Y0 Z0 A0 -> X1\n[2-2] end\n", Run(2));
    // The error does not end the load: the line goes out as a rapid, and the log holds this single
    // entry.
    EXPECT_EQ((std::vector<std::string>{"ERR_NO_MOTION_MODE/1 line 1"}), m_log.Text());
}

TEST_F(SteppingTest, PushWithoutPopIsReportedAtTheEnd)
{
    Queue(1, {new FCmdModeSettings(true)});
    Run(2);
    EXPECT_EQ((std::vector<std::string>{"ERR_SETTINGS_NOT_RESTORED/0 line 0"}), m_log.Text());
}

TEST_F(SteppingTest, PopRestoresTheSavedSettings)
{
    Queue(1,
          {new FCmdMoveMode(FSysEnum::MotionModeFeed), new FCmdFeedrate(10.0), new FCmdModeSettings(true)});
    Queue(2, {new FCmdFeedrate(50.0), new FCmdModeSettings(false)});
    Queue(3, {LineTo({{0, 1.0}})});
    std::string trace = Run(4);
    EXPECT_NE(std::string::npos, trace.find("[3-3] line X0 Y0 Z0 A0 -> X1 F10\n")) << trace;
    EXPECT_TRUE(m_log.Text().empty());
}

// A program whose error ends the load: the error (id/severity line) that reaches the UI.
struct ErrorCase
{
    const char* name;
    std::function<void(GeneratorFixture&)> program;
    // Configuration the row needs before its lines are stepped; null when the defaults will do.
    std::function<void()> setup;
    // Log entries joined by a comma and a blank. The number of commas also tells the test how many
    // entries to compare.
    const char* expected;
};

class SteppingErrorTest : public GeneratorFixture, public ::testing::WithParamInterface<ErrorCase>
{
public:
    // The rows' lambdas stand outside the class and reach Queue through this public member. Their
    // cast from GeneratorFixture holds because the test passes itself.
    void QueueSet(int line, std::initializer_list<FCommand*> commands) { Queue(line, commands); }
};

TEST_P(SteppingErrorTest, ReportsTheError)
{
    if (GetParam().setup)
        GetParam().setup();
    GetParam().program(*this);
    // The end line lies above the lines used by the rows, the highest of which is 5.
    Run(9);
    const std::string expected = GetParam().expected;
    EXPECT_EQ(expected, m_log.Joined(std::count(expected.begin(), expected.end(), ',') + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SteppingErrorTest,
    ::testing::Values(
        ErrorCase{"RelativeThenScale",
                  [](GeneratorFixture& f)
                  {
                      // Scaling and relative positioning exclude each other in either order, and
                      // the error names the line that brings the second of the two.
                      static_cast<SteppingErrorTest&>(f).QueueSet(1, {new FCmdPositionMode(false)});
                      static_cast<SteppingErrorTest&>(f).QueueSet(2, {ScaleBy(2.0, 0.0, 0.0)});
                  },
                  nullptr, "ERR_SCALE_AND_RELATIVE/2 line 2"},
        ErrorCase{"ScaleThenRelative",
                  [](GeneratorFixture& f)
                  {
                      static_cast<SteppingErrorTest&>(f).QueueSet(1, {ScaleBy(0.5, 0.0, 0.0)});
                      static_cast<SteppingErrorTest&>(f).QueueSet(2, {new FCmdPositionMode(false)});
                  },
                  nullptr, "ERR_SCALE_AND_RELATIVE/2 line 2"},
        ErrorCase{"FeedrateMissing",
                  [](GeneratorFixture& f)
                  {
                      static_cast<SteppingErrorTest&>(f).QueueSet(
                          1, {new FCmdMoveMode(FSysEnum::MotionModeFeed)});
                      // The missing feedrate is reported at the first move that needs it, not at
                      // the line that chose the feed mode.
                      static_cast<SteppingErrorTest&>(f).QueueSet(2, {LineTo({{0, 1.0}})});
                  },
                  nullptr, "ERR_NO_FEEDRATE/1 line 2, loaded with errors"},
        ErrorCase{"MachineZeroMissingForAMachineMove",
                  [](GeneratorFixture& f)
                  {
                      FMachine::Instance().SetMachineZeroSet(false);
                      static_cast<SteppingErrorTest&>(f).QueueSet(
                          1, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
                      // The true makes this a move in machine coordinates, which mean nothing
                      // without a machine zero.
                      static_cast<SteppingErrorTest&>(f).QueueSet(3, {LineTo({{2, 0.0}}, true)});
                  },
                  nullptr, "ERR_NO_MACHINE_ZERO/1 line 3, loaded with errors"},
        ErrorCase{"MachineZeroMissingForAFixture",
                  [](GeneratorFixture& f)
                  {
                      FMachine::Instance().SetMachineZeroSet(false);
                      // The fixture alone raises the error; no move has to follow it.
                      static_cast<SteppingErrorTest&>(f).QueueSet(4, {new FCmdFixtureOffset(1)});
                  },
                  nullptr, "ERR_NO_MACHINE_ZERO/1 line 4, loaded with errors"},
        ErrorCase{"PopWithoutPush",
                  [](GeneratorFixture& f)
                  { static_cast<SteppingErrorTest&>(f).QueueSet(5, {new FCmdModeSettings(false)}); },
                  nullptr, "ERR_NO_SAVED_SETTINGS/1 line 5, loaded with errors"},
        ErrorCase{"ScaleOnALathe",
                  [](GeneratorFixture& f)
                  { static_cast<SteppingErrorTest&>(f).QueueSet(1, {ScaleBy(2.0, 0.0, 0.0)}); },
                  [] { FSys::CfgMain().m_iMachineToolType = FCfgMain::MachineToolLathe; },
                  "ERR_SCALE_ON_LATHE/2 line 1"}),
    CaseName());

// A geometry queue that asks for a pause once it holds `capacity` sets.
class PausingQueueTest : public GeneratorFixture
{
protected:
    // The test framework builds the fixture without arguments, so these tests run with room for
    // one set and a pause is asked for after each set.
    explicit PausingQueueTest(int capacity = 1) : GeneratorFixture(capacity) {}

    // Steps the program as the pipeline does: the first pass runs here, the
    // drained queue's 202 starts each later one on the generator's thread.
    // Returns the trace of every set up to the program's end.
    std::string RunPaused(int endLine)
    {
        Queue(endLine, {new FCmdProgramComplete});
        // Returns when the pause stops the first pass, with the rest of the program still to be
        // stepped.
        m_pGenerator->Process(FMsgLoadProgram("part.nc"));
        std::string trace;
        // A lost set would keep the end from arriving. The deadline turns that into a trace that
        // fails the comparison instead of a test that hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (trace.find("] end\n") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        {
            // Emptying the queue is also what lets the generator go on, so this loop drives the
            // load as well as reading it.
            std::string drained = DrainTrace(m_geometry);
            if (drained.empty())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            trace += drained;
        }
        return trace;
    }
};

TEST_F(PausingQueueTest, EverySetArrivesOnceInOrderAcrossPauses)
{
    // Spindle speeds do not gang, so each line is a set and meets a pause of its own; the
    // differing numbers would show a lost, doubled or swapped set.
    for (int line = 1; line <= 4; ++line)
        Queue(line, {new FCmdSpindleSpeed(line)});
    EXPECT_EQ("[1-1] speed 1\n[2-2] speed 2\n[3-3] speed 3\n[4-4] speed 4\n[5-5] end\n", RunPaused(5));
}

TEST_F(PausingQueueTest, TheSetsInHandWhenThePauseComesAreNotLost)
{
    // Line 4 hands the ganged lines 2-3 over first; the queue asks for a
    // pause there, and line 4 itself is still to go.
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
    Queue(2, {LineTo({{0, 1.0}})});
    Queue(3, {LineTo({{0, 2.0}})});
    Queue(4, {new FCmdSpindleSpeed(100.0)});
    Queue(5, {LineTo({{0, 3.0}})});
    EXPECT_EQ("[1-1] move mode 0\n"
              "[2-3] rapid X0 Y0 Z0 A0 -> X1; rapid X1 Y0 Z0 A0 -> X2\n"
              "[4-4] speed 100\n"
              "[5-5] rapid X2 Y0 Z0 A0 -> X3\n"
              "[6-6] end\n",
              RunPaused(6));
}

TEST_F(PausingQueueTest, APausedLoadStillHasMoreToSend)
{
    EXPECT_FALSE(m_pGenerator->HasMoreToSend());
    for (int line = 1; line <= 3; ++line)
        Queue(line, {new FCmdSpindleSpeed(line)});
    Queue(4, {new FCmdProgramComplete});
    // Stepped on this thread: the pass stops after the first set.
    m_pGenerator->Process(FMsgLoadProgram("part.nc"));
    // One set fills the queue, so the other three are still with the generator.
    EXPECT_EQ(1, m_geometry.GetQueuedCount());
    EXPECT_TRUE(m_pGenerator->HasMoreToSend());
    // Takes and frees the first set; the drained queue then starts the next pass on the
    // generator's thread.
    std::unique_ptr<FCommandSet>(m_geometry.TakeCommandSet());
    for (int wait = 0; wait < 10000 && m_pGenerator->HasMoreToSend(); ++wait)
    {
        // Each set taken makes room for the next, so the loop must go on taking until nothing is
        // left. It sleeps when the queue is empty, and its count bounds the wait.
        if (std::unique_ptr<FCommandSet> set{m_geometry.TakeCommandSet()})
            continue;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(m_pGenerator->HasMoreToSend());
}

// The lines ganged before a line that ends the load are sound and reach the
// geometry thread, whichever way the error comes.
struct GangedBeforeErrorCase
{
    const char* name;
    std::function<void(GeneratorFixture&)> faulty;
    std::function<void()> setup;
};

class GangedBeforeErrorTest : public GeneratorFixture,
                              public ::testing::WithParamInterface<GangedBeforeErrorCase>
{
public:
    void QueueSet(int line, std::initializer_list<FCommand*> commands) { Queue(line, commands); }
};

TEST_P(GangedBeforeErrorTest, TheGangedLinesStillArrive)
{
    if (GetParam().setup)
        GetParam().setup();
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
    Queue(2, {LineTo({{0, 1.0}})});
    Queue(3, {LineTo({{0, 2.0}})});
    GetParam().faulty(*this);
    // No end line is queued: the error has to end the load before one is needed.
    m_pGenerator->Process(FMsgLoadProgram("part.nc"));
    EXPECT_EQ("[1-1] move mode 0\n[2-3] rapid X0 Y0 Z0 A0 -> X1; rapid X1 Y0 Z0 A0 -> X2\n",
              DrainTrace(m_geometry));
    // Which error it is does not matter here, just that the load did not stop in silence.
    EXPECT_FALSE(m_log.Text().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GangedBeforeErrorTest,
    ::testing::Values(
        GangedBeforeErrorCase{"ADwellTooLong",
                              [](GeneratorFixture& f)
                              { static_cast<GangedBeforeErrorTest&>(f).QueueSet(4, {new FCmdDwell(31.0)}); },
                              nullptr},
        GangedBeforeErrorCase{"AScaleOnALathe",
                              [](GeneratorFixture& f) {
                                  static_cast<GangedBeforeErrorTest&>(f).QueueSet(4,
                                                                                  {ScaleBy(2.0, 0.0, 0.0)});
                              },
                              [] { FSys::CfgMain().m_iMachineToolType = FCfgMain::MachineToolLathe; }},
        GangedBeforeErrorCase{"AnErrorOfTheInterpreter",
                              [](GeneratorFixture&)
                              {
                                  GeneratorInterpreter().MakeSetsWith(
                                      []() -> FCommandSet* {
                                          throw FMsgErrorProgram(FMessageId::ERR_AXIS_NOT_IN_PLANE,
                                                                 FMsgErrorProgram::Fatal, 4);
                                      });
                              },
                              nullptr},
        GangedBeforeErrorCase{"AListOfErrorsOfTheInterpreter",
                              [](GeneratorFixture&)
                              {
                                  GeneratorInterpreter().MakeSetsWith(
                                      []() -> FCommandSet*
                                      {
                                          // A list is thrown as a type of its own, so it has to
                                          // release the ganged lines just as a single error does.
                                          FMsgErrorProgramList errors;
                                          errors.Add(FMsgErrorProgram(FMessageId::ERR_AXIS_NOT_IN_PLANE,
                                                                      FMsgErrorProgram::Fatal, 4));
                                          throw errors;
                                      });
                              },
                              nullptr}),
    CaseName());

TEST_F(SteppingTest, NothingMoreIsSentOnceALoadIsCancelled)
{
    // The interpreter never reaches the program's end: the load on the
    // generator's thread waits for it until it is cancelled.
    m_pGenerator->Load("part.nc");
    // After Load: loading cancels what the interpreter held.
    Queue(1, {new FCmdSpindleSpeed(100.0)});
    // Once the load has started (its first set is out), cancel it.
    for (int wait = 0; wait < 10000 && m_geometry.GetQueuedCount() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stops the test here if the load did not start in time, since cancelling would then prove
    // nothing.
    ASSERT_EQ(1, m_geometry.GetQueuedCount());
    m_pGenerator->CancelLoad();
    // Checked straight after the cancel without a wait, so CancelLoad itself must leave nothing to
    // send.
    EXPECT_FALSE(m_pGenerator->HasMoreToSend());
}

// A four-axis line in boxcar mode is split so that Z moves alone: first when
// it moves toward home (which way that is follows the Z axis's sign), last
// otherwise.
struct SplitCase
{
    const char* name;
    // Decides which way is home: with 1 a falling Z goes toward it, with -1 a rising one.
    int zAxisSign;
    double zEnd;
    const char* expected;
};

class FourAxisSplitTest : public GeneratorFixture, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(FourAxisSplitTest, MovesZAloneOnTheSafeSide)
{
    FSys::CfgAxis(FEnum::AxisZ).m_iAxisSign = GetParam().zAxisSign;
    // The split belongs to boxcar mode; without it the rows below would fail for a reason that has
    // nothing to do with the order.
    ASSERT_TRUE(FSys::CfgMain().BoxcarMode());
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid), LineTo({{2, 1.0}})});
    Queue(2, {LineTo({{0, 1.0}, {1, 2.0}, {2, GetParam().zEnd}, {3, 30.0}})});
    std::string trace = Run(3);
    EXPECT_NE(std::string::npos, trace.find(GetParam().expected)) << trace;
}

// Both halves name all four axes, the resting ones at the value they hold. The second half starts
// where the first ends, so the two together reach the programmed point.
INSTANTIATE_TEST_SUITE_P(
    Signs, FourAxisSplitTest,
    ::testing::Values(SplitCase{"FallingZTowardHomeGoesFirst", 1, 0.5,
                                "rapid X0 Y0 Z1 A0 -> X0 Y0 Z0.5 A0; rapid X0 Y0 Z0.5 A0 -> X1 Y2 Z0.5 A30"},
                      SplitCase{"RisingZAwayFromHomeGoesLast", 1, 1.5,
                                "rapid X0 Y0 Z1 A0 -> X1 Y2 Z1 A30; rapid X1 Y2 Z1 A30 -> X1 Y2 Z1.5 A30"},
                      SplitCase{"RisingZTowardHomeGoesFirst", -1, 1.5,
                                "rapid X0 Y0 Z1 A0 -> X0 Y0 Z1.5 A0; rapid X0 Y0 Z1.5 A0 -> X1 Y2 Z1.5 A30"}),
    CaseName());

// A G10 as the fake interpreter reads it: its formula is the new value, and
// the row says which offset of the load it changes. The selection that
// follows (a fixture, a tool length offset) and the line after it must move
// by the new offset, while the setup's records keep their values.
struct LoadOffsetCase
{
    const char* szName;
    // Gets the value of the formula and writes it to the offsets of this load; null for a formula
    // that changes no offset.
    FFakeInterpreter::FLoadChange change;
    std::function<FCommand*()> select;
    const char* szExpected;
};

FCommand* ToolLengthOffset(int tool)
{
    auto* offset = new FCmdToolOffset;
    offset->SetOffsetMode(FSysEnum::OffsetAdd);
    offset->SetToolOffsetSelection(tool);
    return offset;
}

FOffset OnAxis(int axis, double value)
{
    FOffset offset;
    offset.SetValue(axis, value);
    return offset;
}

class LoadOffsetTest : public GeneratorFixture, public ::testing::WithParamInterface<LoadOffsetCase>
{
};

TEST_P(LoadOffsetTest, TheLinesAfterTheChangeMoveByItAndTheSetupStays)
{
    Fake().ChangeLoadOffsetsWith(GetParam().change);
    auto* change = new FCmdChangeConfig("offset");
    // This 0.5 is the value passed to the row's change function, and so the size of the shift in
    // the expected traces.
    change->SetFormula(Fake().MakeFormula("0.5"));
    Queue(1, {new FCmdMoveMode(FSysEnum::MotionModeRapid)});
    Queue(2, {change});
    Queue(3, {GetParam().select()});
    // The selection does not move the tool but renames its place: with 0.5 on X the old X0 reads 0
    // - 0.5 = X-0.5. The programmed end still reads X1 Z1.
    Queue(4, {LineTo({{0, 1.0}, {2, 1.0}})});
    const std::string trace = Run(5);
    EXPECT_NE(std::string::npos, trace.find("[2-2] config\n")) << trace;
    EXPECT_NE(std::string::npos, trace.find(GetParam().szExpected)) << trace;
    // The new values belong to the load alone; fixtures 0 and 1, the ones the rows change or
    // select, must still be zero in the setup.
    for (int fixture = 0; fixture < 2; ++fixture)
        EXPECT_TRUE(FSys::CfgFixture(fixture).IsZero()) << "fixture " << fixture;
    // The setup's tools count from 0, so index 0 is tool 1, the one the tool row changes.
    for (int tool = 0; tool < 2; ++tool)
        EXPECT_EQ(FOffset(), FSys::CfgTool(tool).m_offGeom) << "tool " << tool + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoadOffsetTest,
    ::testing::Values(
        LoadOffsetCase{"FixtureInUse",
                       [](double value, const FCycle&, FLoadOffsets& offsets)
                       {
                           offsets.SetFixture(0, OnAxis(FEnum::AxisX, value));
                           return true;
                       },
                       [] { return new FCmdFixtureOffset(0); }, "[4-4] rapid X-0.5 Y0 Z0 A0 -> X1 Z1\n"},
        LoadOffsetCase{"FixtureSelectedLater",
                       [](double value, const FCycle&, FLoadOffsets& offsets)
                       {
                           offsets.SetFixture(1, OnAxis(FEnum::AxisX, value));
                           return true;
                       },
                       [] { return new FCmdFixtureOffset(1); }, "[4-4] rapid X-0.5 Y0 Z0 A0 -> X1 Z1\n"},
        LoadOffsetCase{"OtherFixtureLeavesTheSelectionAlone",
                       [](double value, const FCycle&, FLoadOffsets& offsets)
                       {
                           offsets.SetFixture(1, OnAxis(FEnum::AxisX, value));
                           return true;
                       },
                       [] { return new FCmdFixtureOffset(0); }, "[4-4] rapid X0 Y0 Z0 A0 -> X1 Z1\n"},
        LoadOffsetCase{"ToolLengthThenToolOffset",
                       [](double value, const FCycle&, FLoadOffsets& offsets)
                       {
                           // Tool 1 gets its length on Z, so the shift shows as Z-0.5 and X keeps
                           // its 0.
                           offsets.SetToolGeometry(1, OnAxis(FEnum::AxisZ, value));
                           return true;
                       },
                       [] { return ToolLengthOffset(1); }, "[4-4] rapid X0 Y0 Z-0.5 A0 -> X1 Z1\n"},
        LoadOffsetCase{"FormulaWithoutAnOffset", nullptr, [] { return new FCmdFixtureOffset(0); },
                       "[4-4] rapid X0 Y0 Z0 A0 -> X1 Z1\n"}),
    CaseName());
