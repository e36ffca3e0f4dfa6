/*
 * Measures text through a replaceable handler. The default, FixedWidth, multiplies the number of
 * bytes by a constant and ignores font and window.
 */
#include "tarvex/utilities/STextMeasurer.h"

#include "SHandlerSlot.h"

namespace
{
int FixedWidth(const std::string& text, const void*, void*)
{
    return static_cast<int>(text.size()) * STextMeasurer::DEFAULT_CHAR_WIDTH;
}

SHandlerSlot<STextMeasurer::Handler>& Slot()
{
    static SHandlerSlot<STextMeasurer::Handler> slot(FixedWidth);
    return slot;
}
} // namespace

int STextMeasurer::GetTextWidth(const std::string& text, const void* font, void* window)
{
    return Slot().Get()(text, font, window);
}

STextMeasurer::Handler STextMeasurer::SetHandler(Handler handler)
{
    // Must be read before the move, which leaves the handler in an unspecified state.
    const bool useDefault = !handler;
    return Slot().Exchange(std::move(handler), useDefault);
}
