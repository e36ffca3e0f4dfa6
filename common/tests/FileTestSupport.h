#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Rows of the case tables carry their name in szName.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.szName;
}

// A fresh folder per test (the cases run as parallel processes) with helpers
// to put exact bytes into files and read them back.
class FileFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_folder = std::filesystem::temp_directory_path() /
                   ("tarvex_file_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    static void PutBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string BytesOf(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Root ignores permission bits, so read-only means: no write bit at all.
    static void SetWriteBits(const std::string& path, bool writable)
    {
        ASSERT_EQ(::chmod(path.c_str(), writable ? 0644 : 0444), 0);
    }

    std::filesystem::path m_folder;
};
