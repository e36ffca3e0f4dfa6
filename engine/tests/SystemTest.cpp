/*
 * Runs start-up and exit of FSystem against real files: plug-in libraries, dated logs and lists of
 * test variables, mostly inside a folder of the test's own. A test places its files first, then
 * starts with a host path that decides where plug-ins are looked for, and reads the outcome from
 * the registry, the captured message boxes, the data folder or the tracker. Registry, tracker and
 * test variables are shared by the whole process, so the Startup fixture clears them around each
 * of its tests. Test variables have to be loaded before start-up to affect the length of the
 * communication history.
 */
#include "tarvex/services/System.h"
#include "ServicesTestSupport.h"
#include "tarvex/utilities/SProcess.h"
#include "tarvex/utilities/SRegistry.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex/utilities/SystemTime.h"
#include "tarvex_test/CaseName.h"

#include <cstdio>
#include <set>

namespace
{
const std::string PLUGIN_ALPHA = SERVICES_PLUGIN_ALPHA; // registers ServicesAlpha, Interpreter
const std::string PLUGIN_BETA = SERVICES_PLUGIN_BETA;   // registers ServicesBeta, Controller

// Two digits each for year, month and day, padded with zeros: 5 January 2024 gives Log_240105.txt.
std::string TodaysLogName()
{
    const SYSTEMTIME today = GetLocalSystemTime();
    char name[32];
    std::snprintf(name, sizeof name, "Log_%02d%02d%02d.txt", today.wYear % 100,
                  static_cast<int>(today.wMonth), static_cast<int>(today.wDay));
    return name;
}

// Start-up in a folder of its own: the host program's path and the data
// folder lie in the test's folder. Every case starts with an empty registry
// (each copies its plug-ins afresh, so they register again), no tracking log
// and no test variables.
class Startup : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Entries left by an earlier test would make Registered succeed without any plug-in being
        // loaded here.
        SRegistry::Destroy();
        STracker::Destroy();
        FSystemState::ClearTestVariables();
    }
    void TearDown() override
    {
        // What start-up built is taken down first and the base class comes last, the other way
        // round from SetUp.
        STracker::Destroy();
        SRegistry::Destroy();
        FSystemState::ClearTestVariables();
        ServicesTest::TearDown();
    }

    // Ends with a slash, because the tests append file names to it directly.
    std::string DataFolder() const { return m_folder.Text() + "data/"; }

    // A copy of a built plug-in under the test's folder.
    void Place(const std::string& plugin, const std::string& relative) const
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder.PathOf(relative)).parent_path());
        // Without options copy_file throws when the target exists, so a test can place each
        // relative path only once.
        std::filesystem::copy_file(plugin, m_folder.PathOf(relative));
    }
    // Start-up for a host program at the relative path.
    void Start(const std::string& host) const { FSystem::Initialize(DataFolder(), m_folder.PathOf(host)); }

    static bool Registered(const std::string& name, const std::string& category)
    {
        return SRegistry::Instance().HasEntry(name, category);
    }
    void LoadVariables(const std::string& text) const
    {
        TestFile::Write(m_folder.PathOf("vars.txt"), text);
        FSystem::LoadTestVariables(m_folder.PathOf("vars.txt"));
    }
};

// --- Where the plug-ins are -------------------------------------------------

struct LayoutCase
{
    const char* szName;
    const char* szHost;
    const char* szInterpreter;
    const char* szController;
};

// Plug-ins lie in the folder of the host program, unless that folder itself is called bin in any
// case; then they lie one level up. For "bin/app/host" the last folder is app, so the bin above it
// changes nothing. A backslash separates folders just as a slash does.
const LayoutCase LAYOUT_CASES[] = {
    {"beside the program", "app/host", "app/Interpreter/alpha.so", "app/Controller/beta.so"},
    {"beside the bin folder", "bin/host", "Interpreter/alpha.so", "Controller/beta.so"},
    {"bin in capitals", "BIN/host", "Interpreter/alpha.so", "Controller/beta.so"},
    {"only the last folder counts", "bin/app/host", "bin/app/Interpreter/alpha.so",
     "bin/app/Controller/beta.so"},
    {"windows separators", "app\\host", "app/Interpreter/alpha.so", "app/Controller/beta.so"},
};

