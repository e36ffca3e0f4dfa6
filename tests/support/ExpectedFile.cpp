/*
 * Compares a test's actual text with a text kept on disk, or rewrites the kept text when the
 * environment asks for that. Matches needs equal bytes, and it builds a diff only once they
 * differ. CaseNames lists the case files of a folder, so that a test can run one case for each.
 */
#include "tarvex_test/ExpectedFile.h"

#include "tarvex_test/TestFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ExpectedFile
{
namespace
{
// A final line end adds no empty line, so "a\nb\n" gives two lines; an empty text gives none.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool UpdateAsked()
{
    const char* update = std::getenv("TARVEX_UPDATE_EXPECTED");
    return update != nullptr && std::string(update) == "1";
}
} // namespace

::testing::AssertionResult Matches(const std::string& path, const std::string& actual)
{
    // Asked before the file is looked for, so an update run also creates files that do not exist
    // yet.
    if (UpdateAsked())
    {
        TestFile::Write(path, actual);
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure() << path << " is missing; the actual text is:\n" << actual;
    const std::string expected = TestFile::Read(path);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the text differs from " << path
                                         << " (- expected, + actual; TARVEX_UPDATE_EXPECTED=1 rewrites it):\n"
                                         << Diff(expected, actual);
}

std::string Diff(const std::string& expected, const std::string& actual)
{
    const std::vector<std::string> before = LinesOf(expected);
    const std::vector<std::string> after = LinesOf(actual);
    // Longest common subsequence from the back, so the walk below goes forward.
    std::vector<std::vector<size_t>> common(before.size() + 1, std::vector<size_t>(after.size() + 1, 0));
    // common[i][j] counts the lines shared by the tails from i and j; the extra zero row and
    // column keep i + 1 and j + 1 in range.
    for (size_t i = before.size(); i-- > 0;)
        for (size_t j = after.size(); j-- > 0;)
            common[i][j] = before[i] == after[j] ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string diff;
    size_t i = 0;
    size_t j = 0;
    // Ties drop the expected line first: "a b" against "a c", one letter a line, gives "  a", "-
    // b", "+ c".
    while (i < before.size() || j < after.size())
    {
        if (i < before.size() && j < after.size() && before[i] == after[j])
            diff += "  " + before[i++] + "\n", ++j;
        else if (i < before.size() && (j == after.size() || common[i + 1][j] >= common[i][j + 1]))
            diff += "- " + before[i++] + "\n";
        else
            diff += "+ " + after[j++] + "\n";
    }
    return diff;
}

std::vector<std::string> CaseNames(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == extension)
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting keeps the case order stable.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace ExpectedFile
