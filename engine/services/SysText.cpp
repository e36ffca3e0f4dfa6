// Text services: quoting, shortening, string lists, clock texts.
#include "tarvex/services/Sys.h"

#include "TextTrim.h"
#include "tarvex/utilities/SClipboard.h"
#include "tarvex/utilities/STextMeasurer.h"
#include "tarvex/utilities/SystemTime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
const char ELLIPSIS[] = "...";
// The hour field has two digits, so 99 is the last hour that fits.
constexpr int HOURS_SHOWN_MAX = 99;

// The part that is shortened: up to the first carriage return, when there
// is one (`cut` then says so).
std::string FirstLine(const std::string& text, bool& cut)
{
    // A line feed on its own does not end the line; only a carriage return does.
    const size_t cr = text.find('\r');
    cut = cr != std::string::npos;
    return cut ? text.substr(0, cr) : text;
}

// Blanks before the dots go first, so "Load " becomes "Load..." without a gap.
std::string WithEllipsis(const std::string& kept)
{
    return ServiceText::TrimRight(kept) + ELLIPSIS;
}
} // namespace

// Returns what lies between the first two quote marks. An empty result can mean a missing mark or
// an empty pair.
std::string FSys::InQuotes(const std::string& text)
{
    const size_t open = text.find('"');
    if (open == std::string::npos)
        return "";
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos)
        return "";
    return text.substr(open + 1, close - open - 1);
}

// Finds the parenthesis that closes the first open one, so nested pairs stay in the result:
// "f(a(b)c)" gives "a(b)c". When the first one is never closed the result is empty.
std::string FSys::InParens(const std::string& text)
{
    const size_t open = text.find('(');
    if (open == std::string::npos)
        return "";
    int depth = 0;
    // Starting on the open parenthesis itself raises the depth to 1 at once, so a closing one
    // further left cannot disturb the count.
    for (size_t i = open; i < text.size(); ++i)
    {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return text.substr(open + 1, i - open - 1);
    }
    return "";
}

// The limit covers the kept text and not the dots: with 8, "ABCDEFGHIJ" becomes "ABCDEFG...". A
// text with a carriage return gets the dots even when its first line is short.
std::string FSys::ShortenText(const std::string& text, int maxChars)
{
    bool cut = false;
    const std::string line = FirstLine(text, cut);
    if (!cut && static_cast<int>(line.size()) <= maxChars)
        return ServiceText::Trim(line);
    // Without the floor at 0 a limit of zero or less would wrap to a huge unsigned count.
    const size_t kept = static_cast<size_t>(std::max(maxChars - 1, 0));
    return WithEllipsis(line.substr(0, std::min(kept, line.size())));
}

std::string FSys::ShortenText(const std::string& text, int maxWidth, const void* font, HWND window)
{
    bool cut = false;
    const std::string line = FirstLine(text, cut);
    if (!cut && GetTextWidth(line, font, window) <= maxWidth)
        return ServiceText::Trim(line);
    // The longest start of the line that leaves room for the ellipsis.
    const int room = maxWidth - GetTextWidth(ELLIPSIS, font, window);
    size_t kept = 0;
    // Each longer start is measured as a whole. When the ellipsis alone uses up the width, nothing
    // is kept and only the dots remain.
    while (kept < line.size() && GetTextWidth(line.substr(0, kept + 1), font, window) < room)
        ++kept;
    return WithEllipsis(line.substr(0, kept));
}

int FSys::GetTextWidth(const std::string& text, const void* font, HWND window)
{
    return STextMeasurer::GetTextWidth(text, font, window);
}

std::unique_ptr<SStringList> FSys::GetStringList(const std::string& text, const std::string& separator)
{
    auto list = std::make_unique<SStringList>();
    if (text.empty())
        return list;
    // A text that begins with the separator is not split at all: ",a,b" stays one entry.
    if (separator.empty() || text.find(separator) == std::string::npos || text.rfind(separator, 0) == 0)
    {
        list->push_back(text);
        return list;
    }
    // Empty pieces between separators are kept, an empty last piece is not: "a,,b," gives "a", ""
    // and "b".
    size_t start = 0;
    for (;;)
    {
        const size_t next = text.find(separator, start);
        if (next == std::string::npos)
        {
            // What follows the last separator, unless nothing does.
            if (start < text.size())
                list->push_back(text.substr(start));
            return list;
        }
        list->push_back(text.substr(start, next - start));
        start = next + separator.size();
    }
}

// Puts the separator between entries only, so a trailing separator dropped by GetStringList does
// not return.
std::string FSys::GetCombinedString(const SStringList& list, const std::string& separator)
{
    std::string combined;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it != list.begin())
            combined += separator;
        combined += *it;
    }
    return combined;
}

void FSys::CopyStringList(const SStringList& from, SStringList& to)
{
    to = from;
}

int FSys::GetCharCount(const std::string& text, char ch)
{
    return static_cast<int>(std::count(text.begin(), text.end(), ch));
}

// Searches raw bytes bounded by the length, so the buffer needs no terminating zero and may
// contain zeros. The result is an index, or -1.
int FSys::FindStringInBuffer(const std::string& pattern, const char* buffer, int length)
{
    // An empty pattern counts as found at the start, even before the buffer is checked for null.
    if (pattern.empty())
        return 0;
    if (buffer == nullptr || length < static_cast<int>(pattern.size()))
        return -1;
    const char* end = buffer + length;
    const char* found = std::search(buffer, end, pattern.begin(), pattern.end());
    // With a non-empty pattern a match can never begin at the end, so the end pointer clearly
    // means not found.
    return found == end ? -1 : static_cast<int>(found - buffer);
}

std::string FSys::GetClipboardText(HWND)
{
    return SClipboard::GetText();
}

// Month, day and year in that order, with no leading zeros.
std::string FSys::GetDate()
{
    const SYSTEMTIME today = GetLocalSystemTime();
    return std::to_string(today.wMonth) + "/" + std::to_string(today.wDay) + "/" +
           std::to_string(today.wYear);
}

// 3725 seconds give "01:02:05". Negative input counts as zero.
std::string FSys::GetHHMMSS(int seconds)
{
    seconds = std::max(seconds, 0);
    const int hours = seconds / 3600;
    // The stars stay when the hours need a third digit: 360000 seconds give "**:00:00".
    char hh[8] = "**";
    if (hours <= HOURS_SHOWN_MAX)
        std::snprintf(hh, sizeof hh, "%02d", hours);
    char text[32];
    std::snprintf(text, sizeof text, "%s:%02d:%02d", hh, seconds / 60 % 60, seconds % 60);
    return text;
}
