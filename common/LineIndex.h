#pragma once

#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <cstddef>

// Line numbering shared by the I/O line groups and actions.

// A line index outside 0 .. count-1 is the caller's error, reported as message 5101.
inline void CheckLineIndex(int line, int count)
{
    if (line < 0 || line >= count)
        throw FMessage(FMessageId::ERR_LINE_OUT_OF_RANGE);
}

// A negative line count can only come from a bug in the engine.
inline std::size_t CheckedLineCount(int lineCount, FSourceLocation where = FSourceLocation::current())
{
    if (lineCount < 0)
        FailInternalCheck(where);
    return static_cast<std::size_t>(lineCount);
}
