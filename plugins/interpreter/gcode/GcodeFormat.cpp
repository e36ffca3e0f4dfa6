#include "GcodeFormat.h"

#include <charconv>
#include <cmath>

namespace GcodeFormat
{
void AppendNumber(std::string& out, double value)
{
    if (std::fabs(value) < 5e-11)
        value = 0.0;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // Ten significant digits hide the round-off of decimal input, so 0.1 + 0.2
    // shows as 0.3.
    out.append(text);
}

void AppendFixed(std::string& out, double value)
{
    // Room for the 309 digits of the largest double, its sign, the point and
    // six decimals.
    char buffer[320];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, static_cast<size_t>(result.ptr - buffer));
}

std::string Number(double value)
{
    std::string out;
    AppendNumber(out, value);
    return out;
}
} // namespace GcodeFormat