// Uses WithParamInterface, not TestWithParam, because Startup already derives from the test base
// class and a second copy of it would be ambiguous.
class PluginFolders : public Startup, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(PluginFolders, LoadsThePluginsBesideTheProgram)
{
    Place(PLUGIN_ALPHA, GetParam().szInterpreter);
    Place(PLUGIN_BETA, GetParam().szController);
    // Libraries from earlier tests may still be counted, so the check is on the increase: exactly
    // the two placed above.
    const size_t loaded = FSystemState::LoadedLibraryCount();
    FBoxCapture boxes;
    Start(GetParam().szHost);
    EXPECT_TRUE(Registered("ServicesAlpha", "Interpreter"));
    EXPECT_TRUE(Registered("ServicesBeta", "Controller"));
    EXPECT_EQ(FSystemState::LoadedLibraryCount(), loaded + 2);
    EXPECT_EQ(boxes.Captions(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Layouts, PluginFolders, ::testing::ValuesIn(LAYOUT_CASES), CaseName());

TEST_F(Startup, LoadsTheInterpreterBesideTheTestProgram)
{
    FBoxCapture boxes;
    // With no host path given, the plug-ins come from beside the running test program, so nothing
    // is placed in the test's folder.
    FSystem::Initialize(DataFolder());
    EXPECT_TRUE(Registered("ServicesInterpreter", "Interpreter"));
    EXPECT_EQ(boxes.Captions(), std::vector<std::string>{});
}

// --- Reports ----------------------------------------------------------------

TEST_F(Startup, ALibraryThatFailsIsReportedAndTheRestLoad)
{
    // Text under a library's name: the search finds it, but the loader refuses it.
    TestFile::Write(m_folder.PathOf("Interpreter/broken.so"), "not a library");
    Place(PLUGIN_ALPHA, "Interpreter/alpha.so");
    TestFile::Write(m_folder.PathOf("Controller/broken.so"), "not a library");
    Place(PLUGIN_BETA, "Controller/beta.so");
    // A library that fails here raises no box, unlike those in the other two folders.
    TestFile::Write(m_folder.PathOf("Comm/broken.so"), "not a library");
    FBoxCapture boxes;
    // The host lies in bin, so the plug-in folders are directly in the test's folder.
    Start("bin/host");

    EXPECT_TRUE(Registered("ServicesAlpha", "Interpreter"));
    EXPECT_TRUE(Registered("ServicesBeta", "Controller"));
    // The order matters as well: the interpreter's notice comes before the controller's. The loop
    // below depends on there being two boxes.
    ASSERT_EQ(boxes.Captions(), (std::vector<std::string>{"NOTICE", "NOTICE"}))
        << "nothing for the comm folder";
    for (const auto& [box, folder] :
         {std::pair{boxes.m_boxes[0], "Interpreter"}, {boxes.m_boxes[1], "Controller"}})
    {
        const std::string start =
            "Load " + m_folder.PathOf(std::string(folder) + "/broken.so") + " (0x00000000)\nError code: ";
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. The loader's own words after it vary and need only be present.
        EXPECT_EQ(box.strText.rfind(start, 0), 0u) << box.strText;
        EXPECT_GT(box.strText.size(), start.size()) << "the loader's reason follows";
    }
}

TEST_F(Startup, NoInterpreterIsFatalButStartUpGoesOn)
{
    std::filesystem::create_directories(m_folder.PathOf("Interpreter"));
    // A file without a library's extension is neither loaded nor reported, so the folder counts as
    // empty.
    TestFile::Write(m_folder.PathOf("Interpreter/readme.txt"), "not a library");
    Place(PLUGIN_BETA, "Controller/beta.so");
    FBoxCapture boxes;
    Start("bin/host");

    // The caption sounds final, but start-up carries on: the checks below find the controller and
    // today's log.
    ASSERT_EQ(boxes.Captions(), std::vector<std::string>{"Fatal Error"});
    EXPECT_EQ(boxes.m_boxes[0].strText,
              "No interpreter components found in\n" + m_folder.PathOf("Interpreter"));
    EXPECT_TRUE(Registered("ServicesBeta", "Controller")) << "the controllers still load";
    EXPECT_TRUE(std::filesystem::exists(DataFolder() + TodaysLogName()));
}

TEST_F(Startup, DebugBuildsOfPluginsAreSkipped)
{
    // A capital D right before ".so" marks a library to skip. "betaD.SO" doesn't match that mark,
    // yet it is still found as a library. It registers under Controller although it lies in the
    // Interpreter folder, so the plug-in decides the category. One loaded library is also enough
    // to avoid the fatal box.
    Place(PLUGIN_ALPHA, "Interpreter/alphaD.so");
    Place(PLUGIN_BETA, "Interpreter/betaD.SO"); // the test is case-sensitive
    FBoxCapture boxes;
    Start("bin/host");
    EXPECT_FALSE(Registered("ServicesAlpha", "Interpreter"));
    EXPECT_TRUE(Registered("ServicesBeta", "Controller"));
    EXPECT_EQ(boxes.Captions(), std::vector<std::string>{});
}

// --- Tracking files ---------------------------------------------------------

TEST_F(Startup, PruningKeepsTheTenNewestAndTodaysFile)
{
    // Filled from January to December, so the oldest names come first and the expected set can
    // skip the first two.
    std::vector<std::string> dated;
    for (int month = 1; month <= 12; ++month)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Log_20%02d15.txt", month);
        dated.push_back(name);
        TestFile::Write(DataFolder() + name, "old log");
    }
    // A letter among the digits, five digits, seven digits and none: such names neither count
    // towards the ten nor get deleted.
    const std::vector<std::string> malformed = {"Log_0101a5.txt", "Log_10101.txt", "Log_0101011.txt",
                                                "Log_.txt"};
    for (const std::string& name : malformed)
        TestFile::Write(DataFolder() + name, "not a dated log");
    FBoxCapture boxes;
    Start("bin/host");

    std::set<std::string> expected(dated.begin() + 2, dated.end());
    expected.insert(malformed.begin(), malformed.end());
    // Today's log comes on top of the ten that are kept, so eleven dated files remain.
    expected.insert(TodaysLogName());
    std::set<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        present.insert(entry.path().filename().string());
    EXPECT_EQ(present, expected) << "the two oldest are gone, unreadable dates are left alone";
}

TEST_F(Startup, TrackingFilesSortNewestFirst)
{
    // The six digits are ordered as a plain number, so 991231 comes before 250101. 030000 is left
    // out and 030001 is the first that counts. A letter or a sign among the six characters rules a
    // name out.
    for (const char* name : {"Log_240105.txt", "Log_991231.txt", "Log_030001.txt", "Log_030000.txt",
                             "Log_24010x.txt", "Log_-12345.txt", "Log_250101.txt", "other.txt"})
        TestFile::Write(DataFolder() + name, "");
    // Its date would put it second in the list, so its absence shows that folders are passed over.
    std::filesystem::create_directories(DataFolder() + "Log_260101.txt"); // a folder
    const std::unique_ptr<SStringList> sorted = FSystem::GetSortedListOfTrackingFiles(DataFolder());
    std::vector<std::string> names;
    for (const std::string& path : *sorted)
        names.push_back(path.substr(path.rfind('/') + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"Log_991231.txt", "Log_250101.txt", "Log_240105.txt",
                                               "Log_030001.txt"}))
        << "dates up to 030000 do not count";
    EXPECT_EQ(sorted->front(), DataFolder() + "Log_991231.txt") << "full paths";
}

