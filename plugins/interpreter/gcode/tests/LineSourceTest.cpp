#include "GcodeFileSource.h"
#include "GcodeTextSource.h"
#include "tarvex/program/ProgramFile.h"
#include "SpecialFileSupport.h"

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

// Test names and failure messages show the case's name, not its bytes.
inline void PrintTo(const SplitCase& row, std::ostream* out)
{
    *out << row.szName;
}

const SplitCase SPLIT_CASES[] = {
    {"CrLfAndLfEachEndOneLine", "A\r\nB\nC", {"A", "B", "C"}},
    {"LfCrIsOnePair", "A\n\rB", {"A", "B"}},
    {"CrAlone", "A\rB\r", {"A", "B"}},
    {"EmptyLinesInsideCount", "A\n\n\nB\n", {"A", "", "", "B"}},
    {"EmptyTailIsNoLine", "A\n", {"A"}},
    {"TwoCrsAreTwoEnds", "A\r\rB", {"A", "", "B"}},
    {"EmptyText", "", {}},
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
    std::string path = ::testing::TempDir() + "split_" + GetParam().szName + ".nc";
    std::ofstream(path, std::ios::binary) << GetParam().strBytes;
    FGcodeFileSource source(path);
    ASSERT_TRUE(source.IsOpen());
    EXPECT_EQ(ReadAll(source), GetParam().vExpected);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LineSplitTest, ::testing::ValuesIn(SPLIT_CASES),
                         [](const auto& info) { return std::string(info.param.szName); });

// A file much longer than the read window, with a CR LF pair split across
// the window's edge: lines read in order and again out of order agree.
TEST(FileSourceTest, LinesAcrossWindowsReadInAnyOrder)
{
    const size_t window = FGcodeFileSource::WINDOW_BYTES;
    std::string path = ::testing::TempDir() + "window.nc";
    std::vector<std::string> expected;
    std::string bytes;
    auto add = [&](const std::string& line) {
        expected.push_back(line);
        bytes += line + "\r\n";
    };
    while (bytes.size() + 40 < window)
        add("G1 X" + std::to_string(expected.size()));
    // This line's CR is the last byte of the first window, its LF the first of the next.
    add(std::string(window - 1 - bytes.size(), 'N'));
    while (bytes.size() < 3 * window)
        add("G1 Y" + std::to_string(expected.size()));
    std::ofstream(path, std::ios::binary) << bytes;
    FGcodeFileSource source(path);
    EXPECT_EQ(ReadAll(source), expected);
    std::string text;
    for (int n : {3, static_cast<int>(expected.size()), 1, static_cast<int>(expected.size()) / 2})
    {
        ASSERT_TRUE(source.GetLine(n, text));
        EXPECT_EQ(text, expected[n - 1]) << "line " << n;
    }
    EXPECT_FALSE(source.GetLine(static_cast<int>(expected.size()) + 1, text));
    std::remove(path.c_str());
}

TEST(FileSourceTest, OpensFilesBesideItOnce)
{
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "beside";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "main.nc") << "M98 P1\n";
    std::ofstream(folder / "sub.ngc") << "G0 X1\n";
    FGcodeFileSource main((folder / "main.nc").string());
    FGcodeLineSource* sub = main.OpenBeside("sub.ngc");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, main.OpenBeside("sub.ngc"));
    EXPECT_EQ(main.OpenBeside("missing.ngc"), nullptr);
    std::string text;
    ASSERT_TRUE(sub->GetLine(1, text));
    EXPECT_EQ(text, "G0 X1");
    std::filesystem::remove_all(folder);
}

// Only regular files are read: a FIFO would keep the opener waiting, a
// device may never end.
class FileSourceRefusalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::path(::testing::TempDir()) / ("refusal_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder / "parts");
        m_upFifo = std::make_unique<FHeldFifo>((m_folder / "pipe.nc").string());
    }
    void TearDown() override
    {
        m_upFifo.reset();
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
    std::unique_ptr<FHeldFifo> m_upFifo;
};

TEST_F(FileSourceRefusalTest, AnythingButARegularFileStaysClosed)
{
    for (const std::string& path :
         {(m_folder / "pipe.nc").string(), std::string("/dev/zero"), (m_folder / "parts").string()})
    {
        FGcodeFileSource source(path);
        EXPECT_FALSE(source.IsOpen()) << path;
        std::string text;
        EXPECT_FALSE(source.GetLine(1, text)) << path;
    }
    std::ofstream(m_folder / "main.nc") << "#pipe.nc\n";
    FGcodeFileSource main((m_folder / "main.nc").string());
    EXPECT_EQ(main.OpenBeside("pipe.nc"), nullptr);
    EXPECT_EQ(main.OpenBeside("parts"), nullptr);
}

// Of a line longer than a program's lines may be, only the start is kept; the
// lines after it come as usual, also out of order.
TEST(FileSourceTest, ATooLongLineKeepsOnlyItsStart)
{
    const size_t limit = FProgramFile::LINE_LENGTH_MAX;
    std::string path = ::testing::TempDir() + "too_long.nc";
    std::ofstream(path, std::ios::binary) << "A\r\n"
                                          << std::string(3 * limit, 'x') << "\r\nB\r\n"
                                          << std::string(limit, 'y') << "\nC";
    FGcodeFileSource source(path);
    const std::vector<std::string> expected{"A", std::string(limit + 1, 'x'), "B", std::string(limit, 'y'),
                                            "C"};
    EXPECT_EQ(ReadAll(source), expected);
    std::string text;
    ASSERT_TRUE(source.GetLine(3, text));
    EXPECT_EQ(text, "B");
    ASSERT_TRUE(source.GetLine(2, text));
    EXPECT_TRUE(FGcodeLineSource::IsTooLong(text));
    std::remove(path.c_str());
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
