// The tarvex command-line host: runs the engine on a machine setup and programs.
#include "Engine.h"
#include "TarvexVersion.h"

#include <cstdio>
#include <cstring>

namespace
{
const char USAGE[] = "Usage: tarvex [--help] [--version] <command> [arguments]\n"
                     "\n"
                     "The motion-control engine of a PC-based CNC controller.\n"
                     "\n"
                     "Options:\n"
                     "  --help       show this text and exit\n"
                     "  --version    show the program's and the engine's versions and exit\n";

int PrintUsage(FILE* out, int exitCode)
{
    std::fputs(USAGE, out);
    return exitCode;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return PrintUsage(stderr, 2);
    const char* argument = argv[1];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
        return PrintUsage(stdout, 0);
    if (std::strcmp(argument, "--version") == 0)
    {
        std::printf("tarvex %s (engine %s)\n", TARVEX_VERSION_TEXT, GetEngineVersionText());
        return 0;
    }
    std::fprintf(stderr, "tarvex: unknown command '%s'\n\n", argument);
    return PrintUsage(stderr, 2);
}
