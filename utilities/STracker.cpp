/*
 * Writes time-stamped lines to a log file and keeps the latest ones in memory for each channel.
 * Track formats a text, cuts it to the channel's size, remembers it and writes it on request;
 * CaptureLine feeds a separate history without formatting or cutting. DumpInfo writes what is
 * remembered once more. The public methods that touch the shared state take its lock, and the
 * helpers rely on that. Writing needs an open file and the enabled flag, remembering needs
 * neither.
 */
#include "tarvex/utilities/STracker.h"

#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace
{
constexpr int UNLIMITED_SIZE = -1;
constexpr int DEFAULT_HISTORY_LENGTH = 100;

struct Channel
{
    int iHistoryLength = DEFAULT_HISTORY_LENGTH;
    int iSize = UNLIMITED_SIZE;
    std::deque<std::string> history;
};

struct TrackerState
{
    std::mutex lock;
    FILE* pFile = nullptr;
    bool bEnabled = false;
    int iDefaultHistoryLength = DEFAULT_HISTORY_LENGTH;
    Channel captures;
    std::map<int, Channel> channels;
};

TrackerState& State()
{
    // Constructed on first use, so tracking already works from static initialisers of other files.
    static TrackerState state;
    return state;
}

Channel& ChannelOf(TrackerState& state, int channel)
{
    auto it = state.channels.find(channel);
    if (it == state.channels.end())
    {
        it = state.channels.emplace(channel, Channel{}).first;
        // The default in force at first use is copied; changing the default later leaves existing
        // channels as they are.
        it->second.iHistoryLength = state.iDefaultHistoryLength;
    }
    return it->second;
}

void Remember(Channel& channel, std::string line)
{
    channel.history.push_back(std::move(line));
    // With a length of 3 a fourth line pushes out the oldest; with 0 nothing is kept.
    while (static_cast<int>(channel.history.size()) > channel.iHistoryLength)
        channel.history.pop_front();
}

void WriteLine(TrackerState& state, const std::string& line)
{
    if (state.pFile == nullptr || !state.bEnabled)
        return;
    std::fputs(line.c_str(), state.pFile);
    std::fputc('\n', state.pFile);
    // Flushed line by line, so what was written survives a crash of the process.
    std::fflush(state.pFile);
}

// Opens the log for appending, close-on-exec, on a descriptor above the
// standard streams': in a process started with one of them closed the log
// would otherwise take its number and receive what is printed there.
FILE* OpenLog(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd >= 0 && fd <= STDERR_FILENO)
    {
        // Picks the lowest free number from 3 upwards. If open returned 1, the log moves to 3 or
        // higher and 1 is closed again. A failed duplication gives -1, which the check below turns
        // into a null result.
        const int above = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(fd);
        fd = above;
    }
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor; on failure it is still ours to close.
    FILE* file = ::fdopen(fd, "a");
    if (file == nullptr)
        ::close(fd);
    return file;
}

std::string Stamped(const std::string& tag, const std::string& text)
{
    return STracker::MakeTimeStamp(GetLocalSystemTime()) + "\t" + tag + "\t" + text;
}

bool IsFlag(char c)
{
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

void STracker::Initialize(const std::string& path, bool enable)
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    if (state.pFile != nullptr)
        std::fclose(state.pFile);
    // If the path cannot be opened, the file stays null and lines are only remembered. Histories
    // collected before this call are kept.
    state.pFile = OpenLog(path);
    state.bEnabled = enable;
}

void STracker::Enable()
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    state.bEnabled = true;
}

void STracker::InitializeChannel(int channel, int historyLength, int size)
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    Channel& c = ChannelOf(state, channel);
    c.iHistoryLength = historyLength;
    c.iSize = size;
    // A shorter history is trimmed at once here.
    while (static_cast<int>(c.history.size()) > c.iHistoryLength)
        c.history.pop_front();
}

void STracker::SetHistoryLength(int length)
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    state.captures.iHistoryLength = length;
}

void STracker::SetDefaultMessageHistoryLength(int length)
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    state.iDefaultHistoryLength = length;
}

void STracker::SetMessageHistoryLength(int channel, int length)
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    // Surplus lines stay until the next one is remembered, unlike in InitializeChannel.
    ChannelOf(state, channel).iHistoryLength = length;
}

