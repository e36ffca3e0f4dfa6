#include "FileText.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <system_error>

namespace
{
// One C locale for parsing, so that a decimal comma of the process locale
// never changes how a file is read.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <typename T> std::string FormatChars(T value)
{
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

namespace FileText
{
std::string Escape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            escaped += "\\R\\";
            ++i;
        }
        else if (c == '\n')
            // A raw line feed would split the line, and the second half would
            // make the file unreadable; it comes back as CR LF instead.
            escaped += "\\R\\";
        else
            escaped += c;
    }
    return escaped;
}

std::string Unescape(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\\')
        {
            plain += '\\';
            ++i;
        }
        else if (c == '\\' && i + 2 < text.size() && text[i + 1] == 'R' && text[i + 2] == '\\')
        {
            plain += "\r\n";
            i += 2;
        }
        else
            plain += c;
    }
    return plain;
}

void TrimRight(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    text.resize(end);
}

std::string FormatLong(long value)
{
    return FormatChars(value);
}

std::string FormatInt64(std::int64_t value)
{
    return FormatChars(value);
}

std::string FormatDouble(double value)
{
    // Large enough for the 309 integer digits of the largest double.
    char buffer[400];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 12);
    return std::string(buffer, result.ptr);
}

bool ParseLong(const std::string& text, long& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = strtol_l(start, &end, 10, CLocale());
    if (end == start || errno == ERANGE)
        return false;
    value = parsed;
    return true;
}

bool ParseInt64(const std::string& text, std::int64_t& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long parsed = strtoll_l(start, &end, 10, CLocale());
    if (end == start || errno == ERANGE)
        return false;
    value = static_cast<std::int64_t>(parsed);
    return true;
}

bool ParseDouble(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const double parsed = strtod_l(start, &end, CLocale());
    if (end == start)
        return false;
    value = parsed;
    return true;
}
} // namespace FileText
