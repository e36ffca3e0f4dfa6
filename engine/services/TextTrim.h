#pragma once

#include <string>

namespace ServiceText
{
// White space as the C locale knows it, trimmed from texts the services read
// from files and hosts (a process locale never changes what counts).
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string TrimRight(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

inline std::string Trim(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    return TrimRight(text.substr(first));
}
} // namespace ServiceText
