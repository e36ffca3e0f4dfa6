#pragma once

#include "GcodeInterpreter.h"
#include "tarvex_test/CaseName.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

// A G-code interpreter registered as formula owner, with program files in a
// folder of its own and the engine's setup back at its defaults afterwards.
class FInterpreterFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` into the folder under `name`; returns the path.
    std::string WriteFile(const std::string& name, const std::string& text) const;
    // Loads the program and traces every command set it gives, until none is
    // left; an error ends the trace with "error <id> at <line>: <command name>".
    std::string TraceProgram(const std::string& text, bool preview = true);
    // The trace of the sets queued now (engine lines, added commands).
    std::string TraceQueued();
    void AppendQueued(std::string& trace);
    // The next set; null when nothing is ready or the program is done.
    std::unique_ptr<FCommandSet> NextSet();

    FTempFolder m_folder;
    std::unique_ptr<FGcodeInterpreter> m_upInterpreter;
};

// A program and the command trace it must give.
struct FCommandCase
{
    const char* szName;
    const char* szProgram;
    const char* szExpected;
    // Changes to the setup before loading, or null.
    void (*pfnSetup)() = nullptr;
};
