/*
 * Checks how a program file takes in other files: by adding a file object, or by name, where the
 * name is resolved, checked and opened. The fixture fills a folder with small programs, a
 * subfolder and a FIFO, and the tests compare the names and the order of the files kept. Failed
 * includes must throw an error that tells the reason, the line and the including file, and must
 * leave the list as it was.
 */
#include "ProgramFileTestSupport.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"

#include "tarvex_test/CaseName.h"
#include "tarvex_test/EndlessInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Takes over the list it is given and deletes it on return, so the result of a getter can be
// passed straight in. The names are copied out first and stay valid afterwards.
std::vector<std::string> NamesOf(FProgramFileList* list)
{
    const std::unique_ptr<FProgramFileList> owned(list);
    std::vector<std::string> names;
    for (const FProgramFile* file : *owned)
        names.push_back(file->GetFileName());
    return names;
}

class ProgramFileIncludes : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the files below go into the folder it provides.
        ProgramFolderTest::SetUp();
        m_strMain = PutFile("main.nc", "M98 P1\n");
        PutFile("sub.nc", "S1\nS2\n");
        PutFile("inc.nc", "I1\n");
        PutFile("inner.nc", "N1\n");
        std::filesystem::create_directory(PathOf("parts"));
        m_upFifo = std::make_unique<FHeldFifo>(PathOf("pipe.nc"));
    }
    void TearDown() override
    {
        // The FIFO lies in the test's folder, so it is let go before the base class cleans up.
        m_upFifo.reset();
        ProgramFolderTest::TearDown();
    }

    std::string m_strMain;
    std::unique_ptr<FHeldFifo> m_upFifo;
};

TEST_F(ProgramFileIncludes, AddIncludedFileTakesOnlyNewNames)
{
    FTextProgramFile main(m_strMain);
    // An accepted file passes to main, which is why this one and the upper-case one below are not
    // deleted here, while the refused ones sit in a unique_ptr.
    auto* sub = new FTextProgramFile(PathOf("sub.nc"));
    main.AddIncludedFile(sub);

    // Refused files stay the caller's.
    const auto self = std::make_unique<FTextProgramFile>(m_strMain);
    main.AddIncludedFile(self.get());
    const auto again = std::make_unique<FTextProgramFile>(PathOf("sub.nc"));
    main.AddIncludedFile(again.get());
    // The comparison is exact: another spelling is another file.
    auto* upper = new FTextProgramFile(PathOf("SUB.nc"));
    main.AddIncludedFile(upper);

    EXPECT_EQ(NamesOf(main.GetIncludedFiles()),
              (std::vector<std::string>{PathOf("sub.nc"), PathOf("SUB.nc")}));
}

TEST_F(ProgramFileIncludes, IncludeFileFindsRelativeNamesBesideTheProgramAndOpensThem)
{
    FTextProgramFile main(m_strMain);
    FProgramFile* sub = main.IncludeFile("sub.nc", FProgramFile::Subroutine, true, 1);
    ASSERT_NE(sub, nullptr);
    // The relative name was joined to the folder of main.nc, not to the working directory.
    EXPECT_EQ(sub->GetFileName(), PathOf("sub.nc"));
    // Reading the first line shows that the file is open and stands at its start.
    EXPECT_EQ(static_cast<FTextProgramFile*>(sub)->NextUnindexed(), "S1");

    FProgramFile* absolute = main.IncludeFile(PathOf("inc.nc"), FProgramFile::IncludedFile, true, 2);
    ASSERT_NE(absolute, nullptr);
    EXPECT_EQ(absolute->GetFileName(), PathOf("inc.nc"));
}

