/*
 * Sends command sets through a controller's preview walk and checks the previews, bounds, running
 * time and queued copies that come out, then checks the commands inserted where motion changes
 * between feed and non-feed. Sets added with AddCommandSet are previewed in order; message 700:706
 * announces the program, and the copies left in the queue are what a later run executes. Because
 * the walk reports asynchronously, tests wait for that message before they look at results. The
 * transition tests need no walk: they call GetTransitionCommands directly with an interpreter that
 * can be told to fail.
 */
#include "PreviewFixture.h"

#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgTool.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/FakeInterpreter.h"

#include <gtest/gtest.h>

namespace
{
using Mode = FController::Mode;

FCommand* ToolOffset(int tool, FSysEnum::OffsetMode mode)
{
    auto* offset = new FCmdToolOffset();
    offset->SetToolOffsetSelection(tool);
    offset->SetOffsetMode(mode);
    offset->SpecifyAll();
    return offset;
}

FCommand* SetZeroX(double x)
{
    auto* zero = new FCmdSetZero();
    FPosSparse axes;
    axes.SetValue(0, x);
    zero->SetZero(axes);
    return zero;
}

FCommand* SeekZ(double z)
{
    FPosSparse end;
    end.SetValue(2, z);
    return new FCmdInputSeek(end, 3, 5.0, false, FSysEnum::SwitchState{});
}

FCommand* OutputOn(int line)
{
    auto* output = new FCmdOutputLine();
    FBitAction action(FController::INPUT_LINE_COUNT);
    action.SetOn(line);
    output->SetOutputLines(action);
    return output;
}

// Compares all four axes. The fourth is expected to be 0 because no command or offset in these
// tests moves it.
void ExpectPosition(const FPosition& actual, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(actual.GetValue(0), x, 1e-9) << what;
    EXPECT_NEAR(actual.GetValue(1), y, 1e-9) << what;
    EXPECT_NEAR(actual.GetValue(2), z, 1e-9) << what;
    EXPECT_NEAR(actual.GetValue(3), 0.0, 1e-9) << what;
}
} // namespace

class PreviewTest : public PreviewFixture
{
protected:
    // Fixture 2 moves program zero to machine (1, 0.5, -3); tool 3 is 2 long
    // and 0.5 across.
    void SetUp() override
    {
        PreviewFixture::SetUp();
        // The fixture table is indexed by the fixture number itself, but tool n is entry n - 1:
        // selecting tool 3 below uses CfgTool(2).
        FSys::CfgFixture(2).m_offGeom = FOffset(1.0, 0.5, -3.0, 0.0);
        FSys::CfgTool(2).m_offGeom = FOffset(0.0, 0.0, 2.0, 0.0);
        FSys::CfgTool(2).m_dDiameter = 0.5;
    }

    // The queue as the walk left it: begin line and preview flag of each set.
    std::vector<std::string> DrainQueue()
    {
        std::vector<std::string> sets;
        // Each set handed out leaves the queue and is then owned here; a null ends the loop. The
        // queue is empty afterwards, so its size has to be checked before this call.
        while (std::unique_ptr<FCommandSet> set = Controller().GetNextCommandSet())
            sets.push_back(std::to_string(set->GetBeginLineNumber()) + (set->Preview() ? " preview" : ""));
        return sets;
    }

    // Adds eleven sets whose line numbers equal their positions, which makes lost, doubled or
    // reordered sets visible in the results. The last one carries the program end that the
    // announcement depends on.
    void AddEveryKind()
    {
        Controller().AddCommandSet(Set(1, {new FCmdFixtureOffset(2)}));
        Controller().AddCommandSet(Set(2, {new FCmdToolChange(3)}));
        Controller().AddCommandSet(Set(3, {ToolOffset(3, FSysEnum::OffsetAdd)}));
        Controller().AddCommandSet(Set(4, {Rapid(0, 0, 1)}));
        Controller().AddCommandSet(
            Set(5, {new FCmdFeedrate(20.0), new FCmdSpindleSpeed(1000.0), OutputOn(4), Feed(0, 0, 0)}));
        Controller().AddCommandSet(Set(6, {Arc(FPosition(), 2, 0, 1, 0, FEnum::RotationCounterClockwise)}));
        Controller().AddCommandSet(Set(7, {new FCmdLocalCoord()}));
        Controller().AddCommandSet(Set(8, {SetZeroX(5.0)}));
        Controller().AddCommandSet(Set(9, {SeekZ(-1.0)}));
        Controller().AddCommandSet(Set(10, {new FCmdSeekHome()}));
        Controller().AddCommandSet(
            Set(11, {new FCmdMoveMode(FSysEnum::MotionModeRapid), new FCmdProgramComplete()}));
    }

