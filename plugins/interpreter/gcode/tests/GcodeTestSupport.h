#pragma once

#include "GcodeSettings.h"
#include "GcodeTextSource.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

// Runs program text through the interpreter and returns the trace of its
// actions. An error ends the trace with one line:
//   error <id> at [<file>:]<line>[.<macro line>] [in <subroutine>]: <command name>
struct FGcodeTestRun
{
    FGcodeSettings settings;
    FGcodeTextSource::Folder files;
    bool bPreview = true;
    // Stop after this many Next() calls, for programs meant to loop.
    int iCallsMax = 100000;

    std::string Trace(const std::string& program) const;
};

// The trace of a program with default settings.
std::string TraceOf(const std::string& program);
// A lathe (machine tool type 1) in millimetres, without a Y axis.
FGcodeSettings LatheSettings();

// A program and the trace it must give; tables of these drive most tests.
// Settings, when given, replace the defaults (a mill in inches).
struct FProgramCase
{
    const char* szName;
    const char* szProgram;
    const char* szExpected;
    FGcodeSettings (*pfnSettings)() = nullptr;
};

// Each test file instantiates this with its own table:
//   INSTANTIATE_TEST_SUITE_P(Topic, FProgramTraceTest, ::testing::ValuesIn(TABLE), CaseName());
class FProgramTraceTest : public ::testing::TestWithParam<FProgramCase>
{
};
