/*
 * Sets up and closes down what the engine needs from its process: one CPU, a daily tracking log
 * and the plug-in libraries. Initialize does this in a fixed order, from the CPU over the data
 * folder and the log to the plug-ins, whose folders are derived from the executable path. Old logs
 * are found and ranked by the date in their file names, which must therefore match the form the
 * log is created with. Test variables come in through a separate call and gather in a static list,
 * where TestVar looks them up.
 */
#include "tarvex/services/System.h"

#include "TextTrim.h"
#include "tarvex/services/CommDataTracker.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SFolder.h"
#include "tarvex/utilities/SLibrary.h"
#include "tarvex/utilities/SMessageBox.h"
#include "tarvex/utilities/SPath.h"
#include "tarvex/utilities/SProcess.h"
#include "tarvex/utilities/STracker.h"
#include "tarvex/utilities/SystemTime.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace
{
constexpr int AFFINITY_BITS = 64;
constexpr int TRACKER_HISTORY_LENGTH = 200;
constexpr int TRACKER_DEFAULT_MESSAGE_HISTORY = 500;
constexpr int CHANNEL_HISTORY_LENGTH = 100;
constexpr int CHANNEL_SIZE = 500;
constexpr int WIDE_CHANNEL = 40;
constexpr int WIDE_CHANNEL_SIZE = 3000;
// The channels of the data sent to and received from the motion hardware.
constexpr int COMM_SENT_CHANNEL = 8;
constexpr int COMM_RECEIVED_CHANNEL = 9;
// Tracking files dated before 2003 are taken for something else.
constexpr int TRACKING_DATE_MIN = 30000;

// The tracking channels of the engine, in ascending order.
const int TRACKING_CHANNELS[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 19,
                                 23, 25, 26, 28, 29, 30, 31, 32, 33, 36, 40, 61, 62, 63, 64, 66, 71, 72};

// A library whose name holds this is a debug build of a plug-in and is never
// loaded beside the release build.
const std::string DEBUG_BUILD_MARK = std::string("D") + SLibrary::EXTENSION;

const char LIBRARY_PATTERN[] = "*.DLL";
const char BIN_FOLDER[] = "bin";

// The sizes are compared first because std::equal reads as many characters from the second text as
// the first one has.
bool EqualsFolded(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// Year, month and day take two digits each: year 2031, month 4, day 9 gives 310409. Within one
// century the numbers therefore sort like the days, which the pruning depends on, and ExtractDate
// reads this same form.
std::string TrackingFileName(const SYSTEMTIME& today)
{
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", today.wYear % 100, static_cast<int>(today.wMonth),
                  static_cast<int>(today.wDay));
    return std::string(FSystem::TRACKING_FILE_PREFIX) + date + FSystem::TRACKING_FILE_SUFFIX;
}

// LoadPlugins builds this text only after a failed load, so the handle it shows is a constant
// zero.
std::string NoticeText(const std::string& path, const std::string& error)
{
    char handle[16];
    std::snprintf(handle, sizeof handle, "0x%08X", 0u);
    return "Load " + path + " (" + handle + ")\nError code: " + error;
}
} // namespace

SStringList FSystem::m_listTestVars;
// LoadPlugins adds one handle for each library that loaded.
std::list<void*> FSystem::m_handleList;

// Looks for the plug-ins relative to the running executable.
void FSystem::Initialize(const std::string& dataFolder)
{
    Initialize(dataFolder, SPath::ExecutablePath());
}

void FSystem::Initialize(const std::string& dataFolder, const std::string& executablePath)
{
    PutProcessOnSingleCpu();
    // The folder has to exist before the tracking files in it are listed and the log is opened.
    if (!FSys::PathExists(dataFolder))
        FSys::MakeFolderChain(dataFolder);
    // Before the day's file is opened: a new day's file makes the count one
    // more than kept, until the next start.
    PruneTrackingFiles(dataFolder);
    OpenTrackingLog(dataFolder);

    const std::string base = GetPluginBaseFolder(executablePath);
    const std::string interpreters = SPath::Join(base, INTERPRETER_DIR);
    // Finding no interpreter shows a message but does not stop the start-up; the other plug-in
    // folders are still loaded.
    if (LoadPlugins(interpreters, true) == 0)
        SMessageBox::Show("Fatal Error", "No interpreter components found in\n" + interpreters);
    // A missing controller is met when the pipeline is configured.
    LoadPlugins(SPath::Join(base, CONTROLLER_DIR), true);
    // Failures here stay silent, unlike those of the two folders above.
    LoadPlugins(SPath::Join(base, COMM_DIR), false);
}

