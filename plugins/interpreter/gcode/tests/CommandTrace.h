#pragma once

#include <string>

class FCommand;
class FCommandSet;

// A compact text of engine commands, one line per command: the command's
// line ("12:", "12.3:" inside a macro) and its kind with its key fields. The
// plug-in's tests compare it with expected text.
namespace CommandTrace
{
std::string Command(const FCommand& command);
void Append(std::string& out, const FCommandSet& set);
} // namespace CommandTrace
