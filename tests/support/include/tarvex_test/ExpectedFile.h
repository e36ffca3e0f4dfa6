#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Expected texts kept in files beside the tests (NAME.expected), so a long
// trace reads as a file and a change to it shows as a diff in review.
//
// To regenerate them after an intended change, run the test with
//   TARVEX_UPDATE_EXPECTED=1 ctest --test-dir build/default -R <tests>
// which writes every actual text into its file (the checks then pass), and
// review the change with git diff before committing it.
namespace ExpectedFile
{
// Success when the file holds exactly `actual`; otherwise a failure that shows
// the line diff. With TARVEX_UPDATE_EXPECTED=1 it writes `actual` into the
// file instead.
::testing::AssertionResult Matches(const std::string& path, const std::string& actual);
// The lines of both texts, each marked " " when both have it, "-" when only
// the expected text has it and "+" when only the actual one does.
std::string Diff(const std::string& expected, const std::string& actual);
// The names of the files in `folder` that end in `extension` (".ngc"),
// without it, sorted: one case each.
std::vector<std::string> CaseNames(const std::string& folder, const std::string& extension);
} // namespace ExpectedFile