TEST_F(Startup, FileNamesAreFullPathsOfMatchingFiles)
{
    TestFile::Write(m_folder.PathOf("a.nc"), "");
    TestFile::Write(m_folder.PathOf("b.NC"), "");
    TestFile::Write(m_folder.PathOf("c.txt"), "");
    // The pattern ignores case, so b.NC matches too. The names are compared as a set, which leaves
    // their order open.
    const std::unique_ptr<SStringList> names = FSystem::GetFileNames(m_folder.Path().string(), "*.nc");
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()),
              (std::set<std::string>{m_folder.PathOf("a.nc"), m_folder.PathOf("b.NC")}));
}

TEST_F(Startup, TheDataFolderIsCreatedWithItsParents)
{
    FBoxCapture boxes;
    FSystem::Initialize(m_folder.Text() + "x/y/data/", m_folder.PathOf("bin/host"));
    EXPECT_TRUE(std::filesystem::exists(m_folder.Text() + "x/y/data/" + TodaysLogName()));
}

TEST_F(Startup, ExitWritesTheTrafficHistoryToTheLog)
{
    FBoxCapture boxes;
    Start("bin/host");
    FSys::Track(true, 0x1234, 8);
    FSys::Track(false, 0x5A, 9);
    // The history goes to the log on exit, so the file is read only afterwards.
    FSystem::Exit();
    const std::string log = TestFile::Read(DataFolder() + TodaysLogName());
    EXPECT_NE(log.find("=== DUMP BEGIN ==="), std::string::npos);
    // Channel and value are looked for separately, which leaves open what stands between them in a
    // line.
    EXPECT_NE(log.find("\t8\t"), std::string::npos);
    EXPECT_NE(log.find("\tO\t1234\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tI\t5A\n"), std::string::npos) << log;
}

