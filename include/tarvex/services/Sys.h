#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/config/CfgGroupSetup.h"
#include "tarvex/config/CfgGroupTooling.h"
#include "tarvex/services/CommDataTracker.h"
#include "tarvex/utilities/SString.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

class FFile;
class FPosition;

// A window of the host, passed through untouched to the replaceable text
// measurer and clipboard handlers.
using HWND = void*;

// The engine's service singleton: it owns the machine setup and the tool table
// and hands out the records to every part of the engine, the plug-ins and the
// hosts; around them it offers the helpers every thread uses (machine queries,
// files and folders, texts, axis letters, message boxes) and the history of the
// traffic with the motion hardware.
//
// The singleton is created on first use (safely, whichever thread gets there
// first) and lives until Destroy. Records are read by every thread without a
// lock; they change only while no program runs, when the host loads a setup or
// the pipeline is configured again. Destroy must not race any use. The update
// distance and the debug buffers are guarded by locks of their own, since a
// controller thread may read them while the host writes.
class FSys
{
public:
    static constexpr double DBL_FEEDRATE_OVERRRIDE_MIN = 0.01;
    static constexpr double DBL_FEEDRATE_OVERRRIDE_MAX = 99.99;
    static constexpr double DBL_MAX_ALLOWABLE_DWELL = 30.0; // seconds
    static constexpr double DBL_MIN_CHORD_LENGTH = 0.0001;
    static constexpr int INT_COMM_TRACK_LIST_SIZE = 2000;
    static constexpr int INT_DEBUG_CHANNEL_CNT = 10;
    // The fixture number that stands for no fixture offset; hosts may change it.
    static int INT_NO_FIXTURE_OFFSET;
    // A switch for plug-ins and hosts; the engine does not read it.
    static constexpr bool BLN_HEAD_HEIGHT_MODE = false;

    // Caption of OkMsgBoxStr.
    static constexpr const char* STR_STRING_MESSAGE_CAPTION = "Important Norvane String Message";
    // Where WriteDebugStringToFile puts debug slot 0.
    static constexpr const char* STR_DEBUG_STRING_FILE = "/tmp/debugstring.txt";

    static FSys& Instance();
    // Deletes the singleton; the next Instance() starts with a fresh setup.
    static void Destroy();

    FSys(const FSys&) = delete;
    FSys& operator=(const FSys&) = delete;
    virtual ~FSys();

    // The whole groups, for the operations that span records (Configure,
    // SetDataFrom, the input and M-code lookups).
    static FCfgGroupSetup& CfgSetup();
    static FCfgGroupTooling& CfgTooling();

    // The records. An index outside a record array is a failed internal check
    // (message 9998).
    static FCfgMain& CfgMain() { return CfgSetup().CfgMain(); }
    static FCfgSignal& CfgSignal() { return CfgSetup().CfgSignal(); }
    static FCfgComm& CfgComm() { return CfgSetup().CfgComm(); }
    static FCfgThreading& CfgThreading() { return CfgSetup().CfgThreading(); }
    static FCfgInterpreter& CfgInterpreter() { return CfgSetup().CfgInterpreter(); }
    static FCfgImport& CfgImport() { return CfgSetup().CfgImport(); }
    static FCfgSenseTool& CfgSenseTool() { return CfgSetup().CfgSenseTool(); }
    static FCfgSenseZero& CfgSenseZero() { return CfgSetup().CfgSenseZero(); }
    static FCfgToolChange& CfgToolChange() { return CfgSetup().CfgToolChange(); }
    static FCfgDirectServo& CfgDirectServo() { return CfgSetup().CfgDirectServo(); }
    static FCfgProbe& CfgProbe() { return CfgSetup().CfgProbe(); }
    static FCfgAxis& CfgAxis(int axis) { return CfgSetup().CfgAxis(axis); }
    static FCfgAxisServo& CfgAxisServo(int axis) { return CfgSetup().CfgAxisServo(axis); }
    static FCfgMotorLine& CfgMotorLine(int line) { return CfgSetup().CfgMotorLine(line); }
    static FCfgInput& CfgInput(int line) { return CfgSetup().CfgInput(line); }
    static FCfgOutput& CfgOutput(int line) { return CfgSetup().CfgOutput(line); }
    static FCfgFixture& CfgFixture(int i) { return CfgSetup().CfgFixture(i); }
    static FCfgRefPoint& CfgRefPoint(int i) { return CfgSetup().CfgRefPoint(i); }
    static FCfgRackPos& CfgRackPos(int i) { return CfgSetup().CfgRackPos(i); }
    static FCfgMcodeOutput& CfgMcodeOutput(int i) { return CfgSetup().CfgMcodeOutput(i); }
    static FCfgMcodeSub& CfgMcodeSub(int i) { return CfgSetup().CfgMcodeSub(i); }
    static FCfgInterlock& CfgInterlock(int i) { return CfgSetup().CfgInterlock(i); }
    static FCfgInputResponse& CfgInputResponse(int i) { return CfgSetup().CfgInputResponse(i); }
    // Tool record of tool number index + 1.
    static FCfgTool& CfgTool(int index) { return CfgTooling().CfgTool(index); }
    static FCfgArrange& CfgArrange(int index) { return CfgTooling().CfgArrange(index); }

