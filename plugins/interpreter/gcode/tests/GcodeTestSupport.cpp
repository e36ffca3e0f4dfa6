/*
 * Runs a program held in memory through FGcodeRunner and turns its actions, or the program error
 * that stops it, into text for exact comparison. Trace() does the work; TraceOf() calls it with
 * default settings, and the parameterised TraceMatches test calls it with the settings of its
 * case.
 */
#include "GcodeTestSupport.h"

#include "GcodeRunner.h"
#include "GcodeTrace.h"
#include "tarvex/messages/MsgErrorProgram.h"

#include <memory>

std::string FGcodeTestRun::Trace(const std::string& program) const
{
    auto folder = std::make_shared<FGcodeTextSource::Folder>(files);
    FGcodeTextSource source("main.ngc", program, folder);
    FGcodeRunner runner;
    // Configure() and Load() stand outside the try, so an error thrown by either leaves Trace()
    // instead of becoming a trace line.
    runner.Configure(settings);
    runner.Load(source, bPreview);
    std::string trace;
    FGcodeBlockResult block;
    try
    {
        // Text is added block by block, so the actions before an error stay in the trace. Reaching
        // iCallsMax ends the trace without any mark.
        for (int calls = 0; calls < iCallsMax && runner.Next(block); ++calls)
            GcodeTrace::Append(trace, block, &source);
    }
    catch (const FMsgErrorProgram& error)
    {
        trace += "error " + std::to_string(error.GetProgramErrorID()) + " at ";
        const std::string& file = error.GetFileName();
        if (!file.empty() && file != "main.ngc")
            trace += file + ":";
        trace += std::to_string(error.GetLineNumber());
        if (error.GetLineNumberMacro() >= 0)
            trace += "." + std::to_string(error.GetLineNumberMacro());
        if (!error.GetSubroutineName().empty())
            trace += " in " + error.GetSubroutineName();
        trace += ": " + error.GetCommandName() + "\n";
    }
    return trace;
}

std::string TraceOf(const std::string& program)
{
    return FGcodeTestRun().Trace(program);
}

FGcodeSettings LatheSettings()
{
    FGcodeSettings settings;
    settings.m_iMachineToolType = FCfgMain::MachineToolLathe;
    settings.m_iUnitsSetup = 1;
    settings.m_abAxisUsed[1] = false;
    return settings;
}

TEST_P(FProgramTraceTest, TraceMatches)
{
    FGcodeTestRun run;
    if (GetParam().pfnSettings)
        run.settings = GetParam().pfnSettings();
    EXPECT_EQ(run.Trace(GetParam().szProgram), GetParam().szExpected);
}
