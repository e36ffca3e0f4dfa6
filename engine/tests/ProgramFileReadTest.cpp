#include "ProgramFileTestSupport.h"

#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace
{

const std::string CHUNK_FILLER(FProgramFile::CHUNK_SIZE - 1, 'x');
// The last byte of the first stream buffer, in which the lines are counted
// at open.
const std::string BUFFER_FILLER(FProgramFile::STREAM_BUFFER_BYTES - 1, 'w');

struct LineEndCase
{
    const char* szName;
    std::string strBytes;
    std::vector<std::string> astrLines;
};

const LineEndCase LINE_END_CASES[] = {
    {"CR LF", "A\r\nB\r\nC", {"A", "B", "C"}},
    {"CR LF then LF", "A\r\nB\nC", {"A", "B", "C"}},
    {"LF CR", "A\n\rB", {"A", "B"}},
    {"lone CR", "A\rB\rC\r", {"A", "B", "C"}},
    {"lone LF", "A\nB\n", {"A", "B"}},
    {"mixed", "A\r\nB\nC\rD\n\rE", {"A", "B", "C", "D", "E"}},
    {"empty lines", "A\n\nB\r\n\r\nC\r\rD", {"A", "", "B", "", "C", "", "D"}},
    {"LF then LF CR then CR", "A\n\n\r\rB", {"A", "", "", "B"}},
    {"only line ends", "\r\n\r\n", {"", ""}},
    {"no final line end", "G1 X1\nG1 X2", {"G1 X1", "G1 X2"}},
    {"empty tail is no line", "A\n", {"A"}},
    {"empty file", "", {}},
    // Byte 1999 of the file is the last byte of the first chunk.
    {"CR LF split across chunks", CHUNK_FILLER + "\r\nB", {CHUNK_FILLER, "B"}},
    {"LF CR split across chunks", CHUNK_FILLER + "\n\rB", {CHUNK_FILLER, "B"}},
    {"two CRs across chunks are two line ends", CHUNK_FILLER + "\r\rB", {CHUNK_FILLER, "", "B"}},
    {"CR LF at the end of the second chunk",
     std::string(2 * FProgramFile::CHUNK_SIZE - 1, 'y') + "\r\nB",
     {std::string(2 * FProgramFile::CHUNK_SIZE - 1, 'y'), "B"}},
    {"line longer than two chunks", std::string(5000, 'z') + "\nB", {std::string(5000, 'z'), "B"}},
    {"file ends with CR on the chunk boundary", CHUNK_FILLER + "\r", {CHUNK_FILLER}},
    // A chunk without a CR is searched for LF alone; the next chunk may hold CRs.
    {"chunk of LF only then a chunk with CRs", CHUNK_FILLER + "\nB\rC\r\nD", {CHUNK_FILLER, "B", "C", "D"}},
    {"line from a chunk of LF only ends at a CR",
     "A\n" + std::string(FProgramFile::CHUNK_SIZE - 2, 'x') + "y\rB",
     {"A", std::string(FProgramFile::CHUNK_SIZE - 2, 'x') + "y", "B"}},
    {"chunk with a CR then a chunk of LF only",
     "A\r" + std::string(FProgramFile::CHUNK_SIZE - 3, 'x') + "\nB\nC",
     {"A", std::string(FProgramFile::CHUNK_SIZE - 3, 'x'), "B", "C"}},
    {"CR LF split across stream buffers", BUFFER_FILLER + "\r\nB", {BUFFER_FILLER, "B"}},
    {"LF CR split across stream buffers", BUFFER_FILLER + "\n\rB\rC", {BUFFER_FILLER, "B", "C"}},
    {"two CRs across stream buffers are two line ends", BUFFER_FILLER + "\r\rB", {BUFFER_FILLER, "", "B"}},
    {"line without an end across stream buffers", BUFFER_FILLER + "vw", {BUFFER_FILLER + "vw"}},
    {"stream buffer of LF only then one with CRs",
     "A\n" + BUFFER_FILLER + "\rB\r\nC",
     {"A", BUFFER_FILLER, "B", "C"}},
    {"runs of LF longer than a word of the count",
     "A" + std::string(16, '\n') + "B\n\n\n\n\n\n\n\nC",
     {"A", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "B", "", "", "", "", "", "", "", "C"}},
};

class ProgramFileLineEnds : public ProgramFolderTest, public ::testing::WithParamInterface<LineEndCase>
{
};

TEST_P(ProgramFileLineEnds, SequentialReadGivesTheLinesAndTheirCount)
{
    const auto file = OpenFile("p.nc", GetParam().strBytes);
    EXPECT_EQ(file->ReadToEnd(), GetParam().astrLines);
    EXPECT_EQ(file->GetLineCount(), static_cast<int>(GetParam().astrLines.size()));
}

TEST_P(ProgramFileLineEnds, IndexedLinesComeBackInAnyOrder)
{
    const auto file = OpenFile("p.nc", GetParam().strBytes);
    file->ReadToEnd();
    const std::vector<std::string>& lines = GetParam().astrLines;
    for (int n = static_cast<int>(lines.size()); n >= 1; --n)
    {
        EXPECT_EQ(file->GetLine(n), lines[n - 1]) << "line " << n;
        EXPECT_EQ(file->GetLineNumber(), n);
    }
}

TEST_P(ProgramFileLineEnds, ResetReadsTheSameLinesAgain)
{
    const auto file = OpenFile("p.nc", GetParam().strBytes);
    file->ReadToEnd();
    file->Reset();
    std::vector<std::string> again;
    for (std::string line = file->NextUnindexed(); line != "(none)"; line = file->NextUnindexed())
        again.push_back(line);
    EXPECT_EQ(again, GetParam().astrLines);
}

// Open sizes the index for every line the reader will find: reading to the
// end neither grows it nor leaves room to give back.
TEST_P(ProgramFileLineEnds, OpenSizesTheIndexForEveryLine)
{
    const auto file = OpenFile("p.nc", GetParam().strBytes);
    const std::size_t reserved = FProgramFile::GetLineIndexInfo(file->GetFileName()).uBytes;
    file->ReadToEnd();
    const FProgramFile::LineIndexInfo info = FProgramFile::GetLineIndexInfo(file->GetFileName());
    EXPECT_EQ(reserved, (GetParam().astrLines.size() + 2) * sizeof(uint32_t));
    EXPECT_EQ(info.uEntries * sizeof(uint32_t), reserved);
    EXPECT_EQ(info.uBytes, reserved);
}

INSTANTIATE_TEST_SUITE_P(EveryLineEnd, ProgramFileLineEnds, ::testing::ValuesIn(LINE_END_CASES), CaseName());

constexpr std::size_t LIMIT = FProgramFile::LINE_LENGTH_MAX;

// A line of `length` bytes between two short lines, with the given line end
// after each line but the last.
LineEndCase LongLineCase(const char* name, std::size_t length, const std::string& end)
{
    const std::string line(length, 'x');
    const std::string kept(std::min(length, LIMIT + 1), 'x');
    return {name, "A" + end + line + end + "B" + end + "C", {"A", kept, "B", "C"}};
}

// A line at most LINE_LENGTH_MAX long comes whole; a longer one comes cut to
// one byte more, and the lines after it keep their numbers and their text.
const LineEndCase LONG_LINE_CASES[] = {
    LongLineCase("just below the limit", LIMIT - 1, "\n"),
    LongLineCase("at the limit", LIMIT, "\r\n"),
    LongLineCase("one above the limit", LIMIT + 1, "\n"),
    LongLineCase("far above the limit", 3 * LIMIT, "\r\n"),
    // The long line starts at byte 2, so its CR is the last byte of a chunk.
    LongLineCase("CR LF split across chunks after a too long line",
                 525 * static_cast<std::size_t>(FProgramFile::CHUNK_SIZE) - 3, "\r\n"),
    LongLineCase("LF CR split across chunks after a too long line",
                 525 * static_cast<std::size_t>(FProgramFile::CHUNK_SIZE) - 3, "\n\r"),
    {"too long last line without a line end",
     "A\n" + std::string(LIMIT + 7, 'x'),
     {"A", std::string(LIMIT + 1, 'x')}},
};

INSTANTIATE_TEST_SUITE_P(LongLines, ProgramFileLineEnds, ::testing::ValuesIn(LONG_LINE_CASES), CaseName());

// The peak resident memory the action adds, in KiB, measured from the
// process's resident size before it; -1 where the system cannot say.
template <class Action> long PeakMemoryGrowthKiB(Action&& action)
{
    const auto statusValue = [](const std::string& key)
    {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word)
        {
            if (word == key)
            {
                long value = -1;
                status >> value;
                return value;
            }
        }
        return -1L;
    };
    // Writing 5 resets the peak to the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusValue("VmRSS:");
    action();
    const long peak = statusValue("VmHWM:");
    return before < 0 || peak < 0 ? -1 : peak - before;
}

