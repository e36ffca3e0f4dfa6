/*
 * Checks the life of a program file object against real files in a fresh folder: making, opening,
 * reopening, resetting, copying and destroying it. Making an object examines the file on disk, but
 * reading needs a successful Open first. Two kinds of state are kept apart here: the reading
 * position belongs to each object, while the line index is shared by the objects of one file name.
 * Several tests therefore let one object read and ask another for the lines.
 */
#include "ProgramFileTestSupport.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace
{
using ProgramFileLifecycle = ProgramFolderTest;

TEST_F(ProgramFileLifecycle, MissingFilesAndFoldersDoNotOpen)
{
    FTextProgramFile missing(PathOf("missing.nc"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(missing.GetFileTime(), 0);
    EXPECT_EQ(missing.GetFilePosition(), -1);

    // A folder with a program's name is on disk, yet Exists must be false: being present is not
    // enough.
    std::filesystem::create_directory(PathOf("folder.nc"));
    FTextProgramFile folder(PathOf("folder.nc"));
    EXPECT_FALSE(folder.Exists());
    EXPECT_FALSE(folder.Open());
}

TEST_F(ProgramFileLifecycle, AFileIsExaminedWhenMadeAndOpenedOnlyByOpen)
{
    const std::string path = PutFile("p.nc", "A\nB\n");
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    FTextProgramFile file(path);
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.GetFileName(), path);
    EXPECT_EQ(file.GetFileTime(), static_cast<long>(info.st_mtime));
    // Position -1 means no open file, so it differs from 0, the start of an open one.
    EXPECT_EQ(file.GetFilePosition(), -1);
    EXPECT_TRUE(file.Open());
    EXPECT_EQ(file.GetFilePosition(), 0);
    file.Close();
    EXPECT_EQ(file.GetFilePosition(), -1);
}

TEST_F(ProgramFileLifecycle, OpeningAgainStartsOverAtLineOne)
{
    const auto file = OpenFile("p.nc", "A\nB\nC\n");
    ASSERT_EQ(file->ReadLines(2).size(), 2u);
    // There is no Close before this second Open. Two lines were already read, so a kept position
    // would make ReadToEnd start at "C".
    ASSERT_TRUE(file->Open());
    EXPECT_EQ(file->GetLineNumber(), 0);
    EXPECT_EQ(file->ReadToEnd(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(file->GetLine(1), "A");
}

TEST_F(ProgramFileLifecycle, ResetRewindsClearsTheToolFlagsAndCallsTheHookOnce)
{
    const auto file = OpenFile("p.nc", "A\nB\n");
    file->ReadToEnd();
    file->SetChangesTools(true);
    file->SetSensesTools(true);
    file->Reset();
    EXPECT_FALSE(file->ChangesTools());
    EXPECT_FALSE(file->SensesTools());
    EXPECT_EQ(file->ResetHookCalls(), 1);
    EXPECT_EQ(file->GetLineNumber(), 0);
    // Reset rewinds the position but keeps the index: the line number falls to 0 while the count
    // stays at 2.
    EXPECT_EQ(file->GetLineCount(), 2);
    EXPECT_EQ(file->ReadLines(1), std::vector<std::string>{"A"});
}

TEST_F(ProgramFileLifecycle, GetLineAtIsAFailedInternalCheck)
{
    FTextProgramFile file(PutFile("p.nc", "A\n"));
    unsigned long offset = 0;
    int line = 0;
    try
    {
        // The call has to throw. If it returns, the next statement records the failure.
        file.GetLineAt(offset, line);
        ADD_FAILURE() << "GetLineAt returned";
    }
    catch (const FMessage& message)
    {
        EXPECT_EQ(message.GetID(), FMessageId::UNKNOWN_ERROR);
    }
}

TEST_F(ProgramFileLifecycle, ObjectsOfOneFileShareOneIndexUntilTheLastIsGone)
{
    const std::string path = PutFile("p.nc", "A\nB\nC\n");
    auto first = std::make_unique<FTextProgramFile>(path);
    auto second = std::make_unique<FTextProgramFile>(path);
    // Users are counted from construction, before either object is opened.
    EXPECT_EQ(FProgramFile::GetLineIndexInfo(path).iUsers, 2);
    ASSERT_TRUE(first->Open());
    first->ReadToEnd();
    ASSERT_TRUE(second->Open());

    first.reset();
    EXPECT_EQ(FProgramFile::GetLineIndexInfo(path).iUsers, 1);
    // The second object has read nothing itself. It finds "B" through the offsets the first one
    // stored, which must outlive that object.
    EXPECT_EQ(second->GetLine(2), "B");

    second.reset();
    const FProgramFile::LineIndexInfo gone = FProgramFile::GetLineIndexInfo(path);
    EXPECT_EQ(gone.iUsers, 0);
    EXPECT_EQ(gone.uEntries, 0u);

    // A later object starts a fresh index.
    FTextProgramFile later(path);
    ASSERT_TRUE(later.Open());
    EXPECT_EQ(later.GetLine(1), "");
}

TEST_F(ProgramFileLifecycle, FilesOfOtherNamesHaveIndexesOfTheirOwn)
{
    const auto first = OpenFile("a.nc", "A1\nA2\n");
    const auto second = OpenFile("b.nc", "B1\nB2\n");
    first->ReadToEnd();
    // The first file is fully indexed by now; an index shared by both names would give some text
    // here.
    EXPECT_EQ(second->GetLine(1), "");
    second->ReadToEnd();
    EXPECT_EQ(first->GetLine(2), "A2");
    EXPECT_EQ(second->GetLine(2), "B2");
}

TEST_F(ProgramFileLifecycle, ACopyKeepsTheFileStateAndReadsFromItsOwnStart)
{
    const std::string path = PutFile("p.nc", "A\nB\nC\n");
    FTextProgramFile source(path);
    ASSERT_TRUE(source.Open());
    source.SetMainFile(true);
    source.SetChangesTools(true);
    source.SetSensesTools(true);
    source.ReadToEnd();
    source.GetLine(2);

    const std::unique_ptr<FTextProgramFile> copy(source.Clone());
    EXPECT_EQ(FProgramFile::GetLineIndexInfo(path).iUsers, 2);
    EXPECT_EQ(copy->GetFileName(), path);
    EXPECT_EQ(copy->GetFileTime(), source.GetFileTime());
    EXPECT_EQ(copy->GetLineCount(), 3);
    EXPECT_TRUE(copy->IsMainFile());
    EXPECT_TRUE(copy->ChangesTools());
    EXPECT_TRUE(copy->SensesTools());
    EXPECT_EQ(copy->GetLineNumber(), 0);
    EXPECT_EQ(copy->GetFilePosition(), 0);

    EXPECT_EQ(copy->NextUnindexed(), "A");
    EXPECT_EQ(copy->GetLine(3), "C");
    // The source's reading position is its own.
    EXPECT_EQ(source.NextUnindexed(), "C");
    EXPECT_EQ(source.GetLineNumber(), 3);
}

TEST_F(ProgramFileLifecycle, ACopyOfAClosedFileStaysClosed)
{
    FTextProgramFile source(PutFile("p.nc", "A\n"));
    const std::unique_ptr<FTextProgramFile> copy(source.Clone());
    EXPECT_EQ(copy->GetFilePosition(), -1);
    EXPECT_EQ(copy->NextUnindexed(), "(none)");
}

} // namespace
