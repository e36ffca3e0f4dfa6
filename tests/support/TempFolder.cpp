/*
 * Gives a test a folder of its own, named after the running test, and removes it with its contents
 * when the object is destroyed.
 */
#include "tarvex_test/TempFolder.h"

#include "tarvex_test/CaseName.h"
#include "tarvex_test/TestFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// "Suite_Case" of the running test, short enough for one path component.
std::string RunningTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        return "outside_a_test";
    constexpr size_t LONGEST = 120;
    // Cleaning also replaces the slashes in parameterized test names, which would otherwise split
    // the path.
    return CaseName::Sanitized(std::string(info->test_suite_name()) + "_" + info->name()).substr(0, LONGEST);
}
} // namespace

FTempFolder::FTempFolder()
{
    const std::string pattern =
        (std::filesystem::temp_directory_path() / ("tarvex_" + RunningTestName() + "_XXXXXX")).string();
    // mkdtemp writes the final name over the six X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    else
        m_pathFolder = name.data();
}

FTempFolder::~FTempFolder()
{
    // With an error code, remove_all reports a failed removal without throwing from the
    // destructor.
    std::error_code ignored;
    if (!m_pathFolder.empty())
        std::filesystem::remove_all(m_pathFolder, ignored);
}

std::string FTempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::string path = PathOf(name);
    TestFile::Write(path, bytes);
    return path;
}