    // Every setup record, or the tools and then the arrangement, in file
    // order. A null file is a failed internal check; file errors pass through.
    static void ReadCfgSetup(FFile* file);
    static void SaveCfgSetup(FFile* file);
    static void ReadCfgTool(FFile* file);
    static void SaveCfgTool(FFile* file);

    static int GetAxisCount();

    // The distance an axis moves between two position reports; kept here for
    // the controller plug-ins and the hosts. Any thread.
    static void SetUpdateDistance(const FOffset& distance);
    static FOffset GetUpdateDistance();

    // The history of the traffic with the motion hardware (see
    // FCommDataTracker); any thread.
    static void AddChannel(int channel, int size);
    static void Track(bool sent, int value, int channel);
    // Writes the traffic history and then the whole tracking history to the
    // log: what every thread does after a fatal error.
    static void DumpTrackingInfo();

    // Message boxes through the replaceable handler of SMessageBox, with an OK
    // button; the value is the text.
    static void OkMsgBoxStr(const std::string& text);
    static void OkMsgBoxInt(const std::string& caption, int value);
    static void OkMsgBoxDbl(const std::string& caption, double value);

    // Files and folders. Paths may use "/" or "\"; error texts are the file
    // error cause code of the failure as a decimal number.
    static bool DirExists(const std::string& path);
    static bool PathExists(const std::string& path);
    // Entries (files and folders, not "." and "..") matching a pattern that
    // holds the folder too, as "/data/Log_*.txt".
    static int GetFileCount(const std::string& pattern);
    // The names of the files matching folder + pattern, joined as they are:
    // the folder brings its own trailing separator.
    static std::unique_ptr<SStringList> GetFilesInFolder(const std::string& folder,
                                                         const std::string& pattern);
    // True when the folder exists afterwards; a failure shows the "Error" box.
    static bool MakeFolder(const std::string& path);
    // Creates every missing folder of the path, parents first. A root ("/",
    // "C:\") is never created; a relative path is created below the current
    // folder.
    static void MakeFolderChain(const std::string& path);
    // Copies every file of the source folder into the destination folder; a
    // file that cannot be copied shows the "Error" box and the copying goes on.
    static void CopyFolderContents(const std::string& source, const std::string& destination);
    // "" on success, else the error text.
    static std::string MakeFileCopy(const std::string& source, const std::string& destination);
    static std::string DeleteFile(const std::string& path);
    // Gives the owner write access again (the file is no longer read-only).
    static std::string SetFileAttributesNormal(const std::string& path);
    // A file is read-only when its mode has no write bit at all, read-write
    // when it has one, normal when it is a plain file that is read-write.
    // `error` is set (and the result false) when the file cannot be examined.
    static bool FileIsNormal(const std::string& path, std::string& error);
    static bool FileIsReadOnly(const std::string& path, std::string& error);
    static bool FileIsReadWrite(const std::string& path, std::string& error);
    // The name after the last separator, trimmed, without its extension.
    static std::string GetFileName(const std::string& path);
    // The part of the name after its last "." when at most 4 characters long.
    static std::string GetFileExtension(const std::string& path);
    // The folder part (with its separator) and GetFileName.
    static std::string GetFilePN(const std::string& path);
    // Without trailing white space and one trailing separator (a root keeps
    // its separator).
    static std::string RemoveSlash(const std::string& path);

    // Texts.
    // The text between the first double quote and the next one; "" when there
    // is no such pair.
    static std::string InQuotes(const std::string& text);
    // The text between the first "(" and the ")" that closes it (nested pairs
    // stay inside); "" when it is not closed.
    static std::string InParens(const std::string& text);
    // Cut at the first carriage return, or to fit `maxChars`: the first
    // maxChars - 1 characters, trimmed at the end, with "..." appended. A text
    // that fits comes back trimmed.
    static std::string ShortenText(const std::string& text, int maxChars);
    // The same by the pixel width of the text measurer.
    static std::string ShortenText(const std::string& text, int maxWidth, const void* font, HWND window);
    static int GetTextWidth(const std::string& text, const void* font, HWND window);
    // Split at every separator. An empty text gives no element; a text without
    // the separator or beginning with it gives one element, the whole text;
    // otherwise empty pieces stay, except a trailing one.
    static std::unique_ptr<SStringList> GetStringList(const std::string& text, const std::string& separator);
    static std::string GetCombinedString(const SStringList& list, const std::string& separator);
    static void CopyStringList(const SStringList& from, SStringList& to);
    static int GetCharCount(const std::string& text, char ch);
    // The first index at which the pattern's bytes occur in the buffer, or -1.
    // An empty pattern is found at 0.
    static int FindStringInBuffer(const std::string& pattern, const char* buffer, int length);
    static std::string GetClipboardText(HWND window);
    // Month/day/year of the local date, without leading zeros.
    static std::string GetDate();
    // "HH:MM:SS"; from 100 hours on the hours show as "**". A negative count
    // shows as 00:00:00.
    static std::string GetHHMMSS(int seconds);