class ProgramFileHugeLine : public ProgramFolderTest
{
};

// A 256 MiB line of zero bytes (a sparse file, as endless data without line
// ends would look) is read past with memory for about one line's limit.
TEST_F(ProgramFileHugeLine, IsReadInBoundedMemory)
{
    constexpr long GROWTH_MAX_KIB = 32 * 1024;
    constexpr off_t HUGE_LENGTH = off_t{256} * 1024 * 1024;
    const std::string path = PutFile("huge.nc", "A\n");
    {
        std::ofstream tail(path, std::ios::binary | std::ios::in | std::ios::out);
        tail.seekp(2 + HUGE_LENGTH);
        tail << "\nB\n";
    }
    if (PeakMemoryGrowthKiB([] {}) < 0)
        GTEST_SKIP() << "the system does not report peak memory";
    const auto readAndExit = [&path]
    {
        std::vector<std::string> lines;
        const long growth = PeakMemoryGrowthKiB(
            [&]
            {
                FTextProgramFile file(path);
                if (file.Open())
                    lines = file.ReadToEnd();
            });
        const bool read = lines == std::vector<std::string>{"A", std::string(LIMIT + 1, '\0'), "B"};
        std::fprintf(stderr, "lines read right: %d, peak growth %ld KiB\n", read, growth);
        std::_Exit(read && growth >= 0 && growth < GROWTH_MAX_KIB ? 0 : 1);
    };
    // In a child process, so that the peak is this reading's alone.
    EXPECT_EXIT(readAndExit(), ::testing::ExitedWithCode(0), "");
}

