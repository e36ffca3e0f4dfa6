#pragma once

#include <string>
#include <string_view>

// Program errors of the G-code language. Every one is thrown as an
// FMsgErrorProgram of severity Fatal whose command name is the offending word
// followed by the cause ("G61: exact-stop path modes are not supported"); the
// interpreter adds the line, the macro line, the file and the subroutine on
// the way out.
namespace GcodeError
{
// Identifiers of the message table used by the language.
constexpr unsigned int ARC_NO_CENTRE = 1003;
constexpr unsigned int ARC_BAD_CENTRE = 1004;
constexpr unsigned int ARC_WORD_NOT_IN_PLANE = 1005;
constexpr unsigned int ARC_BAD_RADIUS = 1008;
constexpr unsigned int ARC_FOURTH_AXIS = 1009;
constexpr unsigned int SUBROUTINE_NOT_PREVIEWED = 1100;
constexpr unsigned int INCLUDE_NOT_PREVIEWED = 1101;
constexpr unsigned int INCLUDE_FORMAT = 1102;
constexpr unsigned int NO_FEEDRATE = 1403;
constexpr unsigned int NO_MOTION_MODE = 1407;
constexpr unsigned int SCALE_ON_LATHE = 1016;
constexpr unsigned int INCLUDE_MISSING = 1601;
constexpr unsigned int THREAD_RELATIVE = 1800;
constexpr unsigned int THREAD_TAPER_RANGE = 1801;
constexpr unsigned int THREAD_TAPER_SIGN = 1802;
constexpr unsigned int ZERO_PECK = 1850;
constexpr unsigned int PARSE = 3000;

// Throws program error id with the command name "word: cause" (or just the
// word when cause is empty); a long word is cut as FMsgErrorProgram::Quote
// cuts it.
[[noreturn]] void Throw(unsigned int id, std::string_view word, std::string_view cause);
// A parse error (3000).
[[noreturn]] void Parse(std::string_view word, std::string_view cause);

// A letter with its value as the program wrote it, for command names ("G61",
// "X1.5", "#12").
std::string Word(char letter, double value);
} // namespace GcodeError
