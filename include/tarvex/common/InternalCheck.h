#pragma once

// Where a check was made: the caller's source file and line, filled in by the
// default arguments. (FSourceLocation is not available with every
// compiler the fuzzing build uses.)
class FSourceLocation
{
public:
    static constexpr FSourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return FSourceLocation(file, line);
    }
    constexpr const char* file_name() const { return m_szFile; }
    constexpr int line() const { return m_iLine; }

private:
    constexpr FSourceLocation(const char* file, int line) : m_szFile(file), m_iLine(line) {}

    const char* m_szFile;
    int m_iLine;
};

// A failed internal check: the caller's source file and line go to the
// tracking history, "*** ASSERT failed!" to channel 0, and the engine's
// fatal-error message 9998 is thrown for the thread's handler to report.
[[noreturn]] void FailInternalCheck(FSourceLocation where = FSourceLocation::current());

// An axis index of a four-axis value must be 0 .. 3; anything else would read
// or write outside the components.
inline void CheckAxisIndex(int axis, FSourceLocation where = FSourceLocation::current())
{
    if (axis < 0 || axis > 3)
        FailInternalCheck(where);
}
