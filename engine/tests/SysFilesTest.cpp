/*
 * Exercises the path, folder and file functions of FSys, mostly against real files in the folder
 * that m_folder gives each test. The text-only functions run from tables, one row per test. The
 * disk tests set up files, call FSys, and then look at the disk, the returned text or the captured
 * boxes. Failures show up in two ways: making folders and copying folder contents report through
 * message boxes, which FBoxCapture collects, while the single-file calls hand back a code as text,
 * empty on success.
 */
#include "ServicesTestSupport.h"
#include "tarvex/services/Sys.h"
#include "tarvex_test/CaseName.h"

#include <set>
#include <sys/stat.h>

namespace
{
using SysFiles = ServicesTest;

// --- Path texts -------------------------------------------------------------

struct PathCase
{
    const char* szName;
    const char* szPath;
    const char* szFileName;
    // Given without its dot, and empty when the path has no extension.
    const char* szExtension;
    // Folder and name together, with the extension and its dot cut off.
    const char* szFilePN;
};

// An extension has one to four characters after the last dot of the file name. With five, as in
// part.abcde, the name is still cut to "part", but the extension comes back empty. A dot in a
// folder name does not count, and blanks around the file name are dropped while the folder is
// kept.
const PathCase PATH_CASES[] = {
    {"three letter extension", "C:\\work\\part.txt", "part", "txt", "C:\\work\\part"},
    {"four letters still count", "/work/part.abcd", "part", "abcd", "/work/part"},
    {"five letters are no extension", "/work/part.abcde", "part", "", "/work/part"},
    {"last dot decides", "/work/archive.tar.gz", "archive.tar", "gz", "/work/archive.tar"},
    {"no dot", "/work/README", "README", "", "/work/README"},
    {"dot only in the folder", "C:\\dir.x\\file", "file", "", "C:\\dir.x\\file"},
    {"trailing dot", "/work/name.", "name", "", "/work/name"},
    {"name without folder", "prog.nc", "prog", "nc", "prog"},
    {"blanks around the name", "/work/ part.v2.nc ", "part.v2", "nc", "/work/part.v2"},
    {"mixed separators", "C:/a\\b/c.nc", "c", "nc", "C:/a\\b/c"},
};

class PathTexts : public ::testing::TestWithParam<PathCase>
{
};

// The three functions are checked on the same path because they have to agree on where the name
// ends.
TEST_P(PathTexts, SplitTheNameAndTheExtension)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(FSys::GetFileName(c.szPath), c.szFileName);
    EXPECT_EQ(FSys::GetFileExtension(c.szPath), c.szExtension);
    EXPECT_EQ(FSys::GetFilePN(c.szPath), c.szFilePN);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTexts, ::testing::ValuesIn(PATH_CASES), CaseName());

struct SlashCase
{
    const char* szName;
    const char* szPath;
    const char* szExpected;
};

// Blanks at the end go first, then at most one separator, so "a//" keeps one. Roots keep theirs,
// since "C:" without the backslash would mean the current folder of that drive.
const SlashCase SLASH_CASES[] = {
    {"one separator goes", "/a/b/", "/a/b"},
    {"backslash with blanks", "C:\\a\\  ", "C:\\a"},
    {"only one of two", "a//", "a/"},
    {"none to remove", "/a/b", "/a/b"},
    {"root stays", "/", "/"},
    {"drive root stays", "C:\\", "C:\\"},
};

class RemoveSlash : public ::testing::TestWithParam<SlashCase>
{
};

