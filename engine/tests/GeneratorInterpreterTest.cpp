/*
 * Checks how the command generator works with its G-code interpreter: who owns it, what it is
 * asked for on load, tool change, restart and stop, and what becomes of the command sets it hands
 * back. The fake interpreter records each call as a text and gives out the sets a test has queued
 * or set beforehand, so these have to be in place before the generator is driven. Results are read
 * in three places: the fake's call list, the geometry queue and the observer log.
 */
#include "GeneratorTestSupport.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace
{
// Compares whole entries, arguments included, so "GetStopCommands 3" does not match a call with
// another motion type. It tells nothing about order or about how often the call was made.
bool Called(const std::string& call)
{
    const std::vector<std::string> calls = GeneratorInterpreter().Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}
} // namespace

using GeneratorInterpreterTest = GeneratorFixture;

TEST_F(GeneratorInterpreterTest, OwnsTheGCodeInterpreterAsFormulaOwnerUntilItGoes)
{
    EXPECT_EQ(1, FFakeInterpreter::LiveCount());
    EXPECT_EQ(&FCommandGenerator::GetInterpreter(), FCmdChangeConfig::GetFormulaOwner());
    EXPECT_EQ(&FCommandGenerator::GetInterpreter(), &FCommandGenerator::GetInterpreter());
    // Destroying the generator has to take the interpreter with it and clear the formula owner,
    // which would otherwise point at a destroyed object.
    m_pGenerator.reset();
    EXPECT_EQ(0, FFakeInterpreter::LiveCount());
    EXPECT_EQ(nullptr, FCmdChangeConfig::GetFormulaOwner());
}

TEST_F(GeneratorInterpreterTest, ASecondGeneratorIsRefused)
{
    // The second generator gets a geometry thread of its own, so the refusal cannot come from
    // sharing the first one's queue.
    FGeometryThread other;
    EXPECT_THROW(FCommandGenerator second(other), FMessage);
    EXPECT_EQ(1, FFakeInterpreter::LiveCount());
    EXPECT_EQ(&FCommandGenerator::GetInterpreter(), FCmdChangeConfig::GetFormulaOwner());
}

TEST_F(GeneratorInterpreterTest, ProgramErrorsTheInterpreterNotifiesReachTheObservers)
{
    Fake().Notify(FMsgErrorProgram(1300, FMsgErrorProgram::Error, 3));
    EXPECT_EQ("1300/1 line 3", m_log.Joined(1));
}

TEST_F(GeneratorInterpreterTest, LoadStartsTheInterpreterAndStepsWhatItHandsOut)
{
    Queue(1, {new FCmdSpindleSpeed(900.0)});
    EXPECT_EQ("[1-1] speed 900\n[2-2] end\n", Run(2));
    EXPECT_TRUE(Called("Load part.nc"));
}

TEST_F(GeneratorInterpreterTest, ChangeToolStepsTheToolChangeLineAtOnce)
{
    // This set belongs to the program and must not show up in the trace below, which holds the
    // tool change line alone.
    Queue(1, {new FCmdSpindleSpeed(900.0)});
    m_pGenerator->ChangeTool(5);
    EXPECT_EQ((std::vector<std::string>{"CancelLoad", "SwapOut", "InterpretLines first \"M06 T5\""}),
              Fake().Calls());
    EXPECT_EQ("[0-0] pause \"M06 T5\"\n[0-0] end\n", DrainTrace(m_geometry));
}

TEST_F(GeneratorInterpreterTest, RestartSendsTheStartCommandsWithTheMotionType)
{
    // The test keeps ownership of this set and frees it, while the set taken from the queue below
    // is freed on its own. The two must therefore be different objects.
    std::unique_ptr<FCommandSet> start(MakeSet(0, {new FCmdSpindleSpeed(900.0)}));
    Fake().SetStartCommands(start.get());
    m_pGenerator->Restart(FSysEnum::MotionFeed, true);
    EXPECT_TRUE(Called("GetStartCommands 3 flag"));
    std::unique_ptr<FCommandSet> sent(m_geometry.TakeCommandSet());
    ASSERT_NE(nullptr, sent);
    EXPECT_EQ(FSysEnum::MotionFeed, sent->GetHead()->GetMotionType());
}