    // Axes.
    // "X", "Y", "Z", and for the fourth axis "A" or "W" by its actuator; ""
    // for anything else.
    static std::string GetAxisLetter(int axis);
    static std::string GetAxisLetter(int axis, int rotary);
    // The axis of a letter (either case, "A" and "W" both 3); -1 for a text
    // that names no axis.
    static int GetAxis(const std::string& letter);
    static std::string GetAxisSign(FSysEnum::AxisEnd end);
    static std::string GetAxisLetterSigned(int axis, FSysEnum::AxisEnd end);
    static std::string GetDirectionSign(int direction);
    static bool IsTowardHome(int axis, double from, double to);
    // The axis that lifts the tool clear: -1 on a mill without a Z axis, else
    // the used axis homed first. A failed internal check when no axis is.
    static int GetRetractAxis();

    // Motion and tools. Velocities are in steps per second, feedrates in
    // units per minute. A resolution of 0 (within 1e-7) gives a velocity of 0.
    static double GetVelocity(double feedrate, double resolution);
    static double GetVelocity(double feedrate, double distance, int axis);
    static double GetFeedrate(double velocity, double resolution);
    static double GetRotaryFeedrateFromLinear(double linear, double radius);
    static double GetLinearFeedrateFromRotary(double rotary, double radius);
    static double GetFeedrateCentripetalAccel(double a, double b);
    static double GetSlowestVelocityThresh();
    static double GetFastestVelocityMaxRamp();
    static int GetMinimumRamprate();
    static int GetAxisRamprateMin();
    // The nearest multiple of the axis's resolution (the upper one on a tie);
    // the value itself when the resolution is 0 (within 1e-7).
    static double Nodize(double value, int axis);
    // Each axis of `offset` nodized on its own axis.
    static FOffset NodizeOffset(const FOffset& offset);
    // The geometry offset of tool 1 .. 100, each axis nodized; zero for tool 0.
    // A negative tool, or one above 100, is a failed internal check.
    static FOffset GetToolOffset(int tool);
    static double GetToolRadius(int tool);
    static double GetToolRadiusMax();
    // Four maxima and four minima of a placeholder path: 4, 3, 2, 1 and zeros.
    static void GetPathMachBounds(double* max, double* min);

    // The machine envelope: the travel limits of the used axes that have one.
    // The violated ends are appended to `message` ("X+, Z-").
    static bool IsWithinMachineBounds(const FPosition& position, std::string& message);
    // A move may end outside the envelope only when it comes back toward it.
    static bool IsMoveWithinMachineBounds(const FPosition& end, const FPosition& start);

    // Debug buffers, slots 0 .. INT_DEBUG_CHANNEL_CNT - 1; another slot is a
    // failed internal check.
    void ClearDebug();
    void AddToDebug(const std::string& text, int slot);
    void AddToDebugLine(const std::string& text, int slot);
    void AddToDebug(int value, int slot);
    void AddToDebug(double value, int slot);
    void Trace(int slot, const std::string& label, double value);
    std::string GetDebug(int slot) const;
    void AddToDebugCtr(int slot);
    int GetDebugCtr(int slot) const;
    // Slot 0 into STR_DEBUG_STRING_FILE (or `path`), replacing what it held.
    void WriteDebugStringToFile() const;
    void WriteDebugStringToFile(const std::string& path) const;

    // Busy-waits for the given time on the tick count, yielding the processor
    // between reads; under 1e-7 seconds returns at once.
    static void Wait(double seconds);

private:
    FSys();

    FCfgGroupSetup m_cfgSetup;
    FCfgGroupTooling m_cfgTooling;

    mutable std::mutex m_mtxUpdateDistance;
    FOffset m_offUpdateDistance; // guarded by m_mtxUpdateDistance

    mutable std::mutex m_mtxDebug;
    std::array<std::string, INT_DEBUG_CHANNEL_CNT> m_astrDebug; // guarded by m_mtxDebug
    std::array<int, INT_DEBUG_CHANNEL_CNT> m_aiDebugCtr{};      // guarded by m_mtxDebug

    static FCommDataTracker m_commDataTracker;
};