TEST_F(Startup, TheProcessRunsOnItsLowestProcessor)
{
    uint64_t before = 0;
    uint64_t system = 0;
    ASSERT_TRUE(SProcess::GetAffinityMasks(before, system));
    FBoxCapture boxes;
    Start("bin/host");
    uint64_t after = 0;
    ASSERT_TRUE(SProcess::GetAffinityMasks(after, system));
    // Keeps only the lowest set bit: for processors 2 and 3 the mask is 12 and the result 4. A
    // mask with a single bit stays as it is, which matters when an earlier start-up has already
    // narrowed it.
    EXPECT_EQ(after, before & (~before + 1));
}

// --- Test variables ---------------------------------------------------------

struct HistoryCase
{
    const char* szName;
    const char* szVariables;
    int iHistory;
};

// Without a variable a channel keeps 2000 lines. When several are set, the order in the file
// doesn't decide: 10K wins although 50K comes first.
const HistoryCase HISTORY_CASES[] = {
    {"no test variables", "", 2000},
    {"ten before fifty", "TRACK_IO_50K\nTRACK_IO_10K\n", 10000},
    {"trimmed line counts", "  TRACK_IO_20K \t\r\n", 20000},
};

class CommHistory : public Startup, public ::testing::WithParamInterface<HistoryCase>
{
};

TEST_P(CommHistory, CommChannelsKeepAsManyLinesAsTheTestVariablesSay)
{
    // Has to come before Start, which sets the channels up with the length found in the variables.
    LoadVariables(GetParam().szVariables);
    FBoxCapture boxes;
    Start("bin/host");
    // Tracks one line more than the channel keeps, 2001 for a history of 2000, so the count also
    // shows that the surplus is dropped.
    for (int i = 0; i <= GetParam().iHistory; ++i)
        STracker::Track("%d", i, false, 9);
    EXPECT_EQ(TrackedTexts(STracker::HistoryText(9)).size(), static_cast<size_t>(GetParam().iHistory));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CommHistory, ::testing::ValuesIn(HISTORY_CASES), CaseName());

struct VariableCase
{
    const char* szName;
    const char* szFile;
    const char* szVariable;
    bool bSet;
};

// A variable is a whole line with the blanks around it removed, compared with case. Blank lines
// are skipped, so the empty name is never set.
const VariableCase VARIABLE_CASES[] = {
    {"line as it is", "ONE\nTWO\n", "TWO", true},
    {"blanks around the line", "  ONE  \r\n", "ONE", true},
    {"last line without a line end", "ONE\nTWO", "TWO", true},
    {"names are case-sensitive", "ONE\n", "one", false},
    {"no partial match", "ONE_MORE\n", "ONE", false},
    {"empty lines are no variable", "\n  \n", "", false},
};

class TestVariables : public Startup, public ::testing::WithParamInterface<VariableCase>
{
};

TEST_P(TestVariables, LinesOfTheFileAreTheVariables)
{
    LoadVariables(GetParam().szFile);
    EXPECT_EQ(FSystem::TestVar(GetParam().szVariable), GetParam().bSet);
}

INSTANTIATE_TEST_SUITE_P(Files, TestVariables, ::testing::ValuesIn(VARIABLE_CASES), CaseName());

TEST_F(Startup, AMissingTestVariablesFileSetsNothing)
{
    // A missing file is no error; it just leaves the set empty.
    FSystem::LoadTestVariables(m_folder.PathOf("missing.txt"));
    EXPECT_FALSE(FSystem::TestVar("TRACK_IO_10K"));
    EXPECT_FALSE(FSystem::TestVar(""));
}

TEST(StartupFiles, TestVariablesLieBesideTheExecutable)
{
    // On Linux this link points to the running executable, so the expected path doesn't depend on
    // the working directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(FSystem::GetTestVariablesPNE(), (executable.parent_path() / "TarvexTestVars.txt").string());
}
} // namespace
