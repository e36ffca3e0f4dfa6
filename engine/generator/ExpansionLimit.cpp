/*
 * Refuses a line that would expand into too many moves, naming the line in the error; exactly the
 * limit still passes.
 */
#include "tarvex/generator/ExpansionLimit.h"

#include "tarvex/commands/Command.h"
#include "tarvex/messages/MsgErrorProgram.h"

#include <string>

void FExpansionLimit::Check(double moves, const FCommand& command, int limit)
{
    // Comparing as double lets an infinite or NaN count fall through to the throw, before any
    // caller converts it to int.
    if (moves <= limit)
        return;
    throw FMsgErrorProgram(FMsgErrorProgram::ERROR_ID, FMsgErrorProgram::Fatal,
                           static_cast<unsigned int>(command.GetLineNumber()), command.GetMacroLineNumber(),
                           "the line would expand into more than " + std::to_string(limit) + " moves");
}