    // Each entry is the preview's message number, then the line. Set 5 has four commands but only
    // its feed move draws, giving a single 901@5. Set 11 only changes the move mode and ends the
    // program, so it has no entry: eleven sets give ten previews.
    const std::vector<std::string> EVERY_KIND_PREVIEWS{"904@1", "907@2", "906@3", "901@4", "901@5",
                                                       "902@6", "905@7", "904@8", "901@9", "903@10"};
};

TEST_F(PreviewTest, EveryCommandKindPreviewsOnceThenTheCopiesAreQueuedInOrder)
{
    AddEveryKind();
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    // The queue is polled separately, since the announcement is not taken as proof that the last
    // copy has been put back.
    ASSERT_TRUE(WaitUntil([&] { return Controller().GetQueueSize() == 11; }));
    EXPECT_EQ(m_recorder.Previews(), EVERY_KIND_PREVIEWS);
    EXPECT_EQ(m_recorder.Count("700:706"), 1);
    EXPECT_EQ(DrainQueue(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
}

TEST_F(PreviewTest, BoundsAndToolRadiusMatchTheCaseWorkedByHand)
{
    // Machine = program + fixture (1, 0.5, -3) + tool length (0, 0, 2).
    Controller().AddCommandSet(Set(1, {new FCmdFixtureOffset(2)}));
    Controller().AddCommandSet(Set(2, {new FCmdToolChange(3)}));
    // The tool stands at machine 0: program (-1, -0.5, 1).
    Controller().AddCommandSet(Set(3, {ToolOffset(3, FSysEnum::OffsetAdd)}));
    Controller().AddCommandSet(Set(4, {Rapid(0, 0, 1)}));
    Controller().AddCommandSet(Set(5, {Feed(0, 0, 0)}));
    // Counter-clockwise from angle pi to 0 around (1, 0): its bulge reaches Y -1.
    Controller().AddCommandSet(Set(6, {Arc(FPosition(), 2, 0, 1, 0, FEnum::RotationCounterClockwise)}));
    Controller().AddCommandSet(Set(7, {new FCmdProgramComplete()}));
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    // Each minimum or maximum is collected per axis, so a corner of the box need not be a point on
    // the path.
    FPosition minProgram, maxProgram, minMachine, maxMachine;
    Controller().GetProgramBounds(minProgram, maxProgram, minMachine, maxMachine);
    // X -1 comes from the starting point and Z 0 from the feed move. Y -1 comes from the arc,
    // which passes its lowest point at angle 3 pi / 2; bounds taken from end points alone would
    // stop at Y -0.5.
    ExpectPosition(minProgram, -1.0, -1.0, 0.0, "program minimum");
    ExpectPosition(maxProgram, 2.0, 0.0, 1.0, "program maximum");
    // The same corner shifted by fixture plus tool length, (1, 0.5, -1): -1 + 1 = 0, -1 + 0.5 =
    // -0.5 and 0 - 1 = -1. The starting point maps back to machine (0, 0, 0).
    ExpectPosition(minMachine, 0.0, -0.5, -1.0, "machine minimum");
    ExpectPosition(maxMachine, 3.0, 0.5, 0.0, "machine maximum");
    // Half of tool 3's diameter of 0.5.
    EXPECT_DOUBLE_EQ(Controller().GetToolRadiusMax(), 0.25);
    // The previews draw in machine coordinates.
    const std::vector<FPosition> ends = m_recorder.Ends();
    // Only the rapid, the feed and the arc have an end to record; the offset and tool change
    // previews add none.
    ASSERT_EQ(ends.size(), 3u);
    ExpectPosition(ends[0], 1.0, 0.5, 0.0, "rapid end");
    ExpectPosition(ends[1], 1.0, 0.5, -1.0, "feed end");
    ExpectPosition(ends[2], 3.0, 0.5, -1.0, "arc end");
    const auto arc = m_recorder.Last<FMsgPreviewArc>();
    ASSERT_NE(arc, nullptr);
    // The centre is shifted like the end points, from program (1, 0, 0) to (2, 0.5, -1), while the
    // radius stays 1 because an offset does not scale.
    ExpectPosition(arc->GetCenter(), 2.0, 0.5, -1.0, "arc centre");
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 1.0);
}

TEST_F(PreviewTest, RefreshSendsTheSamePreviewsAgain)
{
    AddEveryKind();
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    const std::vector<FPosition> ends = m_recorder.Ends();
    // Without clearing, the wait below would be met at once by the first announcement and the old
    // previews would be compared with themselves.
    m_recorder.Clear();
    Controller().RefreshPreview();
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    EXPECT_EQ(m_recorder.Previews(), EVERY_KIND_PREVIEWS);
    EXPECT_EQ(m_recorder.Ends(), ends);
    // The refresh walks the queued program again and puts it back: still eleven sets, neither used
    // up nor doubled.
    ASSERT_TRUE(WaitUntil([&] { return Controller().GetQueueSize() == 11; }));
}

TEST_F(PreviewTest, PreviewOnlyKeepsNoCopiesAndStillAnnouncesTheProgram)
{
    // Has to be set before the first set is added, since the walk may start on a set as soon as it
    // arrives.
    Controller().SetPreviewOnly(true);
    AddEveryKind();
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    EXPECT_EQ(m_recorder.Previews(), EVERY_KIND_PREVIEWS);
    EXPECT_EQ(Controller().GetQueueSize(), 0);
}

TEST_F(PreviewTest, APreviewOfAnIncludedFileNamesThatFile)
{
    FNamedProgramFile included("sub.ngc", false);
    Controller().AddCommandSet(Set(1, {Rapid(1, 0, 0)}, true, &included));
    Controller().AddCommandSet(Set(2, {new FCmdProgramComplete()}));
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    // The mark after the line number is what tells this preview from one in the main program,
    // which would read 901@1 alone.
    EXPECT_EQ(m_recorder.Previews(), (std::vector<std::string>{"901@1 ?"}));
}

TEST_F(PreviewTest, RunningTimeIsThePlugInsEstimatesAddedUp)
{
    Controller().SetEstimate(
        [](const FCommand& command)
        {
            // Other commands count as taking no time. The check also has to come before the cast
            // below, which is valid only for a line command.
            if (command.GetID() != FCommand::ID_LINE)
                return FRunningTime();
            const auto& line = static_cast<const FCmdLine&>(command);
            return line.GetMoveMode() == FSysEnum::MoveFeed ? FRunningTime(1.5, 0.0)
                                                            : FRunningTime(0.0, 0.25);
        });
    for (int line = 1; line <= 30; ++line)
        Controller().AddCommandSet(Set(line, {line % 3 == 0 ? Rapid(line, 0, 0) : Feed(line, 0, 0)}));
    Controller().AddCommandSet(Set(31, {new FCmdProgramComplete()}));
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    // The progress message is waited for on its own because it may come after the announcement.
    ASSERT_TRUE(WaitUntil([&] { return m_recorder.Last<FMsgUpdateProgress>() != nullptr; }));
    const auto progress = m_recorder.Last<FMsgUpdateProgress>();
    EXPECT_DOUBLE_EQ(progress->GetFileRunTime().GetFeedrateTime(), 20 * 1.5);
    EXPECT_DOUBLE_EQ(progress->GetFileRunTime().GetNonFeedrateTime(), 10 * 0.25);
}

// With preprocessing every set of a long program is previewed once, queued
// again and handed out once, in order; what runs is what was previewed.
TEST_F(PreviewTest, EverySetOfALongProgramIsPreviewedOnceAndRunOnce)
{
    constexpr int LINES = 20000;
    for (int line = 1; line <= LINES; ++line)
        Controller().AddCommandSet(Set(line, {Feed(line * 0.001, 0, 0)}));
    Controller().AddCommandSet(Set(LINES + 1, {new FCmdProgramComplete()}));
    ASSERT_TRUE(m_recorder.WaitFor("700:706"));
    std::vector<std::string> moves;
    for (const std::string& preview : m_recorder.Previews())
        moves.push_back(preview.substr(4));
    // The size is asserted first because the loop below indexes up to LINES - 1.
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(LINES));
    for (int line = 1; line <= LINES; ++line)
        ASSERT_EQ(moves[line - 1], std::to_string(line));

    Controller().SetExecuteQueuedSets(true);
    Controller().Start(0);
    // Start does not promise that the run has begun when it returns, so the queue is processed
    // only once DoStart has been seen.
    ASSERT_TRUE(Controller().WaitForHook("DoStart"));
    Controller().ProcessQueuedCommands();
    std::vector<std::string> run;
    for (const std::string& completed : Controller().Completed())
        if (completed.rfind("109:", 0) == 0)
            run.push_back(completed.substr(4, completed.find('@') - 4));
    EXPECT_EQ(run, moves);
    EXPECT_EQ(Controller().GetQueueSize(), 0);
}

