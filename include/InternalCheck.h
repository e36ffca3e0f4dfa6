#pragma once

#include <source_location>

// A failed internal check of the common library: the caller's source file and
// line go to the tracking history, "*** ASSERT failed!" to channel 0, and the
// engine's fatal-error message 9998 is thrown for the thread's handler to report.
[[noreturn]] void FailInternalCheck(std::source_location where = std::source_location::current());

// An axis index of a four-axis value must be 0 .. 3; anything else would read
// or write outside the components.
inline void CheckAxisIndex(int axis, std::source_location where = std::source_location::current())
{
    if (axis < 0 || axis > 3)
        FailInternalCheck(where);
}