TEST_F(GeneratorInterpreterTest, StartCommandsWithAMotionAreRefused)
{
    std::unique_ptr<FCommandSet> start(MakeSet(0, {LineTo({{0, 1.0}})}));
    Fake().SetStartCommands(start.get());
    // Caught by hand rather than with EXPECT_THROW, since the identifier of the refusal is checked
    // as well. FAIL returns from the test if nothing is thrown.
    try
    {
        m_pGenerator->Restart(FSysEnum::MotionFeed, false);
        FAIL() << "no refusal";
    }
    catch (const FMessage& refusal)
    {
        EXPECT_EQ(FMessageId::ERR_MOTION_IN_AUTO_MACRO, refusal.GetID());
    }
    EXPECT_EQ(0, m_geometry.GetQueuedCount());
}

// The stop commands the interpreter gives and what a stop sends on.
struct StopCase
{
    const char* name;
    // Makes the set when the test runs, not when the table is built, so each run owns a fresh one.
    // Null stands for an interpreter without stop commands.
    std::function<FCommandSet*()> stopCommands;
    const char* trace;
    const char* log;
};

class GeneratorStopTest : public GeneratorFixture, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(GeneratorStopTest, SendsTheStopCommands)
{
    std::unique_ptr<FCommandSet> stop(GetParam().stopCommands());
    Fake().SetStopCommands(stop.get());
    m_pGenerator->Process(FMsgStop(FSysEnum::MotionFeed, false));
    EXPECT_TRUE(Called("SwapOut"));
    EXPECT_TRUE(Called("GetStopCommands 3"));
    EXPECT_EQ(GetParam().trace, DrainTrace(m_geometry));
    // An empty expectation waits for no entry, because Joined(1) would sit out its full ten
    // seconds when nothing comes.
    EXPECT_EQ(GetParam().log, m_log.Joined(*GetParam().log ? 1 : 0));
}

// Without stop commands an empty set still goes out, traced as "[0-0]". In the last row the line
// to X1 is taken out, and its set goes on empty with its line number 4 kept.
INSTANTIATE_TEST_SUITE_P(Rows, GeneratorStopTest,
                         ::testing::Values(StopCase{"None", [] { return nullptr; }, "[0-0]\n", ""},
                                           StopCase{"Spindle",
                                                    [] { return MakeSet(4, {new FCmdSpindleSpeed(0.0)}); },
                                                    "[4-4] speed 0\n", ""},
                                           StopCase{"MotionIsDroppedAndReported",
                                                    [] {
                                                        return MakeSet(4, {LineTo({{0, 1.0}})});
                                                    },
                                                    "[4-4]\n", "msg UNKNOWN_ERROR"}),
                         CaseName());

// What changes between two loads of one program file, and what the second
// load tells the observers first.
struct LoadAgainCase
{
    const char* name;
    std::function<void(const std::string& path)> change;
    const char* expected;
};

class GeneratorLoadAgainTest : public GeneratorFixture, public ::testing::WithParamInterface<LoadAgainCase>
{
protected:
    void SetUp() override
    {
        // Has to come first: it destroys the FSys services, and a preprocessing switch set before
        // that would be lost.
        GeneratorFixture::SetUp();
        // As the first load below, posted straight to the generator, found it.
        FSys::CfgMain().m_bPreprocess = false;
        m_strPath = m_folder.Write("part.nc", "G00 X1\nG01 X2 F10\n");
    }

    FTempFolder m_folder;
    std::string m_strPath;
};

TEST_P(GeneratorLoadAgainTest, ReloadsOnlyAnUnchangedProgram)
{
    Queue(1, {new FCmdProgramComplete});
    // This first load must leave no entry in the log, because the expected text is compared with
    // the whole log once one entry is there.
    m_pGenerator->Process(FMsgLoadProgram(m_strPath));
    GetParam().change(m_strPath);
    m_pGenerator->Load(m_strPath);
    EXPECT_EQ(GetParam().expected, m_log.Joined(1));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GeneratorLoadAgainTest,
    ::testing::Values(LoadAgainCase{"Unchanged", [](const std::string&) {}, "msg RELOAD"},
                      LoadAgainCase{"SavedSince",
                                    [](const std::string& path)
                                    {
                                        // Moves only the time stamp and leaves the content alone,
                                        // so the stamp by itself has to make the program count as
                                        // changed. Ten seconds is well clear of coarse file times.
                                        std::filesystem::last_write_time(
                                            path, std::filesystem::last_write_time(path) +
                                                      std::chrono::seconds(10));
                                    },
                                    "msg UNLOAD"},
                      LoadAgainCase{"PreprocessingSwitched",
                                    [](const std::string&) { FSys::CfgMain().m_bPreprocess = true; },
                                    "msg UNLOAD"}),
    CaseName());