// Puts the value into the first integer conversion and copies later or other conversions as plain
// text, so snprintf is not asked for an argument that was not passed. With 7, "n=%d, %s, %d"
// becomes "n=7, %s, %d".
std::string STracker::FormatValue(const std::string& format, long value)
{
    std::string result;
    bool filled = false;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            result += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%')
        {
            result += '%';
            ++i;
            continue;
        }
        // Parse one conversion: flags, width, precision, length, type.
        size_t j = i + 1;
        while (j < format.size() && IsFlag(format[j]))
            ++j;
        while (j < format.size() && IsDigit(format[j]))
            ++j;
        if (j < format.size() && format[j] == '.')
        {
            ++j;
            while (j < format.size() && IsDigit(format[j]))
                ++j;
        }
        // The caller's length letters start here and are replaced by a single l: "%08X" and
        // "%08hX" both become "%08lX".
        const size_t lengthStart = j;
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h'))
            ++j;
        const bool integerType =
            j < format.size() && std::string("diuxXoc").find(format[j]) != std::string::npos;
        if (filled || !integerType || j - lengthStart > 2)
        {
            // Emits just the percent sign; the loop then copies the rest of the conversion
            // character by character.
            result += format[i];
            continue;
        }
        // Rebuild the conversion with our own length modifier, so the value's
        // type always matches what is formatted.
        std::string conversion = format.substr(i, lengthStart - i) + "l" + format[j];
        // A wider result is cut to 63 characters, as with "%100d".
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, conversion.c_str(), value);
        result += buffer;
        filled = true;
        // Stands on the type letter; the loop's own increment steps past it.
        i = j;
    }
    return result;
}

// Protects text that will pass through FormatValue: "50%" becomes "50%%", which formatting turns
// back into "50%".
std::string STracker::Literal(const std::string& text)
{
    std::string literal;
    literal.reserve(text.size());
    for (char c : text)
    {
        literal += c;
        if (c == '%')
            literal += '%';
    }
    return literal;
}

void STracker::Track(const std::string& format, long value, bool write, int channel)
{
    // Formatting needs no shared state, so it is done before the lock is taken.
    std::string text = FormatValue(format, value);
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    Channel& c = ChannelOf(state, channel);
    // The limit counts the message alone, before stamp and channel number are added: with a size
    // of 5, "abcdefg" is kept as "abcde".
    if (c.iSize != UNLIMITED_SIZE && static_cast<int>(text.size()) > c.iSize)
        text.resize(static_cast<size_t>(c.iSize));
    // Stamped under the lock, so lines from Track are remembered in the order in which their times
    // were read.
    const std::string line = Stamped(std::to_string(channel), text);
    Remember(c, line);
    if (write)
        WriteLine(state, line);
}

void STracker::CaptureLine(int sourceLine, const std::string& text, bool write)
{
    const std::string line = Stamped("LINE", text + "(" + std::to_string(sourceLine) + ")");
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    Remember(state.captures, line);
    if (write)
        WriteLine(state, line);
}

std::string STracker::MakeTimeStamp(const SYSTEMTIME& time)
{
    char buffer[32];
    // Zero-padded to a fixed width, for example 09:05:03.007, so columns line up.
    std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u.%03u", static_cast<unsigned>(time.wHour),
                  static_cast<unsigned>(time.wMinute), static_cast<unsigned>(time.wSecond),
                  static_cast<unsigned>(time.wMilliseconds));
    return buffer;
}

void STracker::DumpInfo()
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    // Goes through WriteLine, so nothing happens while the log is closed or disabled. Captured
    // lines come first, then the channels by ascending number, not merged by time. The histories
    // are kept, so a second dump repeats them.
    WriteLine(state, "=== DUMP BEGIN ===");
    for (const std::string& line : state.captures.history)
        WriteLine(state, line);
    for (const auto& [number, channel] : state.channels)
        for (const std::string& line : channel.history)
            WriteLine(state, line);
    WriteLine(state, "=== DUMP END ===");
}

void STracker::Destroy()
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    if (state.pFile != nullptr)
        std::fclose(state.pFile);
    state.pFile = nullptr;
    state.bEnabled = false;
    state.iDefaultHistoryLength = DEFAULT_HISTORY_LENGTH;
    // A fresh Channel drops the captured lines and restores the default length. Tracking after
    // this still remembers lines, but writes none until Initialize opens a file again.
    state.captures = Channel{};
    state.channels.clear();
}

std::string STracker::HistoryText(int channel)
{
    TrackerState& state = State();
    std::lock_guard guard(state.lock);
    const Channel* c = nullptr;
    // Tested first, so this number selects the captured lines even if a channel with the same
    // number exists. An unknown channel gives an empty text and, unlike with ChannelOf, is not
    // created.
    if (channel == CAPTURE_CHANNEL)
        c = &state.captures;
    else if (auto it = state.channels.find(channel); it != state.channels.end())
        c = &it->second;
    std::string text;
    if (c != nullptr)
        for (const std::string& line : c->history)
            text += line + "\n";
    return text;
}
