#include "tarvex/utilities/SLibrary.h"
#include "tarvex/utilities/SRegistry.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// Set by the build: the plug-in module built beside this test.
const std::string PLUGIN_PATH = TEST_PLUGIN_PATH;

TEST(SLibrary, LoadingAPluginRegistersItsFactories)
{
    std::string error = "stale";
    void* handle = SLibrary::Load(PLUGIN_PATH, error);
    ASSERT_NE(handle, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(SRegistry::Instance().HasEntry("TestPlugin", "TestCategory"));
    using Answer = int (*)();
    auto answer = reinterpret_cast<Answer>(dlsym(handle, "TestPluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}

TEST(SLibrary, PathWithBackslashesReachesTheSameLibrary)
{
    std::string error;
    void* first = SLibrary::Load(PLUGIN_PATH, error);
    std::string windowsStyle = PLUGIN_PATH;
    for (char& c : windowsStyle)
        if (c == '/')
            c = '\\';
    void* second = SLibrary::Load(windowsStyle, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(first, second);
}

TEST(SLibrary, MissingFileGivesTheSystemsReason)
{
    const std::string path = "/nonexistent/folder/Missing.so";
    std::string error;
    EXPECT_EQ(SLibrary::Load(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(SLibrary, FileThatIsNoLibraryIsRefused)
{
    const FTempFolder folder;
    const std::string path = folder.Write("NotALibrary.so", "plain text\n");
    std::string error;
    EXPECT_EQ(SLibrary::Load(path, error), nullptr);
    EXPECT_FALSE(error.empty());
}
} // namespace
