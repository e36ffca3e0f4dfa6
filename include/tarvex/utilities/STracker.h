#pragma once

#include "tarvex/utilities/SystemTime.h"

#include <string>

// The process-wide tracking log: a text file plus in-memory histories that are
// written out on demand (after a fatal error, at exit).
//
// Every entry belongs to a numbered channel and is kept in that channel's
// history, a ring of the channel's history length. An entry tracked with
// `write` true also goes straight to the log file (once tracking is enabled).
// Source-line captures have a history of their own. `DumpInfo` writes the
// captures and then every channel's history, oldest entry first.
//
// Log file lines: "<HH:MM:SS.mmm>\t<channel>\t<text>", or for captures
// "<HH:MM:SS.mmm>\tLINE\t<text>(<line>)". A dump is framed by
// "=== DUMP BEGIN ===" and "=== DUMP END ===".
//
// All operations may be called from any thread; one lock guards the state.
class STracker
{
public:
    STracker() = delete;

    // Opens (appends to) the log file. With `enable` false nothing reaches the
    // file until `Enable()`; histories are kept either way.
    static void Initialize(const std::string& path, bool enable);
    static void Enable();

    // A channel keeps its last `historyLength` entries, the text of each cut
    // to `size` characters. Channels never initialised get the default message history
    // length and no size limit.
    static void InitializeChannel(int channel, int historyLength, int size);
    // Length of the source-line capture history.
    static void SetHistoryLength(int length);
    static void SetDefaultMessageHistoryLength(int length);
    static void SetMessageHistoryLength(int channel, int length);

    // Records `format` with its one integer conversion ("%d", "%X", "%08X",
    // "%ld" and the like) filled with `value`; "%%" gives "%", any other
    // conversion is kept as text, so text from outside can never be read as a
    // format.
    static void Track(const std::string& format, long value, bool write, int channel);
    // Records a checkpoint: the source text (usually a file name) and its line.
    static void CaptureLine(int sourceLine, const std::string& text, bool write);

    // "HH:MM:SS.mmm".
    static std::string MakeTimeStamp(const SYSTEMTIME& time);
    // `format` with its integer conversion filled; exposed for the tests and
    // for callers that want the text without tracking it.
    static std::string FormatValue(const std::string& format, long value);
    // `text` with every "%" doubled, so that it is tracked exactly as it is
    // (for text from outside: exception texts, message-box texts).
    static std::string Literal(const std::string& text);

    static void DumpInfo();
    // Closes the file and forgets every channel and history.
    static void Destroy();

    // Test access: the history of a channel (or of the captures with
    // CAPTURE_CHANNEL), oldest first.
    static constexpr int CAPTURE_CHANNEL = -1;
    static std::string HistoryText(int channel);
};
