#pragma once

#include "tarvex/program/ProgramFile.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// The smallest language there is: every line of the file is a program line,
// read with indexing on. The protected reading and including operations are
// opened up for the tests.
class FTextProgramFile : public FProgramFile
{
public:
    explicit FTextProgramFile(const std::string& fileName) : FProgramFile(fileName) {}
    FTextProgramFile(const FTextProgramFile& other) : FProgramFile(other) {}

    FTextProgramFile* Clone() const override { return new FTextProgramFile(*this); }
    bool GetNextLine(std::string& line, int& number) override
    {
        return GetNextLinePrivate(line, number, true);
    }
    FProgramFile* MakeIncludedFile(const std::string& path) const override
    {
        return new FTextProgramFile(path);
    }

    using FProgramFile::AddIncludedFile;
    using FProgramFile::GetNextLinePrivate;
    using FProgramFile::IncludeExisting;
    using FProgramFile::IncludeFile;

    int ResetHookCalls() const { return m_iResetHookCalls; }

    // The next `count` lines (fewer at the end), with indexing on.
    std::vector<std::string> ReadLines(int count)
    {
        std::vector<std::string> lines;
        const int first = GetLineNumber() + 1;
        std::string line;
        int number = 0;
        while (static_cast<int>(lines.size()) < count && GetNextLine(line, number))
        {
            EXPECT_EQ(number, first + static_cast<int>(lines.size())) << "line " << line;
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<std::string> ReadToEnd() { return ReadLines(std::numeric_limits<int>::max()); }

    // The next line read without indexing, "(none)" at the end.
    std::string NextUnindexed()
    {
        std::string line;
        int number = 0;
        return GetNextLinePrivate(line, number, false) ? line : "(none)";
    }

protected:
    void OnReset() override { ++m_iResetHookCalls; }

private:
    std::atomic<int> m_iResetHookCalls{0};
};

// A fresh folder per test, so that no two tests share a file name and with it
// a line index.
class ProgramFolderTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }
    // Writes the exact bytes and returns the file's path.
    std::string PutFile(const std::string& name, const std::string& bytes) const
    {
        return m_folder.Write(name, bytes);
    }

    // A file with the exact bytes, opened.
    std::unique_ptr<FTextProgramFile> OpenFile(const std::string& name, const std::string& bytes) const
    {
        auto file = std::make_unique<FTextProgramFile>(PutFile(name, bytes));
        EXPECT_TRUE(file->Open()) << name;
        return file;
    }

    FTempFolder m_folder;
};