// ---- Transition commands ----

// Expands every M-code into two output commands, or fails as it is told.
class FMcodeInterpreter : public FFakeInterpreter
{
public:
    enum class Failure
    {
        None,
        OneError,
        TwoErrors,
        EngineMessage,
    };
    Failure m_iFailure = Failure::None;
    // Stays -1 until ExpandMcode is called, so it also shows whether an expansion was asked for.
    int m_iExpanded = -1;

    // Notes the number before it can fail, then throws or returns a new set that the caller must
    // delete.
    FCommandSet* ExpandMcode(int mcode) override
    {
        m_iExpanded = mcode;
        FMsgErrorProgramList errors;
        switch (m_iFailure)
        {
        case Failure::None:
            break;
        case Failure::OneError:
            errors.Add(FMsgErrorProgram(1042, FMsgErrorProgram::Error, 3));
            throw errors;
        case Failure::TwoErrors:
            errors.Add(FMsgErrorProgram(1042, FMsgErrorProgram::Error, 3));
            errors.Add(FMsgErrorProgram(1043, FMsgErrorProgram::Error, 3));
            throw errors;
        case Failure::EngineMessage:
            // Throws a plain message and not a list of program errors, to take the controller down
            // its other error path.
            throw FMessage(FMessageId::ERR_PARSE);
        }
        // The two commands get no line number or motion type here. Whatever the test finds in them
        // was filled in by the controller.
        auto* set = new FCommandSet();
        set->AddTail(new FCmdOutputLine());
        set->AddTail(new FCmdOutputLine());
        return set;
    }
};

