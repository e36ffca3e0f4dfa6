/*
 * Tests STracker's formatting, its log file, its channel histories and its dump. Track fills a
 * value into a text and keeps the line in its channel's history; a line also reaches the file if
 * its flag asks for it and writing is enabled. All of this is static state, so the fixture
 * destroys the tracker before and after each test and gives each one a file in its own folder. The
 * last test looks at the log's descriptor through the proc file system.
 */
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"
#include "tarvex_test/TestFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
class STrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears whatever earlier tests traced, so each test begins without histories or an open
        // log.
        STracker::Destroy();
        m_strPath = m_folder.PathOf("tracker.txt");
    }
    void TearDown() override { STracker::Destroy(); }
    std::string FileText() const { return TestFile::Read(m_strPath); }

    FTempFolder m_folder;
    std::string m_strPath;
};

struct FormatCase
{
    const char* szName;
    const char* szFormat;
    long lValue;
    const char* szExpected;
};

// The value is always an integer, so only the first integer placeholder takes it. A %s must stay
// as text, because printf would read the number as a pointer.
const FormatCase FORMAT_CASES[] = {
    {"decimal", "The mode is: %d", 3, "The mode is: 3"},
    {"hexadecimal after tabs", "\tO\t%X", 0xBEEF, "\tO\tBEEF"},
    {"padded hexadecimal", "[0x%08X]", 0x1A, "[0x0000001A]"},
    {"long conversion", "%ld items", -12, "-12 items"},
    {"no placeholder", "*** ASSERT failed!", 7, "*** ASSERT failed!"},
    {"percent escape", "100%% at %d", 5, "100% at 5"},
    {"string conversion stays text", "%s and %d", 4, "%s and 4"},
    {"only the first integer is filled", "%d %d", 9, "9 %d"},
    {"dangling percent", "50%", 1, "50%"},
};

class STrackerFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(STrackerFormatTest, FillsTheIntegerPlaceholder)
{
    EXPECT_EQ(STracker::FormatValue(GetParam().szFormat, GetParam().lValue), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Formats, STrackerFormatTest, ::testing::ValuesIn(FORMAT_CASES), CaseName());

TEST(STrackerTimeStamp, FormatsHoursToMilliseconds)
{
    SYSTEMTIME time;
    time.wHour = 10;
    time.wMinute = 0;
    time.wSecond = 2;
    time.wMilliseconds = 30;
    // Each part is padded to a fixed width, the milliseconds to three digits: 30 becomes 030, as a
    // plain .30 would read as 300.
    EXPECT_EQ(STracker::MakeTimeStamp(time), "10:00:02.030");
}

TEST_F(STrackerTest, WritesOnlyOnceEnabled)
{
    STracker::Initialize(m_strPath, false);
    // The third argument asks for the line to go to the file. Here it has no effect, as the
    // tracker was initialized disabled, and enabling it later does not write the line after all.
    STracker::Track("before %d", 1, true, 10);
    STracker::Enable();
    STracker::Track("after %d", 2, true, 10);
    STracker::Track("kept only %d", 3, false, 10);
    const std::string text = FileText();
    EXPECT_EQ(text.find("before 1"), std::string::npos);
    // The search starts at the tab after the time stamp, because the stamp differs on every run.
    EXPECT_NE(text.find("\t10\tafter 2\n"), std::string::npos);
    EXPECT_EQ(text.find("kept only"), std::string::npos);
}

TEST_F(STrackerTest, ChannelHistoryKeepsTheNewestEntriesCutToSize)
{
    // Channel 4 keeps two entries of up to 20 characters, so the third entry pushes out the first.
    STracker::InitializeChannel(4, 2, 20);
    for (int i = 1; i <= 3; ++i)
        STracker::Track("entry %d", i, false, 4);
    const std::string history = STracker::HistoryText(4);
    EXPECT_EQ(history.find("entry 1"), std::string::npos);
    EXPECT_NE(history.find("entry 2"), std::string::npos);
    EXPECT_NE(history.find("entry 3"), std::string::npos);

    // The limit of 12 applies to the message text alone: of 16 characters the first 12 remain,
    // while the stamp and the channel number in front are not counted.
    STracker::InitializeChannel(5, 10, 12);
    STracker::Track("0123456789abcdef", 0, false, 5);
    const std::string cut = STracker::HistoryText(5);
    EXPECT_NE(cut.find("\t5\t0123456789ab\n"), std::string::npos) << cut;
}

TEST_F(STrackerTest, DumpWritesCapturesThenChannelsInOrder)
{
    STracker::Initialize(m_strPath, true);
    STracker::SetHistoryLength(5);
    STracker::CaptureLine(42, "File.cpp", false);
    // Tracked in reverse on purpose: the dump must list channel 2 before channel 9, by number and
    // not by time.
    STracker::Track("second channel", 0, false, 9);
    STracker::Track("first channel", 0, false, 2);
    STracker::DumpInfo();
    const std::string text = FileText();
    const size_t begin = text.find("=== DUMP BEGIN ===");
    const size_t capture = text.find("\tLINE\tFile.cpp(42)");
    const size_t first = text.find("\t2\tfirst channel");
    const size_t second = text.find("\t9\tsecond channel");
    const size_t end = text.find("=== DUMP END ===");
    // With the end marker known to be present, the chain below also catches missing lines: npos is
    // the largest size_t, so an absent line fails the comparison in which it should be the smaller
    // one.
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(begin, capture);
    EXPECT_LT(capture, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, end);
}

TEST_F(STrackerTest, DestroyForgetsHistories)
{
    STracker::Track("x", 0, false, 3);
    STracker::Destroy();
    // Channel 3 was never set up, yet Track accepted it; after Destroy its history reads as empty
    // text.
    EXPECT_EQ(STracker::HistoryText(3), "");
}

TEST_F(STrackerTest, TrackingFromManyThreadsLosesNothing)
{
    // Room for 4000 entries against 4 * 500 = 2000 tracked, so a low count cannot come from old
    // entries being pushed out.
    STracker::InitializeChannel(7, 4000, 100);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 500; ++i)
                    STracker::Track("n %d", i, false, 7);
            });
    for (auto& thread : threads)
        thread.join();
    const std::string history = STracker::HistoryText(7);
    // Each entry ends with one newline and the texts contain none, so newlines count entries.
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 2000);
}

