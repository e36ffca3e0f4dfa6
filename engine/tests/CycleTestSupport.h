#pragma once

#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex_test/CommandTrace.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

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
        return CommandTrace::MessageIdText(error.GetProgramErrorID()) + "/" +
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
