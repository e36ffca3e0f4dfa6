#include "GcodeFileSource.h"
#include "GcodeTextSource.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/EndlessInput.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Every line of a source, read in order.
std::vector<std::string> ReadAll(FGcodeLineSource& source)
{
    std::vector<std::string> lines;
    std::string text;
    for (int n = 1; source.GetLine(n, text); ++n)
        lines.push_back(text);
    return lines;
}

struct SplitCase
{
    const char* szName;
    std::string strBytes;
    std::vector<std::string> vExpected;
};

const SplitCase SPLIT_CASES[] = {
    {"CrLfAndLfEachEndOneLine", "A\r\nB\nC", {"A", "B", "C"}},
    {"LfCrIsOnePair", "A\n\rB", {"A", "B"}},
    {"CrAlone", "A\rB\r", {"A", "B"}},
    {"EmptyLinesInsideCount", "A\n\n\nB\n", {"A", "", "", "B"}},
    {"EmptyTailIsNoLine", "A\n", {"A"}},
    {"TwoCrsAreTwoEnds", "A\r\rB", {"A", "", "B"}},
    {"EmptyText", "", {}},
    // A window of the file source without a CR ends its lines at LF alone;
    // the byte after its last LF may still pair with it from the next window.
    {"LfCrPairAcrossAWindowWithoutCr",
     std::string(FGcodeFileSource::WINDOW_BYTES - 1, 'x') + "\n\rB\nC",
     {std::string(FGcodeFileSource::WINDOW_BYTES - 1, 'x'), "B", "C"}},
    {"WindowWithoutCrThenOneWithCrs",
     "A\n" + std::string(FGcodeFileSource::WINDOW_BYTES, 'x') + "\rB\r\nC",
     {"A", std::string(FGcodeFileSource::WINDOW_BYTES, 'x'), "B", "C"}},
};

class LineSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(LineSplitTest, TextSourceSplitsLines)
{
    FGcodeTextSource source("t", GetParam().strBytes);
    EXPECT_EQ(ReadAll(source), GetParam().vExpected);
    EXPECT_EQ(source.GetLineCount(), static_cast<int>(GetParam().vExpected.size()));
}

TEST_P(LineSplitTest, FileSourceSplitsLines)
{
    const FTempFolder folder;
    FGcodeFileSource source(folder.Write("split.nc", GetParam().strBytes));
    ASSERT_TRUE(source.IsOpen());
    EXPECT_EQ(ReadAll(source), GetParam().vExpected);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LineSplitTest, ::testing::ValuesIn(SPLIT_CASES), CaseName());

// A file much longer than the read window, with a CR LF pair split across
// the window's edge: lines read in order and again out of order agree.
TEST(FileSourceTest, LinesAcrossWindowsReadInAnyOrder)
{
    const size_t window = FGcodeFileSource::WINDOW_BYTES;
    const FTempFolder folder;
    std::vector<std::string> expected;
    std::string bytes;
    auto add = [&](const std::string& line)
    {
        expected.push_back(line);
        bytes += line + "\r\n";
    };
    while (bytes.size() + 40 < window)
        add("G1 X" + std::to_string(expected.size()));
    // This line's CR is the last byte of the first window, its LF the first of the next.
    add(std::string(window - 1 - bytes.size(), 'N'));
    while (bytes.size() < 3 * window)
        add("G1 Y" + std::to_string(expected.size()));
    FGcodeFileSource source(folder.Write("window.nc", bytes));
    EXPECT_EQ(ReadAll(source), expected);
    std::string text;
    for (int n : {3, static_cast<int>(expected.size()), 1, static_cast<int>(expected.size()) / 2})
    {
        ASSERT_TRUE(source.GetLine(n, text));
        EXPECT_EQ(text, expected[n - 1]) << "line " << n;
    }
    EXPECT_FALSE(source.GetLine(static_cast<int>(expected.size()) + 1, text));
}

TEST(FileSourceTest, OpensFilesBesideItOnce)
{
    const FTempFolder folder;
    folder.Write("sub.ngc", "G0 X1\n");
    FGcodeFileSource main(folder.Write("main.nc", "M98 P1\n"));
    FGcodeLineSource* sub = main.OpenBeside("sub.ngc");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, main.OpenBeside("sub.ngc"));
    EXPECT_EQ(main.OpenBeside("missing.ngc"), nullptr);
    std::string text;
    ASSERT_TRUE(sub->GetLine(1, text));
    EXPECT_EQ(text, "G0 X1");
}

// Only regular files are read: a FIFO would keep the opener waiting, a
// device may never end.
class FileSourceRefusalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder.Path() / "parts");
        m_upFifo = std::make_unique<FHeldFifo>(m_folder.PathOf("pipe.nc"));
    }
    void TearDown() override { m_upFifo.reset(); }

    FTempFolder m_folder;
    std::unique_ptr<FHeldFifo> m_upFifo;
};

TEST_F(FileSourceRefusalTest, AnythingButARegularFileStaysClosed)
{
    for (const std::string& path :
         {m_folder.PathOf("pipe.nc"), std::string("/dev/zero"), m_folder.PathOf("parts")})
    {
        FGcodeFileSource source(path);
        EXPECT_FALSE(source.IsOpen()) << path;
        std::string text;
        EXPECT_FALSE(source.GetLine(1, text)) << path;
    }
    FGcodeFileSource main(m_folder.Write("main.nc", "#pipe.nc\n"));
    EXPECT_EQ(main.OpenBeside("pipe.nc"), nullptr);
    EXPECT_EQ(main.OpenBeside("parts"), nullptr);
}

// Of a line longer than a program's lines may be, only the start is kept; the
// lines after it come as usual, also out of order.
TEST(FileSourceTest, ATooLongLineKeepsOnlyItsStart)
{
    const size_t limit = FProgramFile::LINE_LENGTH_MAX;
    const FTempFolder folder;
    FGcodeFileSource source(folder.Write("too_long.nc", "A\r\n" + std::string(3 * limit, 'x') + "\r\nB\r\n" +
                                                            std::string(limit, 'y') + "\nC"));
    const std::vector<std::string> expected{"A", std::string(limit + 1, 'x'), "B", std::string(limit, 'y'),
                                            "C"};
    EXPECT_EQ(ReadAll(source), expected);
    std::string text;
    ASSERT_TRUE(source.GetLine(3, text));
    EXPECT_EQ(text, "B");
    ASSERT_TRUE(source.GetLine(2, text));
    EXPECT_TRUE(FGcodeLineSource::IsTooLong(text));
}

TEST(TextSourceTest, FilesBesideComeFromTheFolder)
{
    auto folder = std::make_shared<FGcodeTextSource::Folder>(FGcodeTextSource::Folder{{"a.ngc", "X1"}});
    FGcodeTextSource main("main.ngc", "", folder);
    ASSERT_NE(main.OpenBeside("a.ngc"), nullptr);
    EXPECT_EQ(main.OpenBeside("a.ngc"), main.OpenBeside("a.ngc"));
    EXPECT_EQ(main.OpenBeside("b.ngc"), nullptr);
}
} // namespace
