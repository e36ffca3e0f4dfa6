#pragma once

#include <cstdint>
#include <string>

// Text rules of settings-file lines: escaping and number conversions, all
// independent of the process locale.
namespace FileText
{
// Doubles every backslash and turns a line break (CR LF, or a lone LF) into
// backslash, "R", backslash, so that a line holds any value on one line.
std::string Escape(const std::string& text);
// The inverse, in one left-to-right pass: a doubled backslash gives one
// backslash, backslash-"R"-backslash gives CR LF, any other backslash stays.
std::string Unescape(const std::string& text);
// Removes blanks, tabs, line ends and the other C-locale white space at the end.
void TrimRight(std::string& text);

std::string FormatLong(long value);
std::string FormatInt64(std::int64_t value);
// Fixed notation with twelve decimals, as "%.12f" in the C locale.
std::string FormatDouble(double value);

// Leading white space, an optional sign and decimal digits, as "%ld" reads
// them; text after the number is ignored. False when no digit starts the
// text or the number does not fit.
bool ParseLong(const std::string& text, long& value);
bool ParseInt64(const std::string& text, std::int64_t& value);
// As "%lf" reads a number in the C locale. False when no number starts the text.
bool ParseDouble(const std::string& text, double& value);
} // namespace FileText