struct EndOfLineCase
{
    const char* szName;
    const char* szText;
    int iStart;
    int iEnd;
    bool bPair;
};

const EndOfLineCase END_OF_LINE_CASES[] = {
    {"none", "G0 X1", 0, -1, false},
    {"empty text", "", 0, -1, false},
    {"start at the end", "A\n", 2, -1, false},
    {"CR LF", "A\r\nB", 0, 1, true},
    {"LF CR", "A\n\rB", 0, 1, true},
    {"CR before a later LF", "A\rB\nC", 0, 1, false},
    {"LF before a later CR", "A\nB\rC", 0, 1, false},
    {"CR CR is no pair", "A\r\rB", 0, 1, false},
    {"LF LF is no pair", "A\n\nB", 0, 1, false},
    {"from the start given", "A\nB\r\nC", 2, 3, true},
    {"CR as the last byte", "A\r", 0, 1, false},
};

class FindEndOfLine : public ::testing::TestWithParam<EndOfLineCase>
{
};

TEST_P(FindEndOfLine, FindsTheFirstLineEndAndPairs)
{
    bool pair = !GetParam().bPair;
    EXPECT_EQ(FProgramFile::FindEndOfLine(GetParam().szText, GetParam().iStart, pair), GetParam().iEnd);
    EXPECT_EQ(pair, GetParam().bPair);
}

INSTANTIATE_TEST_SUITE_P(Texts, FindEndOfLine, ::testing::ValuesIn(END_OF_LINE_CASES), CaseName());

