#pragma once

#include "Enums.h"

#include <string>
#include <vector>

class FCommand;
class FCommandSet;
class FProgramFile;

// The part of the interpreter plug-in that the command generator drives: it
// opens a program, queues engine-made lines and commands, and hands out
// command sets in program order. Sets returned are owned by the caller.
//
// The interpreter contract implements this; the generator's tests use small
// fakes. Calls come from the generator's thread and from the UI manager's
// thread; implementations make them safe against their own stepping.
class FCommandSource
{
public:
    FCommandSource() = default;
    FCommandSource(const FCommandSource&) = default;
    FCommandSource& operator=(const FCommandSource&) = default;
    virtual ~FCommandSource();

    virtual void AddCommand(const FCommand& command) = 0;
    virtual void Load(const std::string& path, bool preview) = 0;
    virtual void InterpretLines(const std::vector<std::string>& lines, bool first) = 0;
    virtual void CancelLoad() = 0;
    // Null while nothing is ready; an empty set is a set like any other.
    virtual FCommandSet* GetNextCommandSet() = 0;
    virtual void Unload() = 0;
    virtual void Reload() = 0;
    // Null while no program is loaded.
    virtual const FProgramFile* GetLoadedProgram() const = 0;
    // May return null.
    virtual FCommandSet* GetStartCommands(FSysEnum::MotionType type, bool flag) = 0;
    virtual FCommandSet* GetStopCommands(FSysEnum::MotionType type, bool flag) = 0;
    virtual void SwapIn() = 0;
    virtual void SwapOut() = 0;
};
