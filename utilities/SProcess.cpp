/*
 * Maps 64-bit affinity masks and a priority number onto the Linux scheduling calls. Bit n of a
 * mask stands for CPU n, so CPUs from 64 upwards are left out. Priorities run against nice values:
 * a higher priority gives a lower nice value, while PRIORITY_IDLE selects a scheduling class
 * instead.
 */
#include "tarvex/utilities/SProcess.h"

#include <algorithm>
#include <cerrno>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
constexpr int MASK_BITS = 64;
constexpr int NICE_MIN = -20;
constexpr int NICE_MAX = 19;
} // namespace

bool SProcess::GetAffinityMasks(uint64_t& processMask, uint64_t& systemMask)
{
    processMask = 0;
    systemMask = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return false;
    for (int cpu = 0; cpu < MASK_BITS; ++cpu)
        if (CPU_ISSET(cpu, &set))
            processMask |= uint64_t{1} << cpu;
    systemMask = processMask;
    return true;
}

bool SProcess::SetAffinityMask(uint64_t processMask)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < MASK_BITS; ++cpu)
        if (processMask & (uint64_t{1} << cpu))
            CPU_SET(cpu, &set);
    // Process id 0 means the calling thread. A mask of 0 leaves the set empty, which the kernel
    // refuses, so the result is false.
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

bool SProcess::SetPriorityAboveNormal()
{
    return setpriority(PRIO_PROCESS, 0, NICE_ABOVE_NORMAL) == 0;
}

bool SProcess::SetThreadPriority(uint32_t threadId, int priority)
{
    const auto tid = static_cast<pid_t>(threadId);
    sched_param param{};
    param.sched_priority = 0;
    if (priority == PRIORITY_IDLE)
        return sched_setscheduler(tid, SCHED_IDLE, &param) == 0;
    // Leave the idle class first: a nice value means nothing inside it.
    if (sched_getscheduler(tid) == SCHED_IDLE && sched_setscheduler(tid, SCHED_OTHER, &param) != 0)
        return false;
    // Priority 2 gives nice -2, and 30 is clamped to -20. On Linux the call accepts a thread id
    // and changes that thread alone; lowering a nice value usually needs a privilege, without
    // which the result is false.
    const int nice = std::clamp(-priority, NICE_MIN, NICE_MAX);
    return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) == 0;
}

uint32_t SProcess::CurrentThreadId()
{
    return static_cast<uint32_t>(gettid());
}
