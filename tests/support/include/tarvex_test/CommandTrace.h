#pragma once

#include <string>

class FCommand;
class FCommandSet;
class FPosSparse;

// The one text of engine commands that the tests of the generator, the
// cycles and the G-code interpreter compare with expected text. A command is
// its kind and key fields ("line X0 Y0 -> X1 F10", "move mode 1", "dwell
// 0.5"); a set is laid out either one command a line, with or without the
// command's line ("12:", "12.3:" inside a macro), or as one line "[begin-last]
// command; command" where the grouping into sets is what a test checks.
namespace CommandTrace
{
// How a command's identifier and an engine message's identifier are written:
// every trace prints them through these two.
std::string CommandIdText(unsigned int id);
std::string MessageIdText(unsigned int id);
// Six decimals at most without trailing zeros, so hand-worked values compare
// as text and rounding noise (-0.15000000000000002, 1e-17) does not show.
std::string Number(double value);
// " X1 Y2": the specified axes, each after a space.
std::string Axes(const FPosSparse& position);

std::string Command(const FCommand& command);
// "12: command" for each command, one a line.
void Append(std::string& out, const FCommandSet& set);
std::string Lines(const FCommandSet& set);
// Each command's text, one a line, without its line.
std::string Commands(const FCommandSet& set);
// "[begin-last] command; command": the set on one line.
std::string SetLine(const FCommandSet& set);

// Configuration changes carry a formula that only its interpreter reads; its
// tests give the text of one here. Without it a change shows as "config".
using FFormulaText = std::string (*)(const void* formula);
void SetFormulaText(FFormulaText text);
} // namespace CommandTrace