TEST_F(ProgramFileIncludes, IncludeFileReturnsTheFileAlreadyKept)
{
    FTextProgramFile main(m_strMain);
    FProgramFile* first = main.IncludeFile("sub.nc", FProgramFile::Subroutine, true, 1);
    // The name alone decides: neither another line nor another kind makes a second file. The
    // program's own name gives the program itself, which is not listed, so the count stays 1.
    EXPECT_EQ(main.IncludeFile("sub.nc", FProgramFile::Subroutine, true, 5), first);
    EXPECT_EQ(main.IncludeFile("sub.nc", FProgramFile::IncludedFile, true, 6), first);
    EXPECT_EQ(main.IncludeFile("main.nc", FProgramFile::Subroutine, true, 7), &main);
    EXPECT_EQ(NamesOf(main.GetIncludedFiles()).size(), 1u);
}

TEST_F(ProgramFileIncludes, IncludedFilesComeBeforeSubroutineFilesAndNestDepthFirst)
{
    FTextProgramFile main(m_strMain);
    // Included first but listed last: the kind of a file outranks the order of the calls.
    main.IncludeFile("sub.nc", FProgramFile::Subroutine, true, 1);
    auto* inc =
        static_cast<FTextProgramFile*>(main.IncludeFile("inc.nc", FProgramFile::IncludedFile, true, 2));
    // This file belongs to inc.nc, not to main.nc, so it is absent from the direct list and
    // follows its parent in the full one.
    inc->IncludeFile("inner.nc", FProgramFile::IncludedFile, true, 1);

    EXPECT_EQ(NamesOf(main.GetIncludedFiles()),
              (std::vector<std::string>{PathOf("inc.nc"), PathOf("sub.nc")}));
    EXPECT_EQ(NamesOf(main.GetAllIncludedFiles()),
              (std::vector<std::string>{PathOf("inc.nc"), PathOf("inner.nc"), PathOf("sub.nc")}));
}

TEST_F(ProgramFileIncludes, CopiesOwnClonesOfTheIncludedFiles)
{
    FTextProgramFile main(m_strMain);
    FProgramFile* sub = main.IncludeFile("sub.nc", FProgramFile::Subroutine, true, 1);
    auto* inc =
        static_cast<FTextProgramFile*>(main.IncludeFile("inc.nc", FProgramFile::IncludedFile, true, 2));
    inc->IncludeFile("inner.nc", FProgramFile::IncludedFile, true, 1);

    const std::unique_ptr<FProgramFile> copy(main.Clone());
    // The list has to live as long as the loop and the reading below need it, so it is held here
    // instead of going through NamesOf.
    const std::unique_ptr<FProgramFileList> files(copy->GetAllIncludedFiles());
    // Fatal, because back() further down needs a list that is not empty.
    ASSERT_EQ(files->size(), 3u);
    for (const FProgramFile* file : *files)
    {
        // Equal addresses would mean that the copy shares the files of the original.
        EXPECT_NE(file, sub);
        EXPECT_NE(file, inc);
    }
    EXPECT_EQ(NamesOf(copy->GetAllIncludedFiles()), NamesOf(main.GetAllIncludedFiles()));
    // An open included file is open in the copy too.
    EXPECT_EQ(static_cast<FTextProgramFile*>(files->back())->NextUnindexed(), "S1");
}

// One failing include: the arguments of the call, then the error number and the command text it
// must carry. The line number and the severity are the same in all rows and stand in the test.
struct IncludeErrorCase
{
    const char* szName;
    std::string strFile;
    FProgramFile::IncludeKind eKind;
    bool bPreviewing;
    unsigned int uProgramErrorID;
    std::string strCommandName;
};

// 63 bytes long, so the error keeps the first 40 and adds dots. Defined above the table that
// copies it.
const std::string LONG_NAME = std::string(60, 'n') + ".nc";

