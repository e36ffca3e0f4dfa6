#include "tarvex/utilities/SPath.h"
#include "TestSupport.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
struct PathCase
{
    const char* szName;
    const char* szPath;
    const char* szFileName;
    const char* szFolder;
    const char* szWithoutTrailing;
    bool bRoot;
};

const PathCase PATH_CASES[] = {
    {"windows path", "C:\\Tarvex\\bin\\host.exe", "host.exe", "C:\\Tarvex\\bin\\",
     "C:\\Tarvex\\bin\\host.exe", false},
    {"linux path", "/opt/tarvex/bin/host", "host", "/opt/tarvex/bin/", "/opt/tarvex/bin/host", false},
    {"mixed separators", "data\\logs/Log_260101.txt", "Log_260101.txt", "data\\logs/",
     "data\\logs/Log_260101.txt", false},
    {"bare name", "host", "host", "", "host", false},
    {"folder with trailing backslash", "C:\\Data\\", "", "C:\\Data\\", "C:\\Data", false},
    {"folder with trailing slash", "/data/", "", "/data/", "/data", false},
    {"linux root", "/", "", "/", "/", true},
    {"backslash root", "\\", "", "\\", "\\", true},
    {"drive root", "C:\\", "", "C:\\", "C:\\", true},
    {"bare drive", "D:", "D:", "", "D:", true},
    {"empty path", "", "", "", "", false},
};

class SPathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(SPathTest, CutsAtEitherSeparator)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(SPath::FileNameOf(c.szPath), c.szFileName);
    EXPECT_EQ(SPath::FolderOf(c.szPath), c.szFolder);
    EXPECT_EQ(SPath::RemoveTrailingSeparator(c.szPath), c.szWithoutTrailing);
    EXPECT_EQ(SPath::IsRoot(c.szPath), c.bRoot);
}

INSTANTIATE_TEST_SUITE_P(Paths, SPathTest, ::testing::ValuesIn(PATH_CASES), CaseName());

TEST(SPath, JoinAddsOneSeparatorWhereNeeded)
{
    EXPECT_EQ(SPath::Join("/data", "a.txt"), "/data/a.txt");
    EXPECT_EQ(SPath::Join("/data/", "a.txt"), "/data/a.txt");
    EXPECT_EQ(SPath::Join("C:\\Data\\", "a.txt"), "C:\\Data\\a.txt");
    EXPECT_EQ(SPath::Join("", "a.txt"), "a.txt");
}

TEST(SPath, ToNativeTurnsEveryBackslashIntoASlash)
{
    EXPECT_EQ(SPath::ToNative("C:\\Tarvex\\Comm\\x.so"), "C:/Tarvex/Comm/x.so");
    EXPECT_EQ(SPath::ToNative("/already/native"), "/already/native");
}

TEST(SPath, ExecutablePathIsThisProgram)
{
    const std::string path = SPath::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(SPath::FileNameOf(path), "utilities_tests");
    struct stat info
    {
    };
    EXPECT_EQ(stat(path.c_str(), &info), 0);
}
} // namespace
