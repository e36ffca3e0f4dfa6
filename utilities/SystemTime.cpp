/*
 * Supplies the local wall-clock time split into fields, and a millisecond counter that starts near
 * process start.
 */
#include "tarvex/utilities/SystemTime.h"

#include <chrono>
#include <ctime>

SYSTEMTIME GetLocalSystemTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);

    SYSTEMTIME st;
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    st.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    st.wDay = static_cast<uint16_t>(local.tm_mday);
    st.wHour = static_cast<uint16_t>(local.tm_hour);
    st.wMinute = static_cast<uint16_t>(local.tm_min);
    st.wSecond = static_cast<uint16_t>(local.tm_sec);
    // Cut, not rounded: 7999999 ns gives 7.
    st.wMilliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
    return st;
}

namespace
{
const std::chrono::steady_clock::time_point PROCESS_START = std::chrono::steady_clock::now();
}

uint32_t GetTickCount()
{
    const auto elapsed = std::chrono::steady_clock::now() - PROCESS_START;
    // Wraps to 0 after 2^32 ms, about 49.7 days; the unsigned difference of two readings stays
    // right across one wrap.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
