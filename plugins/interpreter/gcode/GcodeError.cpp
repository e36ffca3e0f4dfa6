/*
 * Turns an offending word and a cause into the command name of a fatal program error, and formats
 * such words from a letter and a value.
 */
#include "GcodeError.h"

#include "GcodeFormat.h"
#include "tarvex/messages/MsgErrorProgram.h"

namespace GcodeError
{
void Throw(unsigned int id, std::string_view word, std::string_view cause)
{
    std::string name = FMsgErrorProgram::Quote(word);
    if (!cause.empty())
    {
        // An empty quoted word leaves the cause standing alone, without a separator.
        name += name.empty() ? "" : ": ";
        name += cause;
    }
    throw FMsgErrorProgram(id, FMsgErrorProgram::Fatal, 0, -1, name);
}

void Parse(std::string_view word, std::string_view cause)
{
    Throw(PARSE, word, cause);
}

std::string Word(char letter, double value)
{
    return std::string(1, letter) + GcodeFormat::Number(value);
}
} // namespace GcodeError