void FSystem::Exit()
{
    FSys::DumpTrackingInfo();
    STracker::Destroy();
}

// Chooses the lowest CPU in the system mask: for mask 12, binary 1100, that is CPU 2 with bit
// value 4. The process mask is fetched along with it but plays no part in the choice.
void FSystem::PutProcessOnSingleCpu()
{
    // Both masks start at zero, so if the call leaves them untouched the loop finds no bit and the
    // error message appears.
    uint64_t processMask = 0;
    uint64_t systemMask = 0;
    SProcess::GetAffinityMasks(processMask, systemMask);
    for (int cpu = 0; cpu < AFFINITY_BITS; ++cpu)
    {
        const uint64_t bit = uint64_t{1} << cpu;
        if (systemMask & bit)
        {
            SProcess::SetAffinityMask(bit);
            return;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "Error, could not find cpu in system affinity mask: %" PRIu64
                  ".  Please contact technical support for assistance.",
                  systemMask);
    SMessageBox::Show("Error", text, SMessageBox::MB_OK | SMessageBox::MB_ICONEXCLAMATION);
}

// The list runs from newest to oldest, so taking files from its back removes the oldest first.
void FSystem::PruneTrackingFiles(const std::string& dataFolder)
{
    const std::unique_ptr<SStringList> files = GetSortedListOfTrackingFiles(dataFolder);
    while (static_cast<int>(files->size()) > TRACKING_KEEP_COUNT)
    {
        FSys::DeleteFile(files->back());
        // The list gets shorter whatever became of the file, so a file that cannot be deleted does
        // not keep the loop running.
        files->pop_back();
    }
}

void FSystem::OpenTrackingLog(const std::string& dataFolder)
{
    const std::string path = SPath::Join(dataFolder, TrackingFileName(GetLocalSystemTime()));
    STracker::Initialize(SPath::ToNative(path), false);
    STracker::SetHistoryLength(TRACKER_HISTORY_LENGTH);
    STracker::SetDefaultMessageHistoryLength(TRACKER_DEFAULT_MESSAGE_HISTORY);
    // Every channel gets the same history length; only the wide one gets the larger size.
    for (int channel : TRACKING_CHANNELS)
        STracker::InitializeChannel(channel, CHANNEL_HISTORY_LENGTH,
                                    channel == WIDE_CHANNEL ? WIDE_CHANNEL_SIZE : CHANNEL_SIZE);

    // The traffic history keeps as many lines as its rings hold entries, so a
    // dump shows every entry.
    const int size = FCommDataTracker::SizeFromTestVariables(FSys::INT_COMM_TRACK_LIST_SIZE);
    // Must come after the loop, which has just given these two channels the common history length;
    // the other way round, the loop would overwrite this size.
    STracker::SetMessageHistoryLength(COMM_SENT_CHANNEL, size);
    STracker::SetMessageHistoryLength(COMM_RECEIVED_CHANNEL, size);
    STracker::Enable();
    FSys::AddChannel(COMM_SENT_CHANNEL, size);
    FSys::AddChannel(COMM_RECEIVED_CHANNEL, size);
}

// For C:\host\bin\app.exe the base is the folder above bin, for C:\build\app.exe it is C:\build
// itself. Letter case does not matter, so BIN counts too.
std::string FSystem::GetPluginBaseFolder(const std::string& executablePath)
{
    // An installed host runs from a folder named bin; the plug-in folders lie
    // beside that folder.
    const std::string folder = SPath::RemoveTrailingSeparator(SPath::FolderOf(executablePath));
    if (EqualsFolded(SPath::FileNameOf(folder), BIN_FOLDER))
        return SPath::FolderOf(folder);
    return folder;
}

// Returns how many libraries loaded; skipped and failed ones are not counted. One bad library does
// not stop the rest of the folder.
int FSystem::LoadPlugins(const std::string& folder, bool reportFailures)
{
    int loaded = 0;
    const std::unique_ptr<SStringList> paths = GetFileNames(folder, LIBRARY_PATTERN);
    for (const std::string& path : *paths)
    {
        // The mark is matched with its letter case and may stand anywhere in the file name, so a
        // release plug-in must not be given a name that contains it.
        if (SPath::FileNameOf(path).find(DEBUG_BUILD_MARK) != std::string::npos)
            continue;
        std::string error;
        void* handle = SLibrary::Load(path, error);
        if (handle == nullptr)
        {
            if (reportFailures)
                SMessageBox::Show("NOTICE", NoticeText(path, error));
            continue;
        }
        m_handleList.push_back(handle);
        ++loaded;
    }
    return loaded;
}

void FSystem::LoadTestVariables()
{
    LoadTestVariables(GetTestVariablesPNE());
}

// Adds to the list without clearing it, so a second call repeats the entries, which does not
// change the answers of TestVar. A file that cannot be opened adds nothing.
void FSystem::LoadTestVariables(const std::string& path)
{
    std::ifstream file(SPath::ToNative(path));
    std::string line;
    while (std::getline(file, line))
    {
        // Trimming comes before the test for empty, which drops lines of mere blanks. It also
        // strips a carriage return that would spoil the exact comparison in TestVar.
        line = ServiceText::Trim(line);
        if (!line.empty())
            m_listTestVars.push_back(line);
    }
}

// Compares the whole trimmed line, letter case included.
bool FSystem::TestVar(const std::string& name)
{
    return std::find(m_listTestVars.begin(), m_listTestVars.end(), name) != m_listTestVars.end();
}

std::string FSystem::GetTestVariablesPNE()
{
    // No separator is added here, so the folder text has to end with one.
    return SPath::FolderOf(SPath::ExecutablePath()) + TEST_VARIABLES_FILE;
}

std::unique_ptr<SStringList> FSystem::GetFileNames(const std::string& folder, const std::string& pattern)
{
    return std::make_unique<SStringList>(SFolder::ListFiles(folder, pattern));
}

std::unique_ptr<SStringList> FSystem::GetSortedListOfTrackingFiles(const std::string& folder)
{
    // The wildcard also lets through names without a date in the middle; ExtractDate sorts those
    // out below.
    const std::string pattern = std::string(TRACKING_FILE_PREFIX) + "*" + TRACKING_FILE_SUFFIX;
    auto sorted = std::make_unique<SStringList>();
    std::list<int> dates; // beside `sorted`, entry for entry
    const std::unique_ptr<SStringList> paths = GetFileNames(folder, pattern);
    for (const std::string& path : *paths)
    {
        const int date = ExtractDate(path);
        // Also drops the 0 that ExtractDate returns for a name without a date.
        if (date <= TRACKING_DATE_MIN)
            continue;
        // Before the first older file: newest first, equal dates in listing order.
        auto place = sorted->begin();
        // Both iterators advance together, so they mark the same position in the two lists. With
        // 310409 and 310407 in place, 310408 goes between them.
        auto placeDate = dates.begin();
        while (placeDate != dates.end() && *placeDate >= date)
        {
            ++place;
            ++placeDate;
        }
        // Both lists must get their entry at the same position, or later comparisons would use the
        // date of another file.
        sorted->insert(place, path);
        dates.insert(placeDate, date);
    }
    return sorted;
}

// Yields the date number in a tracking file name, or 0. "310409" gives 310409, while "31049" would
// format to "031049" and so gives 0. Prefix and suffix are only measured, not compared, so the
// caller must pass names that carry them.
int FSystem::ExtractDate(const std::string& path)
{
    const std::string name = SPath::FileNameOf(path);
    const size_t prefix = std::char_traits<char>::length(TRACKING_FILE_PREFIX);
    const size_t suffix = std::char_traits<char>::length(TRACKING_FILE_SUFFIX);
    // A shorter name would make the unsigned length below wrap around.
    if (name.size() < prefix + suffix)
        return 0;
    const std::string digits = name.substr(prefix, name.size() - prefix - suffix);
    // Whatever the conversion makes of the text, only six digits format back
    // to the same text.
    const long date = std::strtol(digits.c_str(), nullptr, 10);
    char formatted[32];
    std::snprintf(formatted, sizeof formatted, "%06ld", date);
    // The upper limit matters where long is wider than int.
    return digits == formatted && date <= INT_MAX ? static_cast<int>(date) : 0;
}
