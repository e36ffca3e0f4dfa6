/*
 * Checks the settings file format of FFile in both directions: the exact bytes it writes, what it
 * makes of loaded text, and which input it refuses. Data moves from a write call into a model in
 * memory and reaches the disk at Close, while ReadAll or ReadToSection fills the model that the
 * typed readers query. The tests therefore open, then load or write, then close, and only
 * afterwards look at the bytes. Fixtures supply a folder for the files, and tables supply the
 * cases.
 */
#include "tarvex/common/File.h"
#include "FileTestSupport.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>

namespace
{
// ---------------------------------------------------------------------------
// Written files, byte for byte.

struct WriteCase
{
    const char* szName;
    // Runs on a new, open and still empty file; the test itself does the opening and closing.
    std::function<void(FFile&)> write;
    const char* szExpected;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.szName;
}

const WriteCase WRITE_CASES[] = {
    {"OneDoubleInANewFile", [](FFile& f) { f.WriteDouble("axis0", "m_dRamprate", 1.0); },
     "[axis0]\r\nm_dRamprate=1.000000000000\r\n"},
    {"DoublesRoundToTwelveDecimals",
     [](FFile& f)
     {
         // Twelve decimals are written after rounding, so 0.1234567890126 ends in 9013. The large
         // value shows that no exponent form is used, however long the number gets.
         f.WriteDouble("s", "a", 0.1234567890126);
         f.WriteDouble("s", "b", -2.5);
         f.WriteDouble("s", "c", 1e15);
     },
     "[s]\r\na=0.123456789013\r\nb=-2.500000000000\r\nc=1000000000000000.000000000000\r\n"},
    {"IntegerTypes",
     [](FFile& f)
     {
         // Booleans are stored as 1 and 0. The smallest 64-bit number is included because its
         // magnitude does not fit the positive range, which breaks conversions that negate first.
         f.WriteBool("s", "on", true);
         f.WriteBool("s", "off", false);
         f.WriteLong("s", "long", -42);
         f.WriteInt64("s", "big", std::numeric_limits<std::int64_t>::min());
     },
     "[s]\r\non=1\r\noff=0\r\nlong=-42\r\nbig=-9223372036854775808\r\n"},
    {"BackslashIsDoubled", [](FFile& f) { f.WriteString("s", "path", "C:\\dir"); },
     "[s]\r\npath=C:\\\\dir\r\n"},
    {"LineBreakIsEscaped", [](FFile& f) { f.WriteString("s", "text", "a\r\nb"); }, "[s]\r\ntext=a\\R\\b\r\n"},
    {"LoneLineFeedIsEscapedAsABreak", [](FFile& f) { f.WriteString("s", "text", "a\nb"); },
     "[s]\r\ntext=a\\R\\b\r\n"},
    {"LoneCarriageReturnIsKept", [](FFile& f) { f.WriteString("s", "text", "a\rb"); },
     "[s]\r\ntext=a\rb\r\n"},
    {"HeaderComesFirst",
     [](FFile& f)
     {
         // The version is written last on purpose: its section must still land in front of axis0.
         f.WriteLong("axis0", "m_iSteps", 200);
         f.WriteVersion(FVersion(2, 2, 0, 1));
     },
     "[Header]\r\nVersionMajor=2\r\nVersionMinor=2\r\nVersionRevision=0\r\nVersionTestLevel=1\r\n"
     "[axis0]\r\nm_iSteps=200\r\n"},
    {"RepeatedKeyKeepsFirstPositionAndLastValue",
     [](FFile& f)
     {
         // The third call replaces the value of "a" in place, so the file reads a=3, b=2 and holds
         // no second "a" line.
         f.WriteLong("s", "a", 1);
         f.WriteLong("s", "b", 2);
         f.WriteLong("s", "a", 3);
     },
     "[s]\r\na=3\r\nb=2\r\n"},
    {"SectionsFollowTheirFirstWrite",
     [](FFile& f)
     {
         // Returning to "one" after "two" adds the key to the existing section and opens no second
         // one.
         f.WriteLong("one", "a", 1);
         f.WriteLong("two", "b", 2);
         f.WriteLong("one", "c", 3);
     },
     "[one]\r\na=1\r\nc=3\r\n[two]\r\nb=2\r\n"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from FileFolderTest.
class FileWriteTest : public FileFolderTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(FileWriteTest, ProducesExactBytes)
{
    const std::string path = PathOf("new.cfg");
    FFile file(path);
    ASSERT_TRUE(file.Open(true));
    GetParam().write(file);
    // Close rewrites only a modified file, so this flag has to be set by the write.
    EXPECT_TRUE(file.IsModified());
    ASSERT_TRUE(file.Close(false));
    EXPECT_EQ(TestFile::Read(path), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(FFile, FileWriteTest, ::testing::ValuesIn(WRITE_CASES), CaseName());

// ---------------------------------------------------------------------------
// Strings survive a write and a load unchanged.

struct StringCase
{
    const char* szName;
    const char* szValue;
};

void PrintTo(const StringCase& c, std::ostream* os)
{
    *os << c.szName;
}

// These values clash with the escapes. In "C:\R\data" the backslash before R is stored doubled, or
// it would load as a line break. A backslash followed by a break is stored as "a\\\R\b": the first
// two characters after "a" are the backslash, the next three the break. A lone line feed could not
// be listed, because it comes back as CR LF.
const StringCase STRING_CASES[] = {
    {"WindowsPath", "C:\\dir"},
    {"LineBreak", "a\r\nb"},
    {"FolderNamedR", "C:\\R\\data"},
    {"NetworkShare", "\\\\server\\share"},
    {"BackslashBeforeBreak", "a\\\r\nb"},
    {"TrailingBackslash", "end\\"},
    {"EqualsSignInValue", "x=y"},
    {"LeadingBlank", " value"},
    {"Empty", ""},
};

class FileStringTest : public FileFolderTest, public ::testing::WithParamInterface<StringCase>
{
};

TEST_P(FileStringTest, ReadsBackUnchanged)
{
    const std::string path = PathOf("strings.cfg");
    {
        // The inner block ends the first FFile before the second one opens, so the second object
        // can get the value only from the disk.
        FFile file(path);
        ASSERT_TRUE(file.Open(true));
        file.WriteString("s", "k", GetParam().szValue);
        // The model must hand out the value as it was given, without escapes, even before it has
        // passed through the file.
        std::string beforeClose;
        ASSERT_TRUE(file.ReadString("s", "k", beforeClose));
        EXPECT_EQ(beforeClose, GetParam().szValue) << "read from the model before closing";
        ASSERT_TRUE(file.Close(false));
    }
    FFile file(path);
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    // A starting text that no row uses proves that the read really assigned the value, which
    // matters most for the empty string.
    std::string value = "unset";
    ASSERT_TRUE(file.ReadString("s", "k", value));
    EXPECT_EQ(value, GetParam().szValue);
}

INSTANTIATE_TEST_SUITE_P(FFile, FileStringTest, ::testing::ValuesIn(STRING_CASES), CaseName());

// ---------------------------------------------------------------------------
// Loading.

class FileLoadTest : public FileFolderTest
{
protected:
    // Opens `bytes` as a file and loads all of it.
    FFile& Load(const std::string& bytes)
    {
        // The returned reference points into m_file, so it stays valid only until the next Load or
        // the end of the test. EXPECT is used here because the ASSERT macros need a function that
        // returns void.
        m_strPath = PathOf("load.cfg");
        TestFile::Write(m_strPath, bytes);
        m_file = std::make_unique<FFile>(m_strPath);
        EXPECT_TRUE(m_file->Open(false));
        m_file->ReadAll();
        return *m_file;
    }
    std::string m_strPath;
    std::unique_ptr<FFile> m_file;
};

TEST_F(FileLoadTest, RewriteKeepsEveryLineInOrderWithoutBlanks)
{
    // The input packs the irregular forms together: a key before the first header, mixed line
    // ends, trailing blanks, blank lines, a section that appears twice and a last line without an
    // end.
    FFile& file = Load("before=0\n"
                       "[one]\r\n"
                       "a=1   \r\n"
                       "\r\n"
                       "b=2\t\n"
                       "[two]\r\n"
                       "c=3\r\n"
                       "   \r\n"
                       "[one]\r\n"
                       "d=4\r\n"
                       "[three]\n"
                       "e=5");
    long value = 0;
    // Keys that stand before the first header belong to the section with the empty name.
    ASSERT_TRUE(file.ReadLong("", "before", value));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(file.ReadLong("three", "e", value)) << "a last line without a line end";
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(file.IsModified()) << "loading never marks the file modified";

    // Without a change Close would leave the file as it was, so this write is what triggers the
    // rewrite examined below.
    file.WriteLong("two", "c", 33);
    ASSERT_TRUE(file.Close(false));
    // The nameless section gains a "[]" header. The second "[one]" block merges into the first,
    // which puts d=4 behind b=2 and ahead of "[two]".
    EXPECT_EQ(TestFile::Read(m_strPath), "[]\r\nbefore=0\r\n"
                                         "[one]\r\na=1\r\nb=2\r\nd=4\r\n"
                                         "[two]\r\nc=33\r\n"
                                         "[three]\r\ne=5\r\n");
}

TEST_F(FileLoadTest, UnmodifiedCloseLeavesTheFileAlone)
{
    // A rewrite would alter these bytes: it would drop the empty line, cut the trailing blanks and
    // write CR LF. Finding them equal afterwards shows that none took place.
    const std::string bytes = "[one]\n\na=1  \n";
    Load(bytes);
    ASSERT_TRUE(m_file->Close(false));
    EXPECT_EQ(TestFile::Read(m_strPath), bytes);
}

TEST_F(FileLoadTest, BlanksAroundEqualsBelongToKeyAndValue)
{
    // The line is cut exactly at the equals sign, giving the key "key " and the value " value".
    // Looking up "key" therefore fails and must leave the variable alone.
    FFile& file = Load("[s]\r\nkey = value\r\n");
    std::string value = "unset";
    EXPECT_FALSE(file.ReadString("s", "key", value));
    EXPECT_EQ(value, "unset");
    ASSERT_TRUE(file.ReadString("s", "key ", value));
    EXPECT_EQ(value, " value");
}

TEST_F(FileLoadTest, NamesAreCaseSensitive)
{
    FFile& file = Load("[Axis]\r\nSteps=1\r\n");
    long value = 0;
    EXPECT_FALSE(file.ReadLong("axis", "Steps", value));
    EXPECT_FALSE(file.ReadLong("Axis", "steps", value));
    EXPECT_TRUE(file.ReadLong("Axis", "Steps", value));
}

TEST_F(FileLoadTest, MissingSectionOrKeyLeavesTheValue)
{
    FFile& file = Load("[s]\r\nk=1\r\n");
    // Callers can preset a default, since a failed lookup returns false and does not touch the
    // variable.
    double value = 7.5;
    EXPECT_FALSE(file.ReadDouble("other", "k", value));
    EXPECT_FALSE(file.ReadDouble("s", "other", value));
    EXPECT_EQ(value, 7.5);
}

TEST_F(FileLoadTest, CloseEmptiesTheModel)
{
    FFile& file = Load("[s]\r\nk=1\r\n");
    // The object survives the close, but its model does not, so later lookups fail as for a
    // missing section.
    ASSERT_TRUE(file.Close(false));
    long value = 0;
    EXPECT_FALSE(file.ReadLong("s", "k", value));
}

TEST_F(FileLoadTest, ReadToSectionConsumesTheLineAfterTheHeader)
{
    TestFile::Write(PathOf("scan.dig"), "[Scan]\r\nUnits=1\r\n[Points]\r\nL\r\n0 1.5\r\n1 2.5\r\n");
    FFile file(PathOf("scan.dig"));
    ASSERT_TRUE(file.Open(false));
    // Stops after the header and the "L" line below it. Sections before the header are in the
    // model, and the remaining lines are left for ReadLine.
    file.ReadToSection("Points");
    long units = 0;
    ASSERT_TRUE(file.ReadLong("Scan", "Units", units));
    EXPECT_EQ(units, 1);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "0 1.5");
}

TEST_F(FileLoadTest, ReadToMissingSectionLoadsEverything)
{
    TestFile::Write(PathOf("scan.dig"), "[Scan]\r\nUnits=1\r\n[Other]\r\nk=2\r\n");
    FFile file(PathOf("scan.dig"));
    ASSERT_TRUE(file.Open(false));
    // With no "[Points]" header to stop at, the reading runs to the end of the file. That loads
    // "Other" too and leaves nothing for ReadLine.
    file.ReadToSection("Points");
    long value = 0;
    EXPECT_TRUE(file.ReadLong("Other", "k", value));
    std::string line;
    EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(FileLoadTest, ReadLineJoinsLongLinesAndDecodes)
{
    // The 5000 characters must arrive as one line. The tail then decodes piece by piece: "\R\"
    // becomes CR LF, "\\" becomes one backslash, "y" stays, and the trailing blanks are dropped.
    const std::string longValue(5000, 'x');
    TestFile::Write(PathOf("long.txt"), longValue + "\\R\\\\\\y  \r\nlast");
    FFile file(PathOf("long.txt"));
    ASSERT_TRUE(file.Open(false));
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, longValue + "\r\n\\y");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(FileLoadTest, ShorterModelTruncatesTheFile)
{
    TestFile::Write(PathOf("scan.dig"), "[Scan]\r\nUnits=1\r\n[Points]\r\nL\r\n0 1.5\r\n1 2.5\r\n");
    FFile file(PathOf("scan.dig"));
    ASSERT_TRUE(file.Open(false));
    // Only the part ahead of "[Points]" enters the model. Because Close writes the model and
    // nothing else, a change made at this stage removes the header and the points from the file.
    file.ReadToSection("Points");
    file.WriteLong("Scan", "Units", 0);
    ASSERT_TRUE(file.Close(false));
    // The new content is shorter than the old, so this also shows that no remainder of the old
    // bytes stays behind it.
    EXPECT_EQ(TestFile::Read(PathOf("scan.dig")), "[Scan]\r\nUnits=0\r\n");
}

// A line that is not a header and has no "=" after its first character.
struct FormatErrorCase
{
    const char* szName;
    const char* szLine;
};

void PrintTo(const FormatErrorCase& c, std::ostream* os)
{
    *os << c.szName;
}

// None of these lines can be split into a name and a value. "=value" would have an empty key, and
// the format has no comments, so a line starting with a semicolon is an error like any other.
const FormatErrorCase FORMAT_ERROR_CASES[] = {
    {"NoEqualsSign", "novalue"},
    {"EqualsSignFirst", "=value"},
    {"CommentLine", "; a comment"},
    {"UnclosedHeader", "[section"},
};

class FileFormatErrorTest : public FileFolderTest, public ::testing::WithParamInterface<FormatErrorCase>
{
};

TEST_P(FileFormatErrorTest, RaisesAssertWithTrace)
{
    // The tracker is shared by the whole process. Destroying it before and after keeps the traces
    // of other tests out of the checks below, and those of this test out of later ones.
    STracker::Destroy();
    TestFile::Write(PathOf("bad.cfg"), std::string("[s]\r\nk=1\r\n") + GetParam().szLine + "\r\n");
    FFile file(PathOf("bad.cfg"));
    ASSERT_TRUE(file.Open(false));
    try
    {
        file.ReadAll();
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below does not swallow it.
        FAIL() << "the malformed line was accepted";
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), FMessageId::UNKNOWN_ERROR);
    }
    // The refusal has to leave two traces besides the exception: the assert text on channel 0 and
    // the source position, which starts with the file name, on the capture channel.
    EXPECT_NE(STracker::HistoryText(0).find("*** ASSERT failed!"), std::string::npos);
    EXPECT_NE(STracker::HistoryText(STracker::CAPTURE_CHANNEL).find("File.cpp("), std::string::npos);
    STracker::Destroy();
}

INSTANTIATE_TEST_SUITE_P(FFile, FileFormatErrorTest, ::testing::ValuesIn(FORMAT_ERROR_CASES), CaseName());

// ---------------------------------------------------------------------------
// Typed readers on stored value texts.

enum class Reader
{
    Bool,
    Int,
    Long,
    Int64,
    Double
};

struct ReadCase
{
    const char* szName;
    Reader reader;
    const char* szText;
    const char* szExpected; // the value after reading; the initial one is "initial"
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.szName;
}

// Numbers are read from the front as far as they make sense: " 42mm" gives 42, and "1,5" gives 1.
// Text with no number, or a number outside the range of the type, leaves the variable as it was;
// 3000000000 is above the largest 32-bit int, 2147483647. For a boolean only 1 is true, and other
// numbers are false.
const ReadCase READ_CASES[] = {
    {"BoolOne", Reader::Bool, "1", "true"},
    {"BoolTwoIsFalse", Reader::Bool, "2", "false"},
    {"BoolZero", Reader::Bool, "0", "false"},
    {"BoolTextKeepsValue", Reader::Bool, "yes", "initial"},
    {"IntNegative", Reader::Int, "-12", "-12"},
    {"IntOutOfRangeKeepsValue", Reader::Int, "3000000000", "initial"},
    {"LongLeadingBlankAndTrailingText", Reader::Long, " 42mm", "42"},
    {"LongEmptyKeepsValue", Reader::Long, "", "initial"},
    {"LongOverflowKeepsValue", Reader::Long, "99999999999999999999", "initial"},
    {"Int64Largest", Reader::Int64, "9223372036854775807", "9223372036854775807"},
    {"DoubleFixed", Reader::Double, "1.500000000000", "1.5"},
    {"DoubleExponent", Reader::Double, "-1e3", "-1000"},
    {"DoubleStopsAtComma", Reader::Double, "1,5", "1"},
    {"DoubleTextKeepsValue", Reader::Double, "x", "initial"},
};

// Reads the key with the chosen reader and turns the result into text, so that one table can serve
// all types. The readers must return true even for unusable text, because the result only says
// that the key was found. A kept variable is recognized by its starting value 77, so no row may
// store 77 itself.
std::string ReadAsText(const FFile& file, Reader reader)
{
    const std::string initial = "initial";
    switch (reader)
    {
    case Reader::Bool:
    {
        // A boolean has no spare value to mark "untouched", so the key is read twice from opposite
        // starts. "1" turns both true and "2" turns both false; only "yes" leaves them different.
        bool value = true;
        bool other = false;
        // A kept value shows as "initial" only if both starting values survive.
        EXPECT_TRUE(file.ReadBool("s", "k", value));
        EXPECT_TRUE(file.ReadBool("s", "k", other));
        if (value == true && other == false)
            return initial;
        return value ? "true" : "false";
    }
    case Reader::Int:
    {
        int value = 77;
        EXPECT_TRUE(file.ReadInt("s", "k", value));
        return value == 77 ? initial : std::to_string(value);
    }
    case Reader::Long:
    {
        long value = 77;
        EXPECT_TRUE(file.ReadLong("s", "k", value));
        return value == 77 ? initial : std::to_string(value);
    }
    case Reader::Int64:
    {
        std::int64_t value = 77;
        EXPECT_TRUE(file.ReadInt64("s", "k", value));
        return value == 77 ? initial : std::to_string(value);
    }
    case Reader::Double:
    {
        double value = 77.0;
        EXPECT_TRUE(file.ReadDouble("s", "k", value));
        char text[64];
        // %g drops trailing zeros, so 1.500000000000 shows as 1.5. It keeps six significant
        // digits, which limits what a row can expect.
        std::snprintf(text, sizeof text, "%g", value);
        return value == 77.0 ? initial : text;
    }
    }
    // Reached only by a value outside the enumerators; it equals no expected text, so the test
    // would fail visibly.
    return "unknown reader";
}

class FileReadTest : public FileFolderTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(FileReadTest, ParsesValueText)
{
    TestFile::Write(PathOf("values.cfg"), std::string("[s]\r\nk=") + GetParam().szText + "\r\n");
    FFile file(PathOf("values.cfg"));
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    EXPECT_EQ(ReadAsText(file, GetParam().reader), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(FFile, FileReadTest, ::testing::ValuesIn(READ_CASES), CaseName());

// ---------------------------------------------------------------------------
// Version header.

struct VersionCase
{
    const char* szName;
    const char* szHeader;
    FVersion expected;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.szName;
}

const VersionCase VERSION_CASES[] = {
    {"Current", "VersionMajor=2\r\nVersionMinor=2\r\nVersionRevision=0\r\nVersionTestLevel=1\r\n",
     FVersion(2, 2, 0, 1)},
    {"CurrentWithMissingKeys", "VersionMajor=3\r\n", FVersion(3, 0, 0, 0)},
    {"OldTwoZero", "MajorVersion=2\r\nMinorVersion=0\r\nReleaseType=4\r\nRevisionNumber=7\r\n",
     FVersion(2, 0, 0, 7)},
    {"OldOtherMajor", "MajorVersion=3\r\nMinorVersion=0\r\nRevisionNumber=7\r\n", FVersion(0, 0, 0, 0)},
    {"OldOtherMinor", "MajorVersion=2\r\nMinorVersion=1\r\nRevisionNumber=7\r\n", FVersion(0, 0, 0, 0)},
    {"CurrentZeroFallsBackToOld", "VersionMajor=0\r\nVersionMinor=5\r\nMajorVersion=2\r\nMinorVersion=0\r\n",
     FVersion(2, 0, 0, 0)},
    {"None", "Other=1\r\n", FVersion(0, 0, 0, 0)},
};

class FileVersionTest : public FileFolderTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(FileVersionTest, ReadsHeader)
{
    TestFile::Write(PathOf("version.cfg"), std::string("[Header]\r\n") + GetParam().szHeader);
    FFile file(PathOf("version.cfg"));
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    const FVersion version = file.ReadVersion();
    const FVersion& expected = GetParam().expected;
    // The parts are compared one at a time so that a failure shows which of them is wrong.
    EXPECT_EQ(version.GetMajor(), expected.GetMajor());
    EXPECT_EQ(version.GetMinor(), expected.GetMinor());
    EXPECT_EQ(version.GetRevision(), expected.GetRevision());
    EXPECT_EQ(version.GetTestLevel(), expected.GetTestLevel());
}

INSTANTIATE_TEST_SUITE_P(FFile, FileVersionTest, ::testing::ValuesIn(VERSION_CASES), CaseName());

TEST_F(FileLoadTest, WrittenVersionReadsBack)
{
    FFile& file = Load("[axis0]\r\nk=1\r\n");
    // The version is read back from the model while the file is still open; Close and a reload are
    // not involved. Four different numbers would expose swapped parts.
    file.WriteVersion(FVersion(4, 3, 2, 1));
    EXPECT_TRUE(file.ReadVersion() == FVersion(4, 3, 2, 1));
}

// ---------------------------------------------------------------------------
// Writes that cannot be stored as lines that read back.

struct BadWriteCase
{
    const char* szName;
    const char* szSection;
    const char* szKey;
};

void PrintTo(const BadWriteCase& c, std::ostream* os)
{
    *os << c.szName;
}

// If stored, these names would load as something else. "a=b" would be cut at its first equals sign
// into the key "a", an empty key gives a line that loading refuses, and a line feed would split
// the line or the header in two.
const BadWriteCase BAD_WRITE_CASES[] = {
    {"EmptyKey", "s", ""},          {"EqualsSignInKey", "s", "a=b"},    {"KeyOpeningLikeAHeader", "s", "[k"},
    {"LineFeedInKey", "s", "a\nb"}, {"LineFeedInSection", "a\nb", "k"},
};

class FileBadWriteTest : public FileFolderTest, public ::testing::WithParamInterface<BadWriteCase>
{
};

TEST_P(FileBadWriteTest, RaisesAssertAndStoresNothing)
{
    FFile file(PathOf("bad.cfg"));
    ASSERT_TRUE(file.Open(true));
    try
    {
        // The value "]" is what makes the key "[k" dangerous: the stored line would be "[k=]",
        // which has the shape of a section header.
        file.WriteString(GetParam().szSection, GetParam().szKey, "]");
        FAIL() << "the write was accepted";
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), FMessageId::UNKNOWN_ERROR);
    }
    // The refusal has to come before the model is touched, or Close would rewrite the file for a
    // value that was never accepted.
    EXPECT_FALSE(file.IsModified());
}

INSTANTIATE_TEST_SUITE_P(FFile, FileBadWriteTest, ::testing::ValuesIn(BAD_WRITE_CASES), CaseName());

TEST_F(FileLoadTest, WriteWithoutOpenFileRaisesAssert)
{
    // The object has a path, but Open is never called. The write must neither open the file on its
    // own nor create it.
    FFile file(PathOf("never-opened.cfg"));
    try
    {
        file.WriteLong("s", "k", 1);
        FAIL() << "a write without an open file would be lost at the close";
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), FMessageId::UNKNOWN_ERROR);
    }
    EXPECT_FALSE(FileExists(PathOf("never-opened.cfg")));
}

// ---------------------------------------------------------------------------
// The process locale does not reach the file.

class FileLocaleTest : public FileFolderTest
{
protected:
    void SetUp() override
    {
        FileFolderTest::SetUp();
        // Passing a null pointer only asks for the current locale. The answer is copied into a
        // string because later setlocale calls may overwrite the buffer it points to.
        m_strPrevious = std::setlocale(LC_ALL, nullptr);
        // Locale names differ between systems, so several spellings are tried and the first one
        // installed stays in force. If none is found the test body is skipped, but TearDown still
        // runs and needs m_strPrevious, which is set by then.
        for (const char* name :
             {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "it_IT.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name) != nullptr)
                return;
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override
    {
        // The locale belongs to the whole process and would otherwise leak into the tests that
        // follow.
        std::setlocale(LC_ALL, m_strPrevious.c_str());
        FileFolderTest::TearDown();
    }
    std::string m_strPrevious;
};

TEST_F(FileLocaleTest, DecimalCommaLocaleChangesNoByte)
{
    // Confirms that the C library really prints a comma now. With a decimal point in force the
    // rest would pass without testing anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale in force does not use a decimal comma";

    const std::string path = PathOf("locale.cfg");
    {
        FFile file(path);
        ASSERT_TRUE(file.Open(true));
        file.WriteDouble("s", "d", 1234.5);
        // Seven digits give a locale the chance to insert thousands separators, which must not
        // appear in the file.
        file.WriteLong("s", "l", 1234567);
        ASSERT_TRUE(file.Close(false));
    }
    EXPECT_EQ(TestFile::Read(path), "[s]\r\nd=1234.500000000000\r\nl=1234567\r\n");

    FFile file(path);
    ASSERT_TRUE(file.Open(false));
    file.ReadAll();
    double value = 0;
    ASSERT_TRUE(file.ReadDouble("s", "d", value));
    // A reader that followed the locale would stop at the point in "1234.500000000000" and return
    // 1234.
    EXPECT_EQ(value, 1234.5);
}
} // namespace
