#pragma once

#include "tarvex/common/File.h"
#include "tarvex/config/Configuration.h"
#include "tarvex_test/TempFolder.h"
#include "tarvex_test/TestFile.h"

#include <gtest/gtest.h>

#include <string>

// A settings file of its own for each test, with the exact bytes put in or
// read back and records written to it or read from it the way the engine
// does.
class RecordFileTest : public ::testing::Test
{
protected:
    void WriteText(const std::string& text) const { TestFile::Write(m_strPath, text); }
    std::string ReadText() const { return TestFile::Read(m_strPath); }
    // The file then holds exactly what the record writes: nothing was loaded first.
    void Save(const FConfiguration& record) const
    {
        FFile file(m_strPath);
        ASSERT_TRUE(file.Open(true));
        record.Write(file);
        ASSERT_TRUE(file.Close(false));
    }
    void Load(FConfiguration& record) const
    {
        FFile file(m_strPath);
        ASSERT_TRUE(file.Open(false));
        file.ReadAll();
        record.Read(file);
        file.Close(false);
    }

    FTempFolder m_folder;
    std::string m_strPath = m_folder.PathOf("record.txt");
};