TEST_P(RemoveSlash, DropsOneTrailingSeparator)
{
    EXPECT_EQ(FSys::RemoveSlash(GetParam().szPath), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Paths, RemoveSlash, ::testing::ValuesIn(SLASH_CASES), CaseName());

// --- Folders ----------------------------------------------------------------

TEST_F(SysFiles, FolderChainCreatesEveryMissingParent)
{
    // Has to exist before the calls so that any box they raise is recorded; the last check expects
    // none.
    FBoxCapture boxes;
    // Blanks at both ends and a backslash as separator must still lead to the folders a and a/b.
    FSys::MakeFolderChain("  " + m_folder.Text() + "a\\b  ");
    EXPECT_TRUE(FSys::DirExists(m_folder.PathOf("a")));
    EXPECT_TRUE(FSys::DirExists(m_folder.PathOf("a/b")));
    // Here a and a/b already exist, so this also shows that existing parents raise no box.
    FSys::MakeFolderChain(m_folder.Text() + "a/b/c/");
    EXPECT_TRUE(FSys::DirExists(m_folder.PathOf("a/b/c")));
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(SysFiles, FolderChainOfARelativePathStartsInTheCurrentFolder)
{
    // The current folder belongs to the whole process, so it is put back before the checks and
    // later tests are not affected.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.Path());
    FBoxCapture boxes;
    FSys::MakeFolderChain("rel\\sub");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(FSys::DirExists(m_folder.PathOf("rel/sub")));
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(SysFiles, AFolderThatCannotBeMadeIsReported)
{
    // A plain file takes the name, so no folder can be made there or below it.
    TestFile::Write(m_folder.PathOf("file.txt"), "x");
    FBoxCapture boxes;
    EXPECT_FALSE(FSys::MakeFolder(m_folder.PathOf("file.txt")));
    // The chain does not stop at the first failure: it reports file.txt and then file.txt/x. With
    // the box of the single call above, that makes three.
    FSys::MakeFolderChain(m_folder.PathOf("file.txt/x"));
    // This must be an ASSERT, because the lines below index up to m_boxes[2].
    ASSERT_EQ(boxes.m_boxes.size(), 3u) << "one box per folder that could not be made";
    EXPECT_EQ(boxes.m_boxes[0].strCaption, "Error");
    EXPECT_EQ(boxes.m_boxes[0].strText, "Error, could not create folder " + m_folder.PathOf("file.txt"));
    // Only the icon bits are compared; the other flags in uType are left open.
    EXPECT_EQ(boxes.m_boxes[0].uType & SMessageBox::ICON_MASK, unsigned{SMessageBox::MB_ICONEXCLAMATION});
    // A folder made as part of a chain is reported with a separator at its end, while MakeFolder
    // above reports the path as it was passed.
    EXPECT_EQ(boxes.m_boxes[2].strText, "Error, could not create folder " + m_folder.PathOf("file.txt/x/"));
}

TEST_F(SysFiles, DirectoryQueries)
{
    TestFile::Write(m_folder.PathOf("f.txt"), "x");
    EXPECT_TRUE(FSys::DirExists(m_folder.Text()));
    EXPECT_FALSE(FSys::DirExists(m_folder.PathOf("f.txt")));
    EXPECT_FALSE(FSys::DirExists(m_folder.PathOf("missing")));
    EXPECT_TRUE(FSys::PathExists(m_folder.Text() + " "));
    EXPECT_TRUE(FSys::PathExists(m_folder.Path().string() + "\\"));
}

TEST_F(SysFiles, ListingsFollowThePattern)
{
    TestFile::Write(m_folder.PathOf("Log_1.txt"), "");
    TestFile::Write(m_folder.PathOf("Log_2.TXT"), "");
    TestFile::Write(m_folder.PathOf("other.txt"), "");
    // A folder whose name fits the pattern, to tell the two functions apart: the listing leaves it
    // out, the count includes it.
    std::filesystem::create_directory(m_folder.PathOf("Log_dir.txt"));

    // The first argument may end in the start of a file name: it is joined with the pattern to
    // Log_*.txt. Log_2.TXT is found too, so letter case does not matter.
    const std::unique_ptr<SStringList> names = FSys::GetFilesInFolder(m_folder.Text() + "Log_", "*.txt");
    // Comparing as a set keeps the check independent of the order in which the names are listed.
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()),
              (std::set<std::string>{"Log_1.txt", "Log_2.TXT"}))
        << "names only, no folders, the folder's text joined with the pattern";
    EXPECT_EQ(FSys::GetFileCount(m_folder.Text() + "*.txt"), 4) << "folders are entries too";
    // The question mark stands for exactly one character, so Log_dir.txt does not match and two
    // entries remain.
    EXPECT_EQ(FSys::GetFileCount(m_folder.Text() + "Log_?.txt"), 2);
    EXPECT_EQ(FSys::GetFileCount(m_folder.PathOf("missing/*.*")), 0);
}

// --- Files ------------------------------------------------------------------

TEST_F(SysFiles, CopyOverwritesAndReportsCauseCodes)
{
    TestFile::Write(m_folder.PathOf("a.txt"), "new");
    // The old text is longer than the new one, so a copy that did not shorten the target would
    // leave a tail behind.
    TestFile::Write(m_folder.PathOf("b.txt"), "old and longer");
    EXPECT_EQ(FSys::MakeFileCopy(m_folder.PathOf("a.txt"), m_folder.PathOf("b.txt")), "");
    EXPECT_EQ(TestFile::Read(m_folder.PathOf("b.txt")), "new");
    // The code is "2" when the source does not exist and "3" when the target path leads through
    // something that is not a folder, here the file a.txt.
    EXPECT_EQ(FSys::MakeFileCopy(m_folder.PathOf("missing.txt"), m_folder.PathOf("c.txt")), "2");
    EXPECT_EQ(FSys::MakeFileCopy(m_folder.PathOf("a.txt"), m_folder.PathOf("a.txt/c.txt")), "3");
}

TEST_F(SysFiles, DeleteAndAttributes)
{
    TestFile::Write(m_folder.PathOf("a.txt"), "x");
    // Takes write permission from everyone; the checks that follow mean nothing if this fails.
    ASSERT_EQ(::chmod(m_folder.PathOf("a.txt").c_str(), 0444), 0);
    // Shared by all the queries up to the check for "", so a single query that set it would be
    // noticed there.
    std::string error;
    EXPECT_TRUE(FSys::FileIsReadOnly(m_folder.PathOf("a.txt"), error));
    EXPECT_FALSE(FSys::FileIsReadWrite(m_folder.PathOf("a.txt"), error));
    EXPECT_FALSE(FSys::FileIsNormal(m_folder.PathOf("a.txt"), error));

    EXPECT_EQ(FSys::SetFileAttributesNormal(m_folder.PathOf("a.txt")), "");
    EXPECT_FALSE(FSys::FileIsReadOnly(m_folder.PathOf("a.txt"), error));
    EXPECT_TRUE(FSys::FileIsReadWrite(m_folder.PathOf("a.txt"), error));
    EXPECT_TRUE(FSys::FileIsNormal(m_folder.PathOf("a.txt"), error));
    EXPECT_FALSE(FSys::FileIsNormal(m_folder.Text(), error)) << "a folder is not a normal file";
    EXPECT_EQ(error, "") << "no error while the attributes could be read";

    EXPECT_EQ(FSys::DeleteFile(m_folder.PathOf("a.txt")), "");
    EXPECT_FALSE(std::filesystem::exists(m_folder.PathOf("a.txt")));
    EXPECT_EQ(FSys::DeleteFile(m_folder.PathOf("a.txt")), "2");
    EXPECT_EQ(FSys::SetFileAttributesNormal(m_folder.PathOf("a.txt")), "2");
    // A query that cannot read the attributes also answers false; only the error text tells this
    // apart from a file that is not read-only.
    EXPECT_FALSE(FSys::FileIsReadOnly(m_folder.PathOf("a.txt"), error));
    EXPECT_EQ(error, "2");
}

TEST_F(SysFiles, FolderContentsAreCopiedFileByFile)
{
    TestFile::Write(m_folder.PathOf("src/a.txt"), "a");
    // A name without a dot shows that files without an extension are copied too.
    TestFile::Write(m_folder.PathOf("src/b"), "b");
    std::filesystem::create_directories(m_folder.PathOf("src/sub"));
    std::filesystem::create_directories(m_folder.PathOf("dst"));
    FBoxCapture boxes;
    // The source has no separator at its end and the target has one; both forms are accepted.
    FSys::CopyFolderContents(m_folder.PathOf("src"), m_folder.PathOf("dst") + "/");
    EXPECT_EQ(TestFile::Read(m_folder.PathOf("dst/a.txt")), "a");
    EXPECT_EQ(TestFile::Read(m_folder.PathOf("dst/b")), "b");
    // Subfolders are neither copied nor entered.
    EXPECT_FALSE(std::filesystem::exists(m_folder.PathOf("dst/sub")));
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(SysFiles, AFileThatCannotBeCopiedIsReportedAndTheRestGoOn)
{
    TestFile::Write(m_folder.PathOf("src/a.txt"), "a");
    TestFile::Write(m_folder.PathOf("src/b.txt"), "b");
    // This also creates dst itself, which the copy of a.txt needs.
    std::filesystem::create_directories(m_folder.PathOf("dst/b.txt")); // a folder in the way
    FBoxCapture boxes;
    FSys::CopyFolderContents(m_folder.PathOf("src/"), m_folder.PathOf("dst/"));
    EXPECT_EQ(TestFile::Read(m_folder.PathOf("dst/a.txt")), "a");
    ASSERT_EQ(boxes.m_boxes.size(), 1u);
    EXPECT_EQ(boxes.m_boxes[0].strCaption, "Error");
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with check. The code in the text is left open, and the next check covers just the
    // closing full stop.
    EXPECT_EQ(boxes.m_boxes[0].strText.rfind("Error, could not copy file " + m_folder.PathOf("src/b.txt") +
                                                 " to " + m_folder.PathOf("dst/b.txt") + ", error code ",
                                             0),
              0u);
    EXPECT_EQ(boxes.m_boxes[0].strText.back(), '.');
}
} // namespace
