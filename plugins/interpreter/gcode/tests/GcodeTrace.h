#pragma once

#include "GcodeAction.h"

#include <string>

class FGcodeLineSource;

// A compact text of decoded actions, one line per action, prefixed with the
// program line ("12:"), the macro line ("12.3:") and, for files other than
// main, the file name ("sub.ngc:4:"). Tests compare it with expected text;
// it also makes the interpreter's output readable in logs.
namespace GcodeTrace
{
std::string Action(const FGcodeAction& action);
void Append(std::string& out, const FGcodeBlockResult& block, const FGcodeLineSource* main);
} // namespace GcodeTrace
