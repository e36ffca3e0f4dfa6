/*
 * Checks the free helpers around the file class: splitting text into lines, cutting a path into
 * folder and name, finding the folder of the executable and turning an error code into text. Most
 * checks run from tables whose rows feed a single parameterized test, with CaseName naming the
 * instances. The helpers are called directly with no fixture, so the tests depend on no order
 * among themselves.
 */
#include "FileTestSupport.h"
#include "tarvex/common/File.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------

struct SplitCase
{
    const char* szName;
    std::string text;
    std::vector<std::string> expected;
};

// gtest finds this overload through the type of its argument and uses it in failure output, where
// it would otherwise dump the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.szName;
}

// A non-empty text yields one item more than it has line feeds, so "\n" gives two empty items,
// while an empty text gives none. A carriage return vanishes only next to a line feed, on either
// side: "a\n\rb" gives "a" and "b", but "a\rb" stays whole.
const SplitCase SPLIT_CASES[] = {
    {"Empty", "", {}},
    {"NoLineFeed", "abc", {"abc"}},
    {"MixedEndsWithFinalEmptyItem", "a\r\nb\n", {"a", "b", ""}},
    {"OnlyALineFeed", "\n", {"", ""}},
    {"CarriageReturnAfterFeedIsDropped", "a\n\rb", {"a", "b"}},
    {"BlankLineBetween", "a\r\n\r\nb", {"a", "", "b"}},
    {"LoneCarriageReturnStays", "a\rb", {"a\rb"}},
    {"TrailingCarriageReturnStays", "a\r", {"a\r"}},
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitLinesTest, Splits)
{
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FileHelpers, SplitLinesTest, ::testing::ValuesIn(SPLIT_CASES), CaseName());

// ---------------------------------------------------------------------------

struct PathCase
{
    const char* szName;
    const char* szPath;
    const char* szFileName;
    const char* szDirectory;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.szName;
}

// Both kinds of slash count, and the last one in the text decides. A separator at the very first
// position is ignored, so "/setup.cfg" is all name and no folder. Outer blanks are cut from the
// name but kept in the folder, as "  /a/" shows.
const PathCase PATH_CASES[] = {
    {"WindowsPath", "C:\\cnc\\setup.cfg", "setup.cfg", "C:\\cnc\\"},
    {"LinuxPath", "/home/cnc/setup.cfg", "setup.cfg", "/home/cnc/"},
    {"MixedSeparators", "data/old\\tool.cfg", "tool.cfg", "data/old\\"},
    {"NoSeparator", "setup.cfg", "setup.cfg", ""},
    {"EndsInSeparator", "/home/cnc/", "", "/home/cnc/"},
    {"FirstCharacterDoesNotCount", "/setup.cfg", "/setup.cfg", ""},
    {"BlanksTrimmedForFileNameOnly", "  /a/b.cfg\t", "b.cfg", "  /a/"},
    {"Empty", "", "", ""},
};

class PathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(PathTest, CutsAtTheLastSeparator)
{
    EXPECT_EQ(FileNameOfPath(GetParam().szPath), GetParam().szFileName);
    EXPECT_EQ(DirectoryOfPath(GetParam().szPath), GetParam().szDirectory);
}

INSTANTIATE_TEST_SUITE_P(FileHelpers, PathTest, ::testing::ValuesIn(PATH_CASES), CaseName());

TEST(FileHelpers, ModuleDirectoryIsTheFolderOfTheExecutable)
{
    // Linux keeps this link pointing at the running program. The expected folder ends in a slash
    // so that a file name can be appended directly.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ModuleDirectory(), executable.parent_path().string() + "/");
}

// ---------------------------------------------------------------------------

struct ErrorTextCase
{
    const char* szName;
    int iCode;
    const char* szText;
};

void PrintTo(const ErrorTextCase& c, std::ostream* os)
{
    *os << c.szName;
}

// The table of texts runs from 0 to 14. The rows -1 and 15 lie one step outside and must yield an
// empty text.
const ErrorTextCase ERROR_TEXT_CASES[] = {
    {"BelowTable", -1, ""},
    {"First", 0, "No error occurred"},
    {"SharingViolation", 11, "Sharing violation"},
    {"Last", 14, "The end of file was reached"},
    {"AboveTable", 15, ""},
};

class FileErrorTextTest : public ::testing::TestWithParam<ErrorTextCase>
{
};

TEST_P(FileErrorTextTest, GivesTheTableText)
{
    EXPECT_EQ(FileErrorText(GetParam().iCode), GetParam().szText);
}

INSTANTIATE_TEST_SUITE_P(FileHelpers, FileErrorTextTest, ::testing::ValuesIn(ERROR_TEXT_CASES), CaseName());

TEST(FileHelpers, ScanFileErrorMessageComposes)
{
    // Composes the message from its parts as a caller would: the code as digits, then the table
    // text, with Parenthesize adding the brackets.
    EXPECT_EQ("Could not open file, error code " + std::to_string(2) + " " + Parenthesize(FileErrorText(2)),
              "Could not open file, error code 2 (The file could not be located)");
}

} // namespace
