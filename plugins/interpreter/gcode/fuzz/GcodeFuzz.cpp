// Feeds arbitrary bytes to the interpreter as a program (with a subroutine
// file, macros and a tool-change macro configured) and as engine-made lines.
// Any crash, leak, hang or undefined behaviour is a finding; program errors
// are the expected answer to bad input.
#include "GcodeRunner.h"
#include "GcodeTextSource.h"
#include "MsgErrorProgram.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Bounds that keep one input fast while still reaching loops and calls.
constexpr int CALLS_MAX = 2000;
constexpr int ERRORS_MAX = 50;

FGcodeSettings MakeSettings(uint8_t selector)
{
    FGcodeSettings settings;
    settings.m_iMachineToolType = selector & 1;
    settings.m_iUnitsSetup = (selector >> 1) & 1;
    settings.m_bFourthAxisRotary = (selector >> 2) & 1;
    settings.m_bExecuteOptionalBlocks = (selector >> 3) & 1;
    settings.m_iLoopIterationsMax = 200;
    settings.m_iCallDepthMax = 16;
    settings.m_aMcodeOutput[0].m_iNumber = 12;
    settings.m_aMcodeSub[0].m_iNumber = 50;
    settings.m_aMcodeSub[0].m_strMacro = "G0 Z5\nM12\nO<sub> call [1]";
    settings.m_aMcodeSub[1].m_iNumber = 51;
    settings.m_aMcodeSub[1].m_strMacro = "M50\nM51";
    settings.m_aMcodeSub[1].m_bBeforeMove = false;
    if (selector & 16)
        settings.m_strTcodeMacro = "G53 G0 Z0\nM6";
    return settings;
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
    return 0;
}
