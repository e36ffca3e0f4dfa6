#pragma once

#include <cstdint>

// Local wall-clock time split into its fields, as the tracking log and the
// communication history stamp their entries.
struct SYSTEMTIME
{
    uint16_t wYear = 0;
    uint16_t wMonth = 0;     // 1..12
    uint16_t wDayOfWeek = 0; // 0 Sunday .. 6 Saturday
    uint16_t wDay = 0;       // 1..31
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// The current local time, to the millisecond.
SYSTEMTIME GetLocalSystemTime();

// Milliseconds since the process started, on a clock that never jumps; wraps
// at 2^32 like every 32-bit tick count.
uint32_t GetTickCount();
