#pragma once

#include "tarvex/config/Configuration.h"
#include "tarvex/common/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A settings file of its own for each test (the cases run as parallel
// processes), with the exact bytes put in or read back and records written to
// it or read from it the way the engine does.
class RecordFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_strPath = (std::filesystem::temp_directory_path() /
                     ("record_" + std::to_string(::getpid()) + "_" + name + ".txt"))
                        .string();
        std::filesystem::remove(m_strPath);
    }
    void TearDown() override { std::filesystem::remove(m_strPath); }

    void WriteText(const std::string& text) const { std::ofstream(m_strPath, std::ios::binary) << text; }
    std::string ReadText() const
    {
        std::stringstream text;
        text << std::ifstream(m_strPath, std::ios::binary).rdbuf();
        return text.str();
    }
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

    std::string m_strPath;
};
