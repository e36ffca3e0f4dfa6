// Runs the built tarvex program on hostile inputs and broken standard
// streams, one table row each: how it must exit, what it must say, and the
// memory it may take at most. A row that hangs is killed at a deadline and
// fails instead of blocking the suite.
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"
#include "tarvex_test/TestFile.h"
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

// ru_maxrss counts KiB.
constexpr long MIB = 1024;
constexpr long DEFAULT_PEAK_KIB = 200 * MIB;
// A sanitizer's shadow memory comes on top of what the program itself takes.
#if defined(__SANITIZE_THREAD__)
constexpr long SANITIZER_MEMORY_FACTOR = 4;
#elif defined(__SANITIZE_ADDRESS__)
constexpr long SANITIZER_MEMORY_FACTOR = 2;
#else
constexpr long SANITIZER_MEMORY_FACTOR = 1;
#endif
// A safety net against a hang, not a speed check.
constexpr auto DEADLINE = std::chrono::seconds(60);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);

// How the program's standard streams are set up when it starts. Standard
// output and standard error go to files the row can search unless the row
// breaks them.
enum class Streams
{
    Normal,
    StdinClosed,
    StdoutClosed,
    StderrClosed,
    AllClosed,
    // Standard output on /dev/full: every write fails with ENOSPC.
    StdoutFull,
    // Standard output a pipe whose reader is gone: every write is EPIPE.
    StdoutBrokenPipe,
};

// Makes a file of a row (its program, or a setup of its own) in the row's
// own scratch folder and gives its path.
using MakeFile = std::function<std::string(const fs::path& folder)>;