// The descriptor this process has open on `path`, or -1.
int DescriptorOf(const std::string& path)
{
    // The links under /proc/self/fd hold resolved paths, so the given path is resolved too.
    // canonical throws if the file does not exist.
    const std::filesystem::path file = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        std::error_code error;
        // A link that cannot be read yields an empty path, which matches nothing, and the search
        // goes on without an exception.
        if (std::filesystem::read_symlink(entry.path(), error) == file)
            return std::stoi(entry.path().filename().string());
    }
    return -1;
}

TEST_F(STrackerTest, TheLogTakesNoStandardDescriptorAndClosesOnExec)
{
    // With standard input closed, 0 is the lowest free descriptor.
    const int savedInput = ::dup(STDIN_FILENO);
    ::close(STDIN_FILENO);
    // An ordinary open would now receive descriptor 0, and anything reading standard input would
    // then read the log.
    STracker::Initialize(m_strPath, true);
    const int log = DescriptorOf(m_strPath);
    // F_GETFD fails with -1 on a closed descriptor. Asked after DescriptorOf has returned, since
    // its directory iterator can itself occupy descriptor 0 while it runs.
    const bool inputStaysClosed = ::fcntl(STDIN_FILENO, F_GETFD) == -1;
    // Read before Destroy, while the log is still open. If no descriptor was found, the flags stay
    // 0 and the last check fails.
    const int flags = log >= 0 ? ::fcntl(log, F_GETFD) : 0;
    STracker::Destroy();
    if (savedInput >= 0)
    {
        ::dup2(savedInput, STDIN_FILENO);
        ::close(savedInput);
    }
    // Checked only after standard input is restored, so the results had to be stored in locals
    // first.
    EXPECT_GT(log, STDERR_FILENO);
    EXPECT_TRUE(inputStaysClosed);
    // With this flag set, a program started through exec does not inherit the log.
    EXPECT_NE(0, flags & FD_CLOEXEC);
}
} // namespace
