#pragma once

#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/common/PosSparse.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

// Six decimals without trailing zeros, so hand-worked values compare as text
// and rounding noise (-0.15000000000000002, 1e-17) does not show.
inline std::string CycleNum(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

inline std::string CycleAxes(const FPosSparse& position)
{
    static const char* const LETTERS = "XYZA";
    std::string text;
    for (int axis = 0; axis < 4; ++axis)
        if (position.IsSpecified(axis))
            text += std::string(" ") + LETTERS[axis] + CycleNum(position.GetValue(axis));
    return text;
}

// One command per line: move modes, line ends (with the feedrate when the
// line carries one), feedrates, dwells and the thread brackets.
inline std::string CycleTrace(const FCommandSet& set)
{
    std::string text;
    for (const FCommand* command : set)
    {
        switch (command->GetID())
        {
        case FCommand::ID_LINE:
        {
            const auto& line = static_cast<const FCmdLine&>(*command);
            text += line.GetMoveMode() == FSysEnum::MoveFeed ? "feed" : "rapid";
            text += CycleAxes(line.GetEnd());
            if (line.GetFeedrate() != 0.0)
                text += " F" + CycleNum(line.GetFeedrate());
            break;
        }
        case FCommand::ID_MOVE_MODE:
        {
            const auto& mode = static_cast<const FCmdMoveMode&>(*command);
            text += "mode " + std::to_string(mode.GetMotionMode());
            if (mode.GetMotionMode() == FSysEnum::MotionModeThreading)
                text += " @" + CycleNum(mode.GetAngleThreadStart());
            break;
        }
        case FCommand::ID_FEEDRATE:
            text += "feedrate " + CycleNum(static_cast<const FCmdFeedrate&>(*command).GetFeedrate());
            break;
        case FCommand::ID_DWELL:
            text += "dwell " + CycleNum(static_cast<const FCmdDwell&>(*command).GetDelay());
            break;
        case FCommand::ID_THREAD_INITIATE:
        {
            const auto& start = static_cast<const FCmdThreadInitiate&>(*command);
            text += "thread pitch " + CycleNum(start.GetThreadPitch()) + " end Z" +
                    CycleNum(start.GetEndProgramZ());
            break;
        }
        case FCommand::ID_THREAD_TERMINATE:
            text += "thread end";
            break;
        default:
            text += "cmd " + std::to_string(command->GetID());
        }
        text += "\n";
    }
    return text;
}

inline int CycleLineCount(const FCommandSet& set)
{
    int lines = 0;
    for (const FCommand* command : set)
        if (command->GetID() == FCommand::ID_LINE)
            ++lines;
    return lines;
}

// The program error `expand` throws, as "id/severity line L.macro: command
// name", or "none".
inline std::string Refusal(const std::function<void()>& expand)
{
    try
    {
        expand();
    }
    catch (const FMsgErrorProgram& error)
    {
        return std::to_string(error.GetProgramErrorID()) + "/" +
               std::to_string(static_cast<int>(error.GetSeverity())) + " line " +
               std::to_string(error.GetLineNumber()) + "." + std::to_string(error.GetLineNumberMacro()) +
               ": " + error.GetCommandName();
    }
    return "none";
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool ADDRESS_SPACE_RESERVED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool ADDRESS_SPACE_RESERVED = true;
#else
constexpr bool ADDRESS_SPACE_RESERVED = false;
#endif
#else
constexpr bool ADDRESS_SPACE_RESERVED = false;
#endif

// A hostile input is expanded in the child process of a death test
// (EXPECT_EXIT): the child's address space is capped at 1 GiB, so that an
// input the engine fails to refuse before it allocates ends the child with
// an allocation failure instead of exhausting the machine. The child prints
// the refusal to stderr and exits 0. Under a sanitizer, whose shadow memory
// already takes far more address space, the cap is left off.
[[noreturn]] inline void RefuseWithCappedMemory(const std::function<void()>& expand)
{
    if (!ADDRESS_SPACE_RESERVED)
    {
        constexpr rlim_t CAP = rlim_t{1} << 30;
        const rlimit cap{CAP, CAP};
        setrlimit(RLIMIT_AS, &cap);
    }
    std::fprintf(stderr, "%s\n", Refusal(expand).c_str());
    std::exit(0);
}