MakeFile Text(std::string text)
{
    return [text](const fs::path& folder)
    {
        const fs::path path = folder / "part.ngc";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
}

// A program written by `write`, for inputs too big to spell out.
MakeFile Generated(std::function<void(std::ostream&)> write)
{
    return [write](const fs::path& folder)
    {
        const fs::path path = folder / "part.ngc";
        std::ofstream out(path, std::ios::binary);
        write(out);
        return path.string();
    };
}

// The example machine `name` with `key` set to `value`.
MakeFile SetupWith(const char* name, std::string key, std::string value)
{
    return [=](const fs::path& folder)
    {
        std::ifstream in(std::string(TARVEX_EXAMPLES) + "/machines/" + name, std::ios::binary);
        const fs::path path = folder / name;
        std::ofstream out(path, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            out << (line.rfind(key + "=", 0) == 0 ? key + "=" + value : line) << "\n";
        return path.string();
    };
}

// A program that pulls in `name` beside it, which `make` makes there first
// (a FIFO, a link to a device, ...).
MakeFile Pulling(std::string text, std::string name, std::function<void(const fs::path&)> make)
{
    return [=](const fs::path& folder)
    {
        make(folder / name);
        return Text(text)(folder);
    };
}

void MakeFifo(const fs::path& path)
{
    EXPECT_EQ(0, ::mkfifo(path.c_str(), 0644)) << path;
}

void LinkToZero(const fs::path& path)
{
    fs::create_symlink("/dev/zero", path);
}

// A first line, then one line of `bytes` NUL bytes without an end; sparse, so
// it costs no disk.
MakeFile EndlessLine(std::string first, long bytes)
{
    return [=](const fs::path& folder)
    {
        const fs::path path = folder / "part.ngc";
        std::ofstream(path, std::ios::binary) << first;
        fs::resize_file(path, first.size() + static_cast<std::uintmax_t>(bytes));
        return path.string();
    };
}

MakeFile Missing()
{
    return [](const fs::path& folder) { return (folder / "missing.ngc").string(); };
}

// One hostile input. Only the name and the program are needed; the rest
// defaults to a plain check that exits 0 within the default memory bound.
struct HostileCase
{
    const char* szName;
    MakeFile makeProgram;
    bool bDump = false;
    // A machine of examples/machines (e.g. "lathe-inch.setup"); null: the
    // default machine, unless makeSetup writes one.
    const char* szSetup = nullptr;
    MakeFile makeSetup = nullptr;
    Streams streams = Streams::Normal;
    int iExit = 0;
    // Texts the captured standard output and standard error must contain.
    const char* szOut = nullptr;
    const char* szErr = nullptr;
    long lPeakKiB = DEFAULT_PEAK_KIB;
};

const char HUGE_NUMBERS[] = "G20 G90\nG0 X[0-10**60]\nG0 X[10**60] Y1\nM30\n";
const char PLAIN[] = "G20 G90\nG0 X1 Y2\nM30\n";
const char WITH_AN_ERROR[] = "G20 G90\nG0 X1\nG0 B1\nM30\n";

// Enough motion lines to fill many output buffers.
void ManyMoves(std::ostream& out)
{
    out << "G20 G90 F10\n";
    for (int i = 0; i < 20000; ++i)
        out << "G1 X" << i % 7 << " Y" << i % 5 << "\n";
    out << "M30\n";
}

// Five million blank lines, then a move, and no M2: the end of the file
// ends the program.
void BlankLinesThenAMove(std::ostream& out)
{
    const std::string blanks(1 << 20, '\n');
    for (int chunk = 0; chunk < 5; ++chunk)
        out << blanks;
    out << "G0 X1\n";
}

void TwentyThousandFeedLines(std::ostream& out)
{
    out << "G21 G0 Z1\n";
    for (int i = 1; i <= 20000; ++i)
        out << "G1 F100 X" << i << " Y" << (7 * i) % 13 << "\n";
}

// Lines 2-6 are ganged into one set when the bad arc of line 7 ends the load.
const char GANGED_BEFORE_A_BAD_ARC[] =
    "G0 X0\nG1 X1 F10\nG1 X2\nG1 X3\nG1 X4\nG1 X5\nG2 X10 Y0 R1\nG1 X6\nM2\n";

const HostileCase HOSTILE_CASES[] = {
    {.szName = "BlankLinesThenAMoveWithoutAnEnd",
     .makeProgram = Generated(BlankLinesThenAMove),
     .szOut = "motions: 1 (rapid 1, feed 0, arc 0, seek 0)\n"},
    {.szName = "TwentyThousandFeedLines",
     .makeProgram = Generated(TwentyThousandFeedLines),
     .szSetup = "mill-metric-rotary.setup",
     .szOut = "motions: 20001 (rapid 1, feed 20000, arc 0, seek 0)\n"},
    {.szName = "HelixOfAHugeRadius",
     .makeProgram = Text("G20 G90 F10\nG0 X0 Y0\nG2 X0 Y0 I1000000000000 J0 Z-1\nM30\n"),
     .iExit = 1,
     .szErr = ":3: An error was found in the program [the line would expand into more than 1000000 moves]"},
    {.szName = "PeckCycleOfATinyPeck",
     .makeProgram = Text("G20 G90 F10\nG0 Z1\nG83 X1 Y1 Z-10 R0.1 Q0.0000001\nG80\nM30\n"),
     .iExit = 1,
     .szErr = ":3: An error was found in the program [the line would expand into more than 1000000 moves]"},
    {.szName = "DrillCycleRepeatedAMillionTimes",
     .makeProgram = Text("G20 G91 F10\nG0 Z1\nG81 X0.001 Y0 Z-0.1 R0.1 L1000000\nG80\nM30\n"),
     .iExit = 1,
     .szErr = ":3: An error was found in the program [the line would expand into more than 1000000 moves]"},
    {.szName = "RepeatCountBeyondItsLimit",
     .makeProgram = Text("G20 G90 F10\nG0 Z1\nG81 X1 Y1 Z-0.1 R0.1 L99999999999\nG80\nM30\n"),
     .iExit = 1,
     .szErr = "the repeat count must be at most 1000000"},
    {.szName = "YWordOnALathe",
     .makeProgram = Text("G20 G90 G18\nG0 X1 Y2 Z0\nM30\n"),
     .szSetup = "lathe-inch.setup",
     .iExit = 1,
     .szErr = ":2: Program parse error [Y2: the machine has no Y axis]"},
    {.szName = "XyArcOnALathe",
     .makeProgram = Text("G20 G90 F10\nG17 G2 X1 Z0 I0.5 K0\nM30\n"),
     .szSetup = "lathe-inch.setup",
     .iExit = 1,
     .szErr = ":2: Program parse error [G2: the machine has no Y axis for an arc in the XY plane]"},
    {.szName = "ChordErrorOfZeroInTheSetup",
     .makeProgram = Text(PLAIN),
     .makeSetup = SetupWith("mill-inch.setup", "m_dHelixChordError", "0"),
     .iExit = 2,
     .szErr = "m_dHelixChordError=0: the value must be a number greater than 0"},
    {.szName = "IncludedFileIsAFifo",
     .makeProgram = Pulling("G20 G90\n#pipe.nc\nM30\n", "pipe.nc", MakeFifo),
     .iExit = 1,
     .szErr = ":2: The included file was not found [pipe.nc: a FIFO, not a regular file]"},
    {.szName = "SubroutineFileIsADevice",
     .makeProgram = Pulling("G20 G90\nO<zero> call\nM30\n", "zero.ngc", LinkToZero),
     .iExit = 1,
     .szErr = ":2: The included file was not found [zero.ngc: a character device, not a regular file]"},
    {.szName = "SubprogramFileIsAFifo",
     .makeProgram = Pulling("G20 G90\nM98 P1000\nM30\n", "O1000.ngc", MakeFifo),
     .iExit = 1,
     .szErr = "a FIFO, not a regular file]"},
    {.szName = "LineOfHalfAGigabyte",
     .makeProgram = EndlessLine("G20 G90 G0 X1\n", 512L << 20),
     .iExit = 1,
     .szErr = ":2: Program parse error [the line is too long: more than 1048576 characters]"},
    {.szName = "MovesBeforeAnErrorThatEndsTheLoad",
     .makeProgram = Text(GANGED_BEFORE_A_BAD_ARC),
     .bDump = true,
     .iExit = 1,
     .szOut = "N6 feed X4 Y0 Z0 A0 -> X5 Y0 Z0 A0 F10\nprogram: ",
     .szErr = ":7: The specified radius is invalid"},
    {.szName = "HugeNumbersInTheDump",
     .makeProgram = Text(HUGE_NUMBERS),
     .bDump = true,
     .szOut = "N3 rapid X-1e+60 Y0 Z0 A0 -> X1e+60 Y1 Z0 A0\n"},
    {.szName = "HugeNumbersInTheBounds",
     .makeProgram = Text(HUGE_NUMBERS),
     .szOut = "bounds X: -1e+60 .. 1e+60 in\n"},
    {.szName = "StdinClosed",
     .makeProgram = Text(PLAIN),
     .streams = Streams::StdinClosed,
     .szOut = "motions: 1 "},
    // Dump lines are written while the tracking log is open.
    {.szName = "StdoutClosed",
     .makeProgram = Generated(ManyMoves),
     .bDump = true,
     .streams = Streams::StdoutClosed,
     .iExit = 2,
     .szErr = "tarvex: cannot write the output: Bad file descriptor\n"},
    // The error line has nowhere to go, but the exit status still tells.
    {.szName = "StderrClosed",
     .makeProgram = Text(WITH_AN_ERROR),
     .streams = Streams::StderrClosed,
     .iExit = 1,
     .szOut = "errors: 1, warnings: 0\n"},
    {.szName = "AllStreamsClosed",
     .makeProgram = Text(WITH_AN_ERROR),
     .streams = Streams::AllClosed,
     .iExit = 2},
    {.szName = "StdoutFull",
     .makeProgram = Text(PLAIN),
     .streams = Streams::StdoutFull,
     .iExit = 2,
     .szErr = "tarvex: cannot write the output: No space left on device\n"},
    {.szName = "StdoutBrokenPipe",
     .makeProgram = Text(PLAIN),
     .streams = Streams::StdoutBrokenPipe,
     .iExit = 2,
     .szErr = "tarvex: cannot write the output: Broken pipe\n"},
    {.szName = "LongDumpToAFullStdout",
     .makeProgram = Generated(ManyMoves),
     .bDump = true,
     .streams = Streams::StdoutFull,
     .iExit = 2,
     .szErr = "tarvex: cannot write the output: No space left on device\n"},
    {.szName = "MissingProgram",
     .makeProgram = Missing(),
     .iExit = 2,
     .szErr = "tarvex: cannot read the program "},
};

struct ChildResult
{
    bool bKilledAtDeadline = false;
    // As wait4 reports it.
    int iStatus = 0;
    long lPeakKiB = 0;
};

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Lines only the host prints: the summary, its own messages, program errors
// and dump lines. None may ever reach the tracking log.
bool IsHostLine(const std::string& line, const std::string& program)
{
    for (const char* start : {"program: ", "errors: ", "tarvex: "})
        if (StartsWith(line, start))
            return true;
    bool dumpLine = line.size() > 1 && line[0] == 'N' && line[1] >= '0' && line[1] <= '9';
    return dumpLine || StartsWith(line, program + ":");
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

class HostileInputs : public ::testing::TestWithParam<HostileCase>
{
protected:
    // Starts the program with `arguments` and the streams of `streams`,
    // standard output and standard error into the files "out" and "err".
    ChildResult Run(const std::vector<std::string>& arguments, Streams streams)
    {
        std::vector<std::string> argv = {TARVEX_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> envp = {"TARVEX_DATA_DIR=" + (m_folder.Path() / "data").string(),
                                         std::string("LD_LIBRARY_PATH=") + TARVEX_LIBRARY_DIR};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (!StartsWith(*entry, "TARVEX_DATA_DIR=") && !StartsWith(*entry, "LD_LIBRARY_PATH="))
                envp.emplace_back(*entry);
        std::vector<char*> argPointers = Pointers(argv);
        std::vector<char*> envPointers = Pointers(envp);

        // Every descriptor is made here: between fork and exec the child
        // calls only async-signal-safe functions.
        const int out =
            ::open((m_folder.Path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err =
            ::open((m_folder.Path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int stdoutFd = out;
        int pipeEnds[2] = {-1, -1};
        if (streams == Streams::StdoutFull)
            stdoutFd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        else if (streams == Streams::StdoutBrokenPipe && ::pipe2(pipeEnds, O_CLOEXEC) == 0)
        {
            ::close(pipeEnds[0]);
            stdoutFd = pipeEnds[1];
        }
        EXPECT_TRUE(out >= 0 && err >= 0 && stdoutFd >= 0);

        const pid_t pid = ::fork();
        if (pid == 0)
        {
            // The test runner may ignore SIGPIPE; the program must not rely
            // on having inherited that.
            ::signal(SIGPIPE, SIG_DFL);
            ::dup2(stdoutFd, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            if (streams == Streams::StdinClosed || streams == Streams::AllClosed)
                ::close(STDIN_FILENO);
            if (streams == Streams::StdoutClosed || streams == Streams::AllClosed)
                ::close(STDOUT_FILENO);
            if (streams == Streams::StderrClosed || streams == Streams::AllClosed)
                ::close(STDERR_FILENO);
            ::execve(argPointers[0], argPointers.data(), envPointers.data());
            ::_exit(127);
        }
        for (int fd : {out, err, stdoutFd == out ? -1 : stdoutFd})
            if (fd >= 0)
                ::close(fd);
        return Wait(pid);
    }

    static ChildResult Wait(pid_t pid)
    {
        ChildResult result;
        EXPECT_GT(pid, 0) << "fork failed";
        if (pid <= 0)
            return result;
        rusage usage{};
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        pid_t ended = 0;
        while ((ended = ::wait4(pid, &result.iStatus, WNOHANG, &usage)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(POLL_INTERVAL);
        if (ended == 0)
        {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &result.iStatus, 0, &usage);
            result.bKilledAtDeadline = true;
        }
        // The peak includes the few MiB of this test process the child
        // shared until its exec.
        result.lPeakKiB = usage.ru_maxrss;
        return result;
    }

    std::vector<std::string> TrackingLogs() const
    {
        std::vector<std::string> texts;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Path() / "data", error))
            texts.push_back(TestFile::Read(entry.path().string()));
        return texts;
    }

    FTempFolder m_folder;
};

TEST_P(HostileInputs, ExitsSaysWhyAndStaysBounded)
{
    const HostileCase& row = GetParam();
    const std::string program = row.makeProgram(m_folder.Path());
    std::vector<std::string> arguments = {"check", program};
    if (row.bDump)
        arguments.emplace_back("--dump");
    if (row.szSetup != nullptr)
        arguments.insert(arguments.end(),
                         {"--setup", std::string(TARVEX_EXAMPLES) + "/machines/" + row.szSetup});
    else if (row.makeSetup)
        arguments.insert(arguments.end(), {"--setup", row.makeSetup(m_folder.Path())});

    const ChildResult result = Run(arguments, row.streams);
    const std::string out = TestFile::Read(m_folder.PathOf("out"));
    const std::string err = TestFile::Read(m_folder.PathOf("err"));
    ASSERT_FALSE(result.bKilledAtDeadline) << "still running after " << DEADLINE.count() << " s";
    ASSERT_TRUE(WIFEXITED(result.iStatus)) << "ended by signal " << WTERMSIG(result.iStatus);
    EXPECT_EQ(row.iExit, WEXITSTATUS(result.iStatus)) << err;
    EXPECT_LT(result.lPeakKiB, row.lPeakKiB * SANITIZER_MEMORY_FACTOR) << "peak resident memory in KiB";
    if (row.szOut != nullptr)
    {
        EXPECT_NE(std::string::npos, out.find(row.szOut)) << out;
    }
    if (row.szErr != nullptr)
    {
        EXPECT_NE(std::string::npos, err.find(row.szErr)) << err;
    }

    // A broken stream must not hand its descriptor to the tracking log,
    // which would then receive what the host prints.
    const std::vector<std::string> logs = TrackingLogs();
    if (row.streams != Streams::Normal)
    {
        EXPECT_FALSE(logs.empty()) << "no tracking log to look into";
    }
    std::string printed;
    for (const std::string& log : logs)
    {
        std::istringstream lines(log);
        for (std::string line; printed.empty() && std::getline(lines, line);)
            if (IsHostLine(line, program))
                printed = line;
    }
    EXPECT_EQ("", printed) << "the first printed line found in the tracking log";
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileInputs, ::testing::ValuesIn(HOSTILE_CASES), CaseName());
} // namespace
