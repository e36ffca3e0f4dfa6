/*
 * Offers a text clipboard through a replaceable pair of functions. GetText and SetText take the
 * current pair from the slot and call it; with the default pair the text is one string shared by
 * the process, under its own lock.
 */
#include "tarvex/utilities/SClipboard.h"

#include "SHandlerSlot.h"

#include <mutex>

namespace
{
// The default clipboard: one text for the whole process.
struct ProcessBuffer
{
    std::mutex lock; // guards strText
    std::string strText;
};

ProcessBuffer& Buffer()
{
    static ProcessBuffer buffer;
    return buffer;
}

SClipboard::Handler DefaultHandler()
{
    SClipboard::Handler handler;
    handler.getText = []
    {
        std::lock_guard held(Buffer().lock);
        return Buffer().strText;
    };
    handler.setText = [](const std::string& text)
    {
        std::lock_guard held(Buffer().lock);
        Buffer().strText = text;
    };
    return handler;
}

SHandlerSlot<SClipboard::Handler>& Slot()
{
    static SHandlerSlot<SClipboard::Handler> slot(DefaultHandler());
    return slot;
}
} // namespace

std::string SClipboard::GetText()
{
    return Slot().Get().getText();
}

void SClipboard::SetText(const std::string& text)
{
    Slot().Get().setText(text);
}

SClipboard::Handler SClipboard::SetHandler(Handler handler)
{
    // A pair lacking either function is replaced whole by the default, so reads and writes cannot
    // end up in different stores. Tested before the move empties the handler.
    const bool useDefault = !handler.getText || !handler.setText;
    return Slot().Exchange(std::move(handler), useDefault);
}
