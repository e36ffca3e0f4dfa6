// The tarvex command-line host: runs the engine on a machine setup and programs.
#include "HostStreams.h"
#include "ProgramCheck.h"
#include "SimSelfTest.h"
#include "tarvex/Engine.h"
#include "tarvex/TarvexVersion.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Both usage errors and help print this text, so a change to an option in Check, SimSelfTest or
// main has to be made here too.
const char USAGE[] = "Usage: tarvex [--help] [--version] <command> [arguments]\n"
                     "\n"
                     "The motion-control engine of a PC-based CNC controller.\n"
                     "\n"
                     "Commands:\n"
                     "  check PROGRAM [--setup FILE] [--tools FILE] [--dump] [--picture FILE.svg]\n"
                     "               load PROGRAM as the engine would run it and report its errors\n"
                     "               (file:line: text), bounds and counts; --dump prints every\n"
                     "               motion; --picture draws the toolpath as an SVG drawing.\n"
                     "               The machine is the inch mill of the examples unless\n"
                     "               --setup names another; --tools defaults to the .tools file\n"
                     "               beside the setup. Exits 1 when the program has errors, 2 when\n"
                     "               it cannot be checked or its output cannot be written.\n"
                     "  sim-selftest [--setup FILE] [--speed max|real|FACTOR]\n"
                     "               drive the simulated machine of the setup through its\n"
                     "               controller: connect, home, jog each axis to both ends of\n"
                     "               its travel, switch the outputs, read the inputs, turn the\n"
                     "               spindle; one PASS or FAIL line a step. The clock runs in\n"
                     "               real time unless --speed says otherwise. Exits 0 when\n"
                     "               every step passed, 1 when one failed, 2 when the test\n"
                     "               cannot run.\n"
                     "\n"
                     "Options:\n"
                     "  --help       show this text and exit\n"
                     "  --version    show the program's and the engine's versions and exit\n";

// Hands exitCode straight back so that a caller can print the text and leave in one return
// statement. The result of the write is not looked at here; for help on standard output, Flushed
// turns a failed write into a failure.
int PrintUsage(FILE* out, int exitCode)
{
    std::fputs(USAGE, out);
    return exitCode;
}

// What `exitCode` becomes once standard output is flushed: a failed write
// makes it a failure.
int Flushed(int exitCode)
{
    // A failed flush replaces whatever code came in, so even the 1 of a failed self-test gives way
    // to it.
    return FHostStreams::Finish(stdout, stderr) ? exitCode : FProgramCheck::EXIT_CANNOT_CHECK;
}

// The text reaches fprintf as an argument, not as the format, so a percent sign in something the
// user typed prints as it stands.
int UsageError(const std::string& text)
{
    std::fprintf(stderr, "tarvex: %s\n\n", text.c_str());
    return PrintUsage(stderr, FProgramCheck::EXIT_CANNOT_CHECK);
}

// Options and the program may come in any order. An option given twice keeps its last value, while
// a second program is an error.
int Check(int argc, char** argv)
{
    FCheckOptions options;
    // argv[0] is the executable and argv[1] the command that main matched, so the command's own
    // arguments start at 2.
    for (int i = 2; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--dump")
            options.m_bDump = true;
        else if (argument == "--setup" || argument == "--tools" || argument == "--picture")
        {
            // The bound is tested before ++i steps onto the value. The value is taken unseen, even
            // with a leading dash: "--setup --dump" names a setup file "--dump" and turns no dump
            // on. A lone "-" is too short to count as an option further down and becomes the
            // program.
            if (i + 1 >= argc)
                return UsageError(argument + " needs a file name");
            (argument == "--setup"   ? options.m_strSetup
             : argument == "--tools" ? options.m_strTools
                                     : options.m_strPicture) = argv[++i];
        }
        else if (argument.size() > 1 && argument[0] == '-')
            return UsageError("unknown option '" + argument + "' for check");
        else if (!options.m_strProgram.empty())
            return UsageError("check takes one program, not '" + argument + "' as well");
        else
            options.m_strProgram = argument;
    }
    // An empty argument also ends here, as it leaves the program name empty.
    if (options.m_strProgram.empty())
        return UsageError("check needs a program");
    return FProgramCheck(options, stdout, stderr).Run();
}

int SimSelfTest(int argc, char** argv)
{
    FSelfTestOptions options;
    for (int i = 2; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument != "--setup" && argument != "--speed")
            return UsageError("unknown argument '" + argument + "' for sim-selftest");
        // Reached only for the two known options, so "--speed" as the last word is reported as
        // lacking its value, not as unknown.
        if (i + 1 >= argc)
            return UsageError(argument + " needs a value");
        (argument == "--setup" ? options.m_strSetup : options.m_strSpeed) = argv[++i];
    }
    int clockMode = 0;
    double factor = 0.0;
    // Parsed here only to reject a bad speed as a usage error before the test starts; clockMode
    // and factor are then dropped, and the test gets the text in options. Without --speed the
    // default text goes through the same check.
    if (!FSimSelfTest::ParseSpeed(options.m_strSpeed, clockMode, factor))
        return UsageError("--speed takes max, real or a factor above 0, not '" + options.m_strSpeed + "'");
    return Flushed(FSimSelfTest(options, stdout, stderr).Run());
}
} // namespace

int main(int argc, char** argv)
{
    FHostStreams::Prepare();
    // Has to precede the comparisons below: with no arguments argv[1] is null, which strcmp must
    // not be given.
    if (argc < 2)
        return PrintUsage(stderr, 2);
    // Only this first word selects what runs, so "--version check" prints the versions and ignores
    // the rest.
    const char* argument = argv[1];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
        return Flushed(PrintUsage(stdout, 0));
    if (std::strcmp(argument, "--version") == 0)
    {
        std::printf("tarvex %s (engine %s)\n", TARVEX_VERSION_TEXT, GetEngineVersionText());
        return Flushed(0);
    }
    if (std::strcmp(argument, "check") == 0)
        return Check(argc, argv);
    if (std::strcmp(argument, "sim-selftest") == 0)
        return SimSelfTest(argc, argv);
    // Options placed before the command land here as well: "tarvex --dump check" reports "--dump"
    // as the unknown command.
    std::fprintf(stderr, "tarvex: unknown command '%s'\n\n", argument);
    return PrintUsage(stderr, 2);
}
