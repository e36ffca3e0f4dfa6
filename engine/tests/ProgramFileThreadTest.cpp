/*
 * Checks that program file objects can be read from several threads at once, both as copies
 * sharing one line index and as a single shared object. SetUp writes a program and keeps its
 * expected lines, which the threads then only read. Threads count mismatches or collect lines in
 * variables of their own, and the test compares these after joining them.
 */
#include "ProgramFileTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Lines of varied length, so that chunk boundaries fall everywhere, with
// every kind of line end.
class ProgramFileThreads : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const char* const ends[] = {"\r\n", "\n", "\r", "\n\r"};
        std::string text;
        for (int i = 1; i <= LINES; ++i)
        {
            m_astrLines.push_back("N" + std::to_string(i) + " G1 X" + std::string(i % 37, '5'));
            text += m_astrLines.back() + ends[i % 4];
        }
        m_strPath = PutFile("p.nc", text);
    }

    // Random lines through GetLine; returns the number of wrong texts.
    int ReadRandomLines(const FProgramFile& file, unsigned int seed) const
    {
        std::mt19937 random(seed);
        // Both bounds are included and lines count from 1, so n - 1 stays within the vector.
        std::uniform_int_distribution<int> pick(1, LINES);
        int wrong = 0;
        for (int i = 0; i < READS; ++i)
        {
            const int n = pick(random);
            if (file.GetLine(n) != m_astrLines[n - 1])
                ++wrong;
        }
        return wrong;
    }

    static constexpr int LINES = 3000;
    static constexpr int READS = 4000;
    std::vector<std::string> m_astrLines;
    std::string m_strPath;
};

TEST_F(ProgramFileThreads, CopiesReadIndependentlyWhileAnotherBuildsTheIndex)
{
    FTextProgramFile main(m_strPath);
    ASSERT_TRUE(main.Open());
    // The first half is indexed before the copies are made; the main file goes
    // on indexing while they read.
    ASSERT_EQ(main.ReadLines(LINES / 2).size(), static_cast<std::size_t>(LINES / 2));
    const std::unique_ptr<FProgramFile> randomReader(main.Clone());
    const std::unique_ptr<FTextProgramFile> sequentialReader(main.Clone());

    int randomWrong = 0;
    std::vector<std::string> sequential;
    std::thread indexer([&] { main.ReadToEnd(); });
    std::thread first(
        [&]
        {
            std::mt19937 random(7);
            std::uniform_int_distribution<int> pick(1, LINES / 2);
            for (int i = 0; i < READS; ++i)
            {
                const int n = pick(random);
                if (randomReader->GetLine(n) != m_astrLines[n - 1])
                    ++randomWrong;
            }
        });
    std::thread second([&] { sequential = sequentialReader->ReadToEnd(); });
    // The results are plain variables without a lock; they may be read only after the joins.
    indexer.join();
    first.join();
    second.join();

    EXPECT_EQ(randomWrong, 0);
    EXPECT_EQ(sequential, m_astrLines);
    EXPECT_EQ(main.GetLineCount(), LINES);
    // With the whole file indexed, the copy can now be asked for the upper half too.
    EXPECT_EQ(ReadRandomLines(*randomReader, 11), 0);
}

TEST_F(ProgramFileThreads, OneObjectServesSeveralThreads)
{
    FTextProgramFile file(m_strPath);
    ASSERT_TRUE(file.Open());
    file.ReadToEnd();
    // One slot per thread, so the counts need no lock.
    int wrong[3] = {0, 0, 0};
    std::vector<std::thread> readers;
    for (unsigned int t = 0; t < 3; ++t)
        readers.emplace_back([&, t] { wrong[t] = ReadRandomLines(file, t + 1); });
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong[0] + wrong[1] + wrong[2], 0);
}

TEST_F(ProgramFileThreads, CopiesComeAndGoWhileOthersRead)
{
    FTextProgramFile main(m_strPath);
    ASSERT_TRUE(main.Open());
    main.ReadToEnd();
    const std::unique_ptr<FProgramFile> reader(main.Clone());
    int wrong = 0;
    std::thread readerThread([&] { wrong = ReadRandomLines(*reader, 3); });
    std::thread copier(
        [&]
        {
            // Each copy lives for one statement, so the index gains and loses a user 200 times
            // while the reader uses it.
            for (int i = 0; i < 200; ++i)
                std::unique_ptr<FProgramFile>(main.Clone())->GetLine(1 + i);
        });
    readerThread.join();
    copier.join();
    EXPECT_EQ(wrong, 0);
    // Only main and reader are left, so every short-lived copy must have given up its use.
    EXPECT_EQ(FProgramFile::GetLineIndexInfo(m_strPath).iUsers, 2);
}

} // namespace