class ProgramFileIndex : public ProgramFolderTest
{
protected:
    std::unique_ptr<FTextProgramFile> OpenProgram() const { return OpenFile("p.nc", "L1\nL2\r\nL3\rL4\n"); }
};

TEST_F(ProgramFileIndex, LinesReadSoFarAreAvailableBeforeTheEnd)
{
    const auto file = OpenProgram();
    ASSERT_EQ(file->ReadLines(2).size(), 2u);
    EXPECT_EQ(file->GetLineCount(), 0);
    EXPECT_EQ(file->GetLine(1), "L1");
    EXPECT_EQ(file->GetLine(2), "L2");
    EXPECT_EQ(file->GetLineNumber(), 2);
}

TEST_F(ProgramFileIndex, SequentialReadingGoesOnFromTheLineLastReturned)
{
    const auto file = OpenProgram();
    file->ReadToEnd();
    EXPECT_EQ(file->GetLine(2), "L2");
    EXPECT_EQ(file->ReadLines(1), std::vector<std::string>{"L3"});
    EXPECT_EQ(file->GetLineNumber(), 3);
    EXPECT_EQ(file->GetLineCount(), 4);
}

TEST_F(ProgramFileIndex, LinesNotYetIndexedGiveNothingAndLeaveTheLineNumber)
{
    const auto file = OpenProgram();
    ASSERT_EQ(file->ReadLines(1).size(), 1u);
    for (const int n : {0, -1, 3, 100})
    {
        EXPECT_EQ(file->GetLine(n), "") << "line " << n;
        EXPECT_EQ(file->GetLineNumber(), 1) << "line " << n;
    }
}

TEST_F(ProgramFileIndex, ReadingWithoutIndexingLeavesTheLineCountUnknown)
{
    const auto file = OpenProgram();
    while (file->NextUnindexed() != "(none)")
    {
    }
    EXPECT_EQ(file->GetLineNumber(), 4);
    EXPECT_EQ(file->GetLineCount(), 0);
    EXPECT_EQ(file->GetLine(1), "");
}

TEST_F(ProgramFileIndex, AnotherObjectOfTheSameFileReadsTheIndexWithoutReadingItself)
{
    const auto first = OpenProgram();
    first->ReadToEnd();
    FTextProgramFile second(first->GetFileName());
    ASSERT_TRUE(second.Open());
    EXPECT_EQ(second.GetLine(3), "L3");
    EXPECT_EQ(second.GetLine(1), "L1");
    EXPECT_EQ(second.GetLineNumber(), 1);
}

// Lines written after the open, beyond what the index was sized for, are
// indexed all the same.
TEST_F(ProgramFileIndex, LinesAddedAfterTheOpenAreIndexedToo)
{
    const auto file = OpenFile("p.nc", "L1\nL2\n");
    {
        std::ofstream more(file->GetFileName(), std::ios::app | std::ios::binary);
        for (int i = 3; i <= 40; ++i)
            more << "L" << i << "\n";
    }
    EXPECT_EQ(file->ReadToEnd().size(), 40u);
    EXPECT_EQ(file->GetLine(40), "L40");
    EXPECT_EQ(file->GetLine(2), "L2");
    const FProgramFile::LineIndexInfo info = FProgramFile::GetLineIndexInfo(file->GetFileName());
    EXPECT_EQ(info.uEntries, 42u);
    EXPECT_EQ(info.uBytes, 42u * 4u);
}

// The index is trimmed once the whole file is known: one 32-bit offset per
// line and one for the end.
TEST_F(ProgramFileIndex, ACompleteIndexHoldsOneOffsetPerLine)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "G1 X" + std::to_string(i) + "\n";
    const auto file = OpenFile("p.nc", text);
    file->ReadToEnd();
    const FProgramFile::LineIndexInfo info = FProgramFile::GetLineIndexInfo(file->GetFileName());
    EXPECT_EQ(info.uEntries, 1002u);
    EXPECT_EQ(info.uBytes, 1002u * 4u);
}

} // namespace
