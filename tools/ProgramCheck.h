#pragma once

#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/utilities/SObserver.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class FFile;
class FToolpathPicture;
class FToolpathReport;

// What `tarvex check` is asked to do.
struct FCheckOptions
{
    std::string m_strProgram;
    // Empty: the inch mill of the examples.
    std::string m_strSetup;
    // Empty: the tool table beside the setup (same name, ".tools"), if any.
    std::string m_strTools;
    bool m_bDump = false;
    // Empty: no picture; else the SVG file the toolpath is drawn in.
    std::string m_strPicture;
};

// Loads a part program through the interpreter plug-in and the command
// generator, as a preview pass on a homed machine, and reports what a run
// would meet: every program error as "file:line: text", the toolpath's bounds
// and counts, and (with --dump) every motion.
//
// Threads: Run on the caller's thread; Update on the generator's thread.
class FProgramCheck : public SObserver
{
public:
    // Exit codes of Run.
    static constexpr int EXIT_CLEAN = 0;
    static constexpr int EXIT_PROGRAM_ERRORS = 1;
    static constexpr int EXIT_CANNOT_CHECK = 2;

    // `out` gets the dump and the summary, `err` the errors; neither owned.
    FProgramCheck(const FCheckOptions& options, FILE* out, FILE* err);

    void Update(const SObservable& source, const SMessage& message) override;

    int Run();

    // The setup used when none is given: the installed examples first, then
    // the source tree's.
    static std::string DefaultSetup();
    // Where the engine keeps its tracking logs for this host.
    static std::string DataFolder();
    // Reads one settings file into a configuration group; false when it
    // cannot be opened or parsed.
    static bool ReadSettings(const std::string& path, void (*read)(FFile* file));

private:
    bool ReadMachine();
    void PrintError(const FMsgErrorProgram& error);
    void PrintSummary(const FToolpathReport& report, int lineCount);
    bool WritePicture(FToolpathPicture& picture, FILE* file);

    FCheckOptions m_options;
    FILE* m_pOut;
    FILE* m_pErr;
    std::mutex m_mtxErrors;
    int m_iWarnings = 0;
    int m_iErrors = 0;
};
