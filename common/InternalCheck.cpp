/*
 * Turns a failed engine check into a tracking-history entry followed by an UNKNOWN_ERROR
 * exception. The history is written first because the throw leaves the function at once.
 */
#include "tarvex/common/InternalCheck.h"

#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/STracker.h"

#include <string>

namespace
{
constexpr int ASSERT_CHANNEL = 0;

// The tracking history names the file, not the build machine's folders.
std::string FileNameOf(const char* path)
{
    const std::string text(path);
    const std::string::size_type cut = text.find_last_of("/\\");
    // Without a separator the text already is the name; "src/a.cpp" gives "a.cpp".
    return cut == std::string::npos ? text : text.substr(cut + 1);
}
} // namespace

void FailInternalCheck(FSourceLocation where)
{
    STracker::CaptureLine(static_cast<int>(where.line()), FileNameOf(where.file_name()), true);
    STracker::Track("*** ASSERT failed!", 0, true, ASSERT_CHANNEL);
    throw FMessage(FMessageId::UNKNOWN_ERROR);
}
