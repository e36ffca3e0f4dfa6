/*
 * Answers message boxes through a replaceable handler. Until one is set, nobody is asked: the text
 * goes to stderr and to the tracker, and the box's default button is returned.
 */
#include "tarvex/utilities/SMessageBox.h"

#include "SHandlerSlot.h"
#include "tarvex/utilities/STracker.h"

#include <cstdio>
#include <vector>

namespace
{
std::vector<int> ButtonsOf(unsigned type)
{
    switch (type & SMessageBox::BUTTONS_MASK)
    {
    case SMessageBox::MB_OKCANCEL:
        return {SMessageBox::IDOK, SMessageBox::IDCANCEL};
    case SMessageBox::MB_ABORTRETRYIGNORE:
        return {SMessageBox::IDABORT, SMessageBox::IDRETRY, SMessageBox::IDIGNORE};
    case SMessageBox::MB_YESNOCANCEL:
        return {SMessageBox::IDYES, SMessageBox::IDNO, SMessageBox::IDCANCEL};
    case SMessageBox::MB_YESNO:
        return {SMessageBox::IDYES, SMessageBox::IDNO};
    case SMessageBox::MB_RETRYCANCEL:
        return {SMessageBox::IDRETRY, SMessageBox::IDCANCEL};
    // Covers the plain OK box and any unlisted button set, so the list is never empty and front()
    // below is valid.
    default:
        return {SMessageBox::IDOK};
    }
}

int ReportUnattended(const std::string& caption, const std::string& text, unsigned type)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    STracker::Track(STracker::Literal("Message box \"" + caption + "\": " + text), 0, true,
                    SMessageBox::TRACK_CHANNEL);
    return SMessageBox::DefaultAnswer(type);
}

SHandlerSlot<SMessageBox::Handler>& Slot()
{
    static SHandlerSlot<SMessageBox::Handler> slot(ReportUnattended);
    return slot;
}
} // namespace

int SMessageBox::DefaultAnswer(unsigned type)
{
    const std::vector<int> buttons = ButtonsOf(type);
    // The default button's number sits above the low eight bits: 0x100 gives index 1, so a yes/no
    // box answers IDNO. An index past the last button falls back to the first.
    const size_t index = (type & DEFBUTTON_MASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int SMessageBox::Show(const std::string& caption, const std::string& text, unsigned type)
{
    // Calls a copy with the slot's lock released, so a handler may itself show a box or replace
    // the handler.
    return Slot().Get()(caption, text, type);
}

SMessageBox::Handler SMessageBox::SetHandler(Handler handler)
{
    // Tested before the move, which may leave the handler empty.
    const bool useDefault = !handler;
    return Slot().Exchange(std::move(handler), useDefault);
}
