#pragma once

#include <string>

// Numbers as this interpreter writes them in traces and error texts: the
// shortest form that reads back to the same value, at most 10 significant
// digits, in the C locale whatever the process locale is.
namespace GcodeFormat
{
std::string Number(double value);
void AppendNumber(std::string& out, double value);
// As C's "%lf" writes it: six decimals, rounded ("5.000000", "-0.000000").
void AppendFixed(std::string& out, double value);
} // namespace GcodeFormat
