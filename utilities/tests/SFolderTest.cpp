#include "tarvex/utilities/SFolder.h"
#include "TestSupport.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

struct MatchCase
{
    const char* szName;
    const char* szFile;
    const char* szPattern;
    bool bMatches;
};

const MatchCase MATCH_CASES[] = {
    {"star matches everything", "Pulsar.so", "*", true},
    {"star matches nothing at all", "", "*", true},
    {"extension", "Pulsar.so", "*.so", true},
    {"case is ignored", "PULSAR.SO", "*.so", true},
    {"case is ignored in the literal part", "log_260101.TXT", "Log_*.txt", true},
    {"star may be empty", "Log_.txt", "Log_*.txt", true},
    {"name must end where the pattern does", "Pulsar.so.1", "*.so", false},
    {"question mark is one character", "ab", "a?", true},
    {"question mark needs a character", "a", "a?", false},
    {"stars backtrack", "aaab", "*aab", true},
    {"several stars", "xaxb", "*a*b", true},
    {"several stars still need the end", "xab_", "*a*b", false},
    {"literal text must match", "Servona.so", "Pulsar*", false},
    {"empty pattern matches only an empty name", "a", "", false},
};

class SFolderMatchTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(SFolderMatchTest, Matches)
{
    EXPECT_EQ(SFolder::Matches(GetParam().szFile, GetParam().szPattern), GetParam().bMatches);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SFolderMatchTest, ::testing::ValuesIn(MATCH_CASES), CaseName());

struct NativeCase
{
    const char* szName;
    const char* szPattern;
    const char* szNative;
};

const NativeCase NATIVE_CASES[] = {
    {"libraries in capitals", "*.DLL", "*.so"},
    {"libraries in any case", "x*.Dll", "x*.so"},
    {"every file", "*.*", "*"},
    {"other patterns stay", "Log_*.txt", "Log_*.txt"},
    {"dll only as the ending", "*.dll.txt", "*.dll.txt"},
};

class SFolderNativeTest : public ::testing::TestWithParam<NativeCase>
{
};

TEST_P(SFolderNativeTest, MapsThePattern)
{
    EXPECT_EQ(SFolder::NativePattern(GetParam().szPattern), GetParam().szNative);
}

INSTANTIATE_TEST_SUITE_P(Patterns, SFolderNativeTest, ::testing::ValuesIn(NATIVE_CASES), CaseName());

// A folder with libraries in both cases, a text file, a folder that looks like
// a library and a link to a library.
class SFolderListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder.Path() / "Folder.so");
        for (const char* name : {"Pulsar.so", "SERVONA.SO", "PulsarD.so", "notes.txt"})
            std::ofstream(m_folder.Path() / name) << name;
        fs::create_symlink(m_folder.Path() / "Pulsar.so", m_folder.Path() / "Link.so");
    }

    // What the directory itself lists, in its order, as full paths.
    SStringList ExpectedLibraries() const
    {
        SStringList paths;
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
        {
            const std::string name = entry.path().filename().string();
            if (name != "Folder.so" && name != "notes.txt")
                paths.push_back(m_folder.Path().string() + "/" + name);
        }
        return paths;
    }

    FTempFolder m_folder;
};

TEST_F(SFolderListTest, ListsMatchingFilesInTheFileSystemsOrder)
{
    const SStringList expected = ExpectedLibraries();
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(SFolder::ListFiles(m_folder.Path().string(), "*.DLL"), expected);
    EXPECT_EQ(SFolder::ListFiles(m_folder.Path().string() + "/", "*.DLL"), expected);
}

TEST_F(SFolderListTest, FolderWithBackslashesIsListed)
{
    std::string windowsStyle = m_folder.Path().string() + "\\";
    for (char& c : windowsStyle)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(SFolder::ListFiles(windowsStyle, "*.txt"),
              SStringList{m_folder.Path().string() + "/notes.txt"});
}

TEST_F(SFolderListTest, MissingFolderListsNothing)
{
    EXPECT_TRUE(SFolder::ListFiles((m_folder.Path() / "absent").string(), "*.*").empty());
}
} // namespace
