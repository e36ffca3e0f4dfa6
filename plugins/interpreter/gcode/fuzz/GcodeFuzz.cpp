// Feeds arbitrary bytes to the interpreter as a program (with a subroutine
// file, macros and a tool-change macro configured) and as engine-made lines,
// first to the language core, then to the plug-in through a program file on
// disk. Any crash, leak, hang, failed internal check or undefined behaviour is
// a finding; program errors are the expected answer to bad input.
#include "GcodeInterpreter.h"
#include "GcodeRunner.h"
#include "GcodeTextSource.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex/services/Sys.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Bounds that keep one input fast while still reaching loops and calls.
constexpr int CALLS_MAX = 2000;
constexpr int ERRORS_MAX = 50;
constexpr long LOOPS_MAX = 200;
constexpr int DEPTH_MAX = 16;
const char* const SUB_MACRO = "G0 Z5\nM12\nO<sub> call [1]";
const char* const RECURSIVE_MACRO = "M50\nM51";
const char* const TCODE_MACRO = "G53 G0 Z0\nM6";

FGcodeSettings MakeSettings(uint8_t selector)
{
    FGcodeSettings settings;
    settings.m_iMachineToolType = selector & 1;
    settings.m_iUnitsSetup = (selector >> 1) & 1;
    settings.m_bFourthAxisRotary = (selector >> 2) & 1;
    settings.m_bExecuteOptionalBlocks = (selector >> 3) & 1;
    settings.m_iLoopIterationsMax = LOOPS_MAX;
    settings.m_iCallDepthMax = DEPTH_MAX;
    settings.m_aMcodeOutput[0].m_iNumber = 12;
    settings.m_aMcodeSub[0].m_iNumber = 50;
    settings.m_aMcodeSub[0].m_strMacro = SUB_MACRO;
    settings.m_aMcodeSub[1].m_iNumber = 51;
    settings.m_aMcodeSub[1].m_strMacro = RECURSIVE_MACRO;
    settings.m_aMcodeSub[1].m_bBeforeMove = false;
    if (selector & 16)
        settings.m_strTcodeMacro = TCODE_MACRO;
    return settings;
}

// The same setup for the plug-in, which reads it from the engine's
// configuration; a fresh configuration and machine state for every input.
void SetUpEngine(uint8_t selector)
{
    FSys::Destroy();
    FMachine::Destroy();
    FSys::CfgMain().m_iMachineToolType = selector & 1;
    FSys::CfgMain().m_iUnitsSetup = (selector >> 1) & 1;
    FSys::CfgAxis(3).m_iActuator = (selector & 4) ? FSysEnum::ActuatorRotary : FSysEnum::ActuatorLinear;
    FSys::CfgInterpreter().m_bExecuteOptionalBlocks = (selector >> 3) & 1;
    FSys::CfgMcodeOutput(0).m_iNumber = 12;
    FSys::CfgMcodeSub(0).m_iNumber = 50;
    FSys::CfgMcodeSub(0).m_strMacro = SUB_MACRO;
    FSys::CfgMcodeSub(1).m_iNumber = 51;
    FSys::CfgMcodeSub(1).m_strMacro = RECURSIVE_MACRO;
    FSys::CfgMcodeSub(1).m_bBeforeMove = false;
    FSys::CfgMain().m_strTcodeMacro = (selector & 16) ? TCODE_MACRO : "";
}

// A folder of this process for the plug-in's program files.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        auto path = std::filesystem::temp_directory_path() / ("gcode_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string WriteFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = Folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path.string();
}

void Step(FGcodeInterpreter& interpreter)
{
    int errors = 0;
    for (int calls = 0; calls < CALLS_MAX; ++calls)
    {
        try
        {
            if (!std::unique_ptr<FCommandSet>(interpreter.GetNextCommandSet()))
                return;
        }
        catch (const FMsgErrorProgram&)
        {
            if (++errors > ERRORS_MAX)
                return;
        }
        catch (const FMessage&)
        {
            // Program done.
            return;
        }
    }
}

// Engine lines are answered with a program error or a list of them.
void Interpret(FGcodeInterpreter& interpreter, const std::list<std::string>& lines, bool first)
{
    try
    {
        interpreter.InterpretLines(lines, first);
    }
    catch (const FMsgErrorProgram&)
    {
    }
    catch (const FMsgErrorProgramList&)
    {
    }
}

void FuzzPlugin(uint8_t selector, const std::string& text, const std::vector<std::string>& lines)
{
    SetUpEngine(selector);
    WriteFile("sub.ngc", "O<sub> sub\n" + text.substr(text.size() / 2) + "\nO<sub> endsub\n");
    WriteFile("O0001.ngc", text.substr(0, text.size() / 3));
    const std::string path = WriteFile("main.ngc", text);
    const std::list<std::string> engineLines(lines.begin(), lines.end());

    FGcodeInterpreter interpreter;
    interpreter.SetGuards(LOOPS_MAX, DEPTH_MAX);
    FCmdChangeConfig::SetFormulaOwner(&interpreter);
    Interpret(interpreter, engineLines, true);
    Step(interpreter);
    try
    {
        interpreter.Load(path, (selector & 32) == 0);
    }
    catch (const FMsgErrorProgram&)
    {
    }
    // Engine lines in the middle of the program, then the rest of it.
    try
    {
        delete interpreter.GetNextCommandSet();
    }
    catch (const FMessage&)
    {
        // A program error, or a program already done.
    }
    Interpret(interpreter, engineLines, false);
    Step(interpreter);
    interpreter.Unload();
}

void Drain(FGcodeRunner& runner)
{
    FGcodeBlockResult block;
    int errors = 0;
    for (int calls = 0; calls < CALLS_MAX; ++calls)
    {
        try
        {
            if (!runner.Next(block))
                return;
        }
        catch (const FMsgErrorProgram&)
        {
            if (++errors > ERRORS_MAX)
                return;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The second half of the input doubles as a file beside the program.
    auto folder = std::make_shared<FGcodeTextSource::Folder>();
    (*folder)["sub.ngc"] = "O<sub> sub\n" + text.substr(text.size() / 2) + "\nO<sub> endsub\n";
    (*folder)["O0001.ngc"] = text.substr(0, text.size() / 3);
    FGcodeTextSource source("main.ngc", text, folder);

    FGcodeRunner runner;
    runner.Configure(MakeSettings(data[0]));
    runner.Load(source, (data[0] & 32) == 0);
    Drain(runner);

    // The same text as lines handed in by the engine, after a restart.
    runner.Restart();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < 64)
    {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    runner.QueueLines(lines);
    Drain(runner);

    // And run at once in the middle of the program, as automatic M-codes are.
    runner.Restart();
    FGcodeBlockResult block;
    std::vector<FGcodeBlockResult> blocks;
    try
    {
        runner.Next(block);
        runner.InterpretLinesNow(lines, blocks);
    }
    catch (const FMsgErrorProgram&)
    {
    }
    Drain(runner);

    FuzzPlugin(data[0], text, lines);
    return 0;
}
