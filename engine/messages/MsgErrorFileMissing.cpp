#include "tarvex/messages/MsgErrorFileMissing.h"

#include "tarvex/messages/MessageTexts.h"

FMsgErrorFileMissing::~FMsgErrorFileMissing() = default;

std::string FMsgErrorFileMissing::GetErrorMessage() const
{
    // Replaced by hand rather than through a formatting call, so that a "%"
    // in the name stays as it is and cannot be taken for a conversion.
    std::string text = GetMessageText(ERROR_ID);
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
    {
        text.replace(at, 2, m_strFileName);
    }
    return text;
}
