// Program input that could hang the interpreter or exhaust memory: files
// that are not regular files, and lines longer than a program's lines may be.
#include "InterpreterTestSupport.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/messages/MsgErrorFileMissing.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/CommandTrace.h"
#include "tarvex_test/EndlessInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
class FProgramInputTest : public FInterpreterFixture
{
protected:
    void SetUp() override
    {
        FInterpreterFixture::SetUp();
        std::filesystem::create_directory(m_folder.Path() / "parts");
        for (const char* name : {"pipe.nc", "pipe.ngc", "O0005.ngc"})
            m_vFifos.push_back(std::make_unique<FHeldFifo>((m_folder.Path() / name).string()));
    }
    void TearDown() override
    {
        m_vFifos.clear();
        FInterpreterFixture::TearDown();
    }

    // Loads the program and traces every command set, going on after each
    // error ("error <id> at [<file>:]<line>: <command name>") as a preview
    // pass does.
    std::string TraceGoingOn(const std::string& path)
    {
        m_upInterpreter->Load(path, true);
        std::string trace;
        for (int calls = 0; calls < 1000; ++calls)
        {
            try
            {
                const std::unique_ptr<FCommandSet> set = NextSet();
                if (!set)
                    break;
                CommandTrace::Append(trace, *set);
            }
            catch (const FMsgErrorProgram& error)
            {
                trace += "error " + std::to_string(error.GetProgramErrorID()) + " at ";
                if (error.GetFileName() != path)
                    trace += std::filesystem::path(error.GetFileName()).filename().string() + ":";
                trace += std::to_string(error.GetLineNumber()) + ": " + error.GetCommandName() + "\n";
            }
        }
        return trace;
    }

    // Should a FIFO be opened and read after all, the test fails instead of
    // waiting for its end.
    FHangWatchdog m_watchdog;
    std::vector<std::unique_ptr<FHeldFifo>> m_vFifos;
};

struct InputCase
{
    const char* szName;
    std::string strProgram;
    std::string strExpected;
};

class FPulledInFileTest : public FProgramInputTest, public ::testing::WithParamInterface<InputCase>
{
};

// A file the program pulls in is refused at the line that names it, with
// what it is; the program goes on with its next line.
const InputCase PULLED_IN_CASES[] = {
    {"IncludedFifo", "#pipe.nc\nG0 X1\n",
     "error 1601 at 1: pipe.nc: a FIFO, not a regular file\n2: move mode 0\n2: rapid X1\n"},
    {"IncludedEndlessDevice", "#/dev/zero\nG0 X1\n",
     "error 1601 at 1: /dev/zero: a character device, not a regular file\n2: move mode 0\n2: rapid X1\n"},
    {"IncludedFolder", "#parts\nG0 X1\n",
     "error 1601 at 1: parts: a folder, not a regular file\n2: move mode 0\n2: rapid X1\n"},
    {"SubroutineFileIsAFifo", "O<pipe> call\nG0 X1\n",
     "error 1601 at 1: pipe.ngc: a FIFO, not a regular file\n2: move mode 0\n2: rapid X1\n"},
    {"SubprogramFileIsAFifo", "M98 P5\nG0 X1\n",
     "error 1601 at 1: O0005.ngc: a FIFO, not a regular file\n2: move mode 0\n2: rapid X1\n"},
};

TEST_P(FPulledInFileTest, IsRefusedAtItsLine)
{
    EXPECT_EQ(TraceGoingOn(WriteFile("main.ngc", GetParam().strProgram)), GetParam().strExpected);
}

INSTANTIATE_TEST_SUITE_P(NotRegular, FPulledInFileTest, ::testing::ValuesIn(PULLED_IN_CASES), CaseName());

struct MainProgramCase
{
    const char* szName;
    // Inside the test's folder unless absolute.
    const char* szPath;
};

const MainProgramCase MAIN_PROGRAM_CASES[] = {
    {"Fifo", "pipe.nc"},
    {"EndlessDevice", "/dev/zero"},
    {"Folder", "parts"},
};

class FMainProgramTest : public FProgramInputTest, public ::testing::WithParamInterface<MainProgramCase>
{
};

// A main program that is not a regular file loads as a missing one does.
TEST_P(FMainProgramTest, ThatIsNotARegularFileIsMissing)
{
    const std::string path =
        GetParam().szPath[0] == '/' ? GetParam().szPath : (m_folder.Path() / GetParam().szPath).string();
    try
    {
        m_upInterpreter->Load(path, true);
        ADD_FAILURE() << "loaded";
    }
    catch (const FMsgErrorFileMissing& missing)
    {
        EXPECT_EQ(missing.GetFileName(), path);
    }
    EXPECT_EQ(m_upInterpreter->GetLoadedProgram().GetFileName(), "");
}

INSTANTIATE_TEST_SUITE_P(NotRegular, FMainProgramTest, ::testing::ValuesIn(MAIN_PROGRAM_CASES), CaseName());

constexpr size_t LIMIT = FProgramFile::LINE_LENGTH_MAX;
const std::string TOO_LONG = "error 3000 at 2: the line is too long: more than 1048576 characters\n";

// A comment line of `length` bytes between two moves.
InputCase LongLineCase(const char* name, size_t length, const std::string& end)
{
    const std::string program =
        "G0 X1" + end + "(" + std::string(length - 2, 'c') + ")" + end + "G0 X2" + end;
    return {name, program,
            "1: move mode 0\n1: rapid X1\n" + (length > LIMIT ? TOO_LONG : "") + "3: rapid X2\n"};
}

// "G0 X1" and its CR LF take 7 bytes, so this line's end starts at the last
// byte of a chunk.
const size_t ENDS_ON_CHUNK_EDGE = 525 * static_cast<size_t>(FProgramFile::CHUNK_SIZE) - 8;

const InputCase LONG_LINE_CASES[] = {
    LongLineCase("JustBelowTheLimit", LIMIT - 1, "\n"),
    LongLineCase("AtTheLimit", LIMIT, "\r\n"),
    LongLineCase("OneAboveTheLimit", LIMIT + 1, "\n"),
    LongLineCase("FarAboveTheLimit", 3 * LIMIT, "\r\n"),
    LongLineCase("CrLfSplitAcrossChunks", ENDS_ON_CHUNK_EDGE, "\r\n"),
    LongLineCase("LfCrSplitAcrossChunks", ENDS_ON_CHUNK_EDGE, "\n\r"),
};

class FLongLineTest : public FProgramInputTest, public ::testing::WithParamInterface<InputCase>
{
};

// A line longer than the limit is an error at that line; the next line has
// the next number and runs.
TEST_P(FLongLineTest, IsAnErrorAtItsLineOnly)
{
    EXPECT_EQ(TraceGoingOn(WriteFile("main.ngc", GetParam().strProgram)), GetParam().strExpected);
}

INSTANTIATE_TEST_SUITE_P(Limit, FLongLineTest, ::testing::ValuesIn(LONG_LINE_CASES), CaseName());

TEST_F(FProgramInputTest, ATooLongLineOfAnIncludedFileIsAnErrorThere)
{
    WriteFile("long.nc", "G0 Y1\n" + std::string(2 * LIMIT, ' ') + "\nG0 Y2\n");
    EXPECT_EQ(TraceGoingOn(WriteFile("main.ngc", "#long.nc\nG0 X1\n")),
              "1: move mode 0\n1: rapid Y1\n"
              "error 3000 at long.nc:2: the line is too long: more than 1048576 characters\n"
              "3: rapid Y2\n2: rapid X1\n");
}
} // namespace
