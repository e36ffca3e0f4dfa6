#pragma once

#include <cstdint>

// The process and thread controls the engine uses: processor affinity,
// priorities and thread identifiers.
//
// Affinity masks are 64-bit: bit n stands for processor n; processors above 63
// are not represented. The process's allowed set plays the part of the system
// mask, since a process may never run on a processor outside it.
class SProcess
{
public:
    SProcess() = delete;

    // Thread priorities as the engine gives them: -15 idle, -2 lowest, -1 below
    // normal, 0 normal, 1 above normal, 2 highest, 15 time critical.
    static constexpr int PRIORITY_IDLE = -15;
    static constexpr int PRIORITY_NORMAL = 0;
    // The nice value of "above normal" for the whole process.
    static constexpr int NICE_ABOVE_NORMAL = -5;

    // Both masks of the process; false (and both 0) when the system refuses.
    static bool GetAffinityMasks(uint64_t& processMask, uint64_t& systemMask);
    // Restricts the process to the processors of the mask; false when refused
    // (an empty mask or processors the process may not use).
    static bool SetAffinityMask(uint64_t processMask);

    // Raises the calling thread's nice value to "above normal". The threads it
    // creates afterwards inherit it. A refusal (no privilege) is ignored: the
    // result only says whether it took effect.
    static bool SetPriorityAboveNormal();

    // Gives a thread a priority: PRIORITY_IDLE becomes the idle scheduling
    // class; any other value p runs the thread at nice -p (so -1 gives +1),
    // within the nice range. The result says whether the system accepted it;
    // callers ignore a refusal.
    static bool SetThreadPriority(uint32_t threadId, int priority);

    // The calling thread's system-wide identifier (what trace lines print).
    static uint32_t CurrentThreadId();
};