struct TransitionCase
{
    const char* szName;
    int iAutoMode;
    FSysEnum::MotionType iFrom, iTo;
    // The M-code expanded, -1 for a null answer; the motion type it gets.
    int iMcode;
    FSysEnum::MotionType iType;
};

constexpr int FEED_MCODE = 7;
constexpr int NON_FEED_MCODE = 9;

// Only automatic mode 2 inserts anything: M-code 7 on entering feed and 9 on leaving it. A feed
// transition followed by feed gives null, so the inserted commands do not themselves call for
// another insertion. Rows with -1 leave the type as {}, which is not read because the test returns
// before comparing it.
const TransitionCase TRANSITION_CASES[] = {
    {"feed entered from none", 2, FSysEnum::MotionNone, FSysEnum::MotionFeed, FEED_MCODE,
     FSysEnum::MotionFeedTransition},
    {"feed entered from rapid", 2, FSysEnum::MotionRapid, FSysEnum::MotionFeed, FEED_MCODE,
     FSysEnum::MotionFeedTransition},
    {"leaving feed for rapid", 2, FSysEnum::MotionFeed, FSysEnum::MotionRapid, NON_FEED_MCODE,
     FSysEnum::MotionNonFeedTransition},
    {"leaving feed for none", 2, FSysEnum::MotionFeed, FSysEnum::MotionNone, NON_FEED_MCODE,
     FSysEnum::MotionNonFeedTransition},
    {"feed transition into feed", 2, FSysEnum::MotionFeedTransition, FSysEnum::MotionFeed, -1, {}},
    {"rapid to none", 2, FSysEnum::MotionRapid, FSysEnum::MotionNone, -1, {}},
    {"no change", 2, FSysEnum::MotionFeed, FSysEnum::MotionFeed, -1, {}},
    {"automatic mode 1", 1, FSysEnum::MotionNone, FSysEnum::MotionFeed, -1, {}},
    {"automatic mode 3", 3, FSysEnum::MotionFeed, FSysEnum::MotionRapid, -1, {}},
};

class TransitionFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        FSys::CfgMain().m_iMcodeNumberFeedrate = FEED_MCODE;
        FSys::CfgMain().m_iMcodeNumberNonFeedrate = NON_FEED_MCODE;
        Controller().SetInterpreter(&m_interpreter);
        // The line is put into m_set before it is used, because the inserted commands are expected
        // to name the set of the line they belong to. Its number, 12, is what they must take over.
        m_set.AddTail(m_pLine = Feed(1, 0, 0));
        m_pLine->SetLineNumber(12);
    }

    FMcodeInterpreter m_interpreter;
    FCommandSet m_set;
    // Points to the command held in m_set; it is not deleted through this pointer.
    FCommand* m_pLine = nullptr;
};

class TransitionTest : public TransitionFixture, public ::testing::WithParamInterface<TransitionCase>
{
};

// A negative M-code in the row means that null must come back. Otherwise the right M-code was
// expanded and both of its commands carry the line number, the transition's motion type and the
// set of the line that caused them.
TEST_P(TransitionTest, GivesTheMcodesCommandsOrNull)
{
    const TransitionCase& row = GetParam();
    FSys::CfgMain().m_iAutoMcodeExecMode = row.iAutoMode;
    std::unique_ptr<FCommandSet> set(Controller().GetTransitionCommands(row.iFrom, row.iTo, *m_pLine));
    if (row.iMcode < 0)
    {
        EXPECT_EQ(set, nullptr);
        return;
    }
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(m_interpreter.m_iExpanded, row.iMcode);
    ASSERT_EQ(set->GetCount(), 2);
    for (const FCommand* command : *set)
    {
        EXPECT_EQ(command->GetLineNumber(), 12);
        EXPECT_EQ(command->GetMotionType(), row.iType);
        EXPECT_EQ(command->GetCommandSet(), &m_set);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, TransitionTest, ::testing::ValuesIn(TRANSITION_CASES), CaseName());

struct TransitionErrorCase
{
    const char* szName;
    FMcodeInterpreter::Failure iFailure;
    unsigned int uProgramError;
    FMsgErrorProgram::Severity iSeverity;
};

// A single program error keeps its own number and severity, here 1042 and Error. Two errors cannot
// be passed on as one, and a plain message is no program error, so both cases become 1201 with
// severity Fatal.
const TransitionErrorCase TRANSITION_ERROR_CASES[] = {
    {"one error is rethrown", FMcodeInterpreter::Failure::OneError, 1042, FMsgErrorProgram::Error},
    {"two errors become 1201", FMcodeInterpreter::Failure::TwoErrors, FMessageId::ERR_AUTO_MACRO_ERRORS,
     FMsgErrorProgram::Fatal},
    {"another failure becomes 1201", FMcodeInterpreter::Failure::EngineMessage,
     FMessageId::ERR_AUTO_MACRO_ERRORS, FMsgErrorProgram::Fatal},
};

class TransitionErrorTest : public TransitionFixture,
                            public ::testing::WithParamInterface<TransitionErrorCase>
{
};

TEST_P(TransitionErrorTest, ThrowsOneProgramError)
{
    const TransitionErrorCase& row = GetParam();
    // Any other automatic mode tested above returns null without asking the interpreter, and no
    // error would be thrown.
    FSys::CfgMain().m_iAutoMcodeExecMode = 2;
    m_interpreter.m_iFailure = row.iFailure;
    try
    {
        // Holds a set that is returned against expectation, so that it is deleted before FAIL
        // reports the missing exception.
        std::unique_ptr<FCommandSet>(
            Controller().GetTransitionCommands(FSysEnum::MotionRapid, FSysEnum::MotionFeed, *m_pLine));
        FAIL() << "nothing thrown";
    }
    catch (const FMsgErrorProgram& error)
    {
        // Only FMsgErrorProgram is caught. An error list or an unrelated exception that got out of
        // the controller would fail the test by escaping.
        EXPECT_EQ(error.GetProgramErrorID(), row.uProgramError);
        EXPECT_EQ(error.GetSeverity(), row.iSeverity);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, TransitionErrorTest, ::testing::ValuesIn(TRANSITION_ERROR_CASES),
                         CaseName());
