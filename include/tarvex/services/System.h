#pragma once

#include "tarvex/utilities/SString.h"

#include <list>
#include <memory>
#include <string>

// Start-up and shut-down of the engine, and the test variables: switches that
// change diagnostic behaviour when a text file beside the host program names
// them.
//
// Initialize, Exit and LoadTestVariables run on the host's thread before any
// engine thread exists or after all have ended; TestVar only reads the list
// afterwards, from any thread.
class FSystem
{
public:
    static constexpr const char* INTERPRETER_DIR = "Interpreter";
    static constexpr const char* CONTROLLER_DIR = "Controller";
    static constexpr const char* COMM_DIR = "Comm";
    static constexpr const char* TRACKING_FILE_PREFIX = "Log_";
    static constexpr const char* TRACKING_FILE_SUFFIX = ".txt";
    static constexpr int TRACKING_KEEP_COUNT = 10;
    static constexpr const char* TEST_VARIABLES_FILE = "TarvexTestVars.txt";

    FSystem() = delete;

    // Pins the process to one processor, prepares the data folder (given with
    // its trailing separator), opens the day's tracking log with its channels
    // and loads every plug-in library found beside the host program. Problems
    // are reported in message boxes; start-up always goes on.
    static void Initialize(const std::string& dataFolder);
    // The same for a host program at `executablePath`, which decides where the
    // plug-in folders are.
    static void Initialize(const std::string& dataFolder, const std::string& executablePath);
    // Dumps the tracking history and closes the tracking log. Plug-in
    // libraries stay loaded.
    static void Exit();

    // Reads the test-variables file (GetTestVariablesPNE), or the given one:
    // every non-empty line, trimmed, is a variable. A missing file adds none.
    static void LoadTestVariables();
    static void LoadTestVariables(const std::string& path);
    // True when a line of the file equals the name exactly.
    static bool TestVar(const std::string& name);
    // "TarvexTestVars.txt" in the folder of the host executable.
    static std::string GetTestVariablesPNE();

    // The full paths of the files matching folder + separator + pattern, in
    // the order the file system gives them.
    static std::unique_ptr<SStringList> GetFileNames(const std::string& folder, const std::string& pattern);
    // The tracking files ("Log_" + six-digit date + ".txt") of the folder,
    // newest first; among equal dates in listing order. Files whose name holds
    // no six-digit date are left out.
    static std::unique_ptr<SStringList> GetSortedListOfTrackingFiles(const std::string& folder);

protected:
    static SStringList m_listTestVars;
    // Every plug-in library Initialize loaded; never closed.
    static std::list<void*> m_handleList;

private:
    // The date number of a tracking file's name, or 0.
    static int ExtractDate(const std::string& path);
    static void PutProcessOnSingleCpu();
    static void PruneTrackingFiles(const std::string& dataFolder);
    static void OpenTrackingLog(const std::string& dataFolder);
    static std::string GetPluginBaseFolder(const std::string& executablePath);
    // Loads the libraries of one plug-in folder and returns how many loaded;
    // failures are reported in "NOTICE" boxes when `reportFailures`.
    static int LoadPlugins(const std::string& folder, bool reportFailures);
};
