// Programs whose traces are too long to read inline: each cases/NAME.ngc runs
// with default settings and its trace must equal cases/NAME.expected. Set
// TARVEX_UPDATE_EXPECTED=1 to rewrite the expected files (see ExpectedFile.h).
#include "GcodeTestSupport.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/ExpectedFile.h"
#include "tarvex_test/TestFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string CASES = TARVEX_GCODE_CASES;

class FCaseFileTest : public ::testing::TestWithParam<std::string>
{
};

TEST_P(FCaseFileTest, TraceMatchesTheExpectedFile)
{
    const std::string program = TestFile::Read(CASES + "/" + GetParam() + ".ngc");
    ASSERT_FALSE(program.empty()) << GetParam();
    EXPECT_TRUE(ExpectedFile::Matches(CASES + "/" + GetParam() + ".expected", TraceOf(program)));
}

INSTANTIATE_TEST_SUITE_P(Files, FCaseFileTest, ::testing::ValuesIn(ExpectedFile::CaseNames(CASES, ".ngc")),
                         [](const ::testing::TestParamInfo<std::string>& info)
                         { return CaseName::Sanitized(info.param); });
} // namespace