// With preview off the number depends on the kind, 1100 or 1101, though both files exist; with
// preview on, each failure gives 1601 for either kind. The text starts with the name as given, not
// the full path, so the empty name, which leads to the program's own folder, leaves nothing before
// the colon. The endless device has to be refused by its type, as reading it would not come to an
// end.
const IncludeErrorCase INCLUDE_ERROR_CASES[] = {
    {"subroutine file without preview", "sub.nc", FProgramFile::Subroutine, false, 1100, "sub.nc"},
    {"included file without preview", "inc.nc", FProgramFile::IncludedFile, false, 1101, "inc.nc"},
    {"missing included file", "none.nc", FProgramFile::IncludedFile, true, 1601, "none.nc"},
    {"missing subroutine file", "none.nc", FProgramFile::Subroutine, true, 1601, "none.nc"},
    {"folder instead of a file", "", FProgramFile::IncludedFile, true, 1601,
     ": a folder, not a regular file"},
    {"named folder", "parts", FProgramFile::Subroutine, true, 1601, "parts: a folder, not a regular file"},
    {"FIFO as included file", "pipe.nc", FProgramFile::IncludedFile, true, 1601,
     "pipe.nc: a FIFO, not a regular file"},
    {"FIFO as subroutine file", "pipe.nc", FProgramFile::Subroutine, true, 1601,
     "pipe.nc: a FIFO, not a regular file"},
    {"endless device", "/dev/zero", FProgramFile::IncludedFile, true, 1601,
     "/dev/zero: a character device, not a regular file"},
    {"long name is cut", LONG_NAME, FProgramFile::IncludedFile, true, 1601, std::string(40, 'n') + "..."},
};

// The fixture is already a gtest class, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ProgramFileIncludeErrors : public ProgramFileIncludes,
                                 public ::testing::WithParamInterface<IncludeErrorCase>
{
};

TEST_P(ProgramFileIncludeErrors, NameTheErrorItsLineAndTheIncludingFile)
{
    FTextProgramFile main(m_strMain);
    try
    {
        main.IncludeFile(GetParam().strFile, GetParam().eKind, GetParam().bPreviewing, 12);
        // Reached only when the include returns; otherwise the throw skips it and the handler
        // checks the error.
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const FMsgErrorProgram& error)
    {
        EXPECT_EQ(error.GetProgramErrorID(), GetParam().uProgramErrorID);
        EXPECT_EQ(error.GetSeverity(), FMsgErrorProgram::Fatal);
        EXPECT_EQ(error.GetLineNumber(), 12u);
        EXPECT_EQ(error.GetFileName(), m_strMain);
        EXPECT_EQ(error.GetCommandName(), GetParam().strCommandName);
    }
    // A refused file must not stay behind in the list.
    EXPECT_TRUE(NamesOf(main.GetIncludedFiles()).empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, ProgramFileIncludeErrors, ::testing::ValuesIn(INCLUDE_ERROR_CASES),
                         CaseName());

// Callers that try several names take a missing file as an answer; a file
// that is there but cannot be read is still an error.
TEST_F(ProgramFileIncludes, IncludeExistingAnswersNullOnlyForAMissingFile)
{
    FTextProgramFile main(m_strMain);
    // Preview is no argument here, and a missing file gives null where IncludeFile would throw
    // 1601.
    EXPECT_EQ(main.IncludeExisting("none.nc", FProgramFile::Subroutine, 3), nullptr);
    EXPECT_NE(main.IncludeExisting("sub.nc", FProgramFile::Subroutine, 3), nullptr);
    try
    {
        // The FIFO exists, so null would be the wrong answer: the error must be the same as from
        // IncludeFile.
        main.IncludeExisting("pipe.nc", FProgramFile::Subroutine, 3);
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const FMsgErrorProgram& error)
    {
        EXPECT_EQ(error.GetProgramErrorID(), FMessageId::ERR_INCLUDE_MISSING);
        EXPECT_EQ(error.GetLineNumber(), 3u);
        EXPECT_EQ(error.GetCommandName(), "pipe.nc: a FIFO, not a regular file");
    }
    // Neither the null answer nor the error has added a file.
    EXPECT_EQ(NamesOf(main.GetIncludedFiles()), std::vector<std::string>{PathOf("sub.nc")});
}

} // namespace
