#pragma once

#include <span>

// The engine's text for each message, update, preview, error and command
// identifier. Hosts may show these texts; the bracketed words in some of them
// ("[programname]", "[cfgmechanics]" and the like) are part of the text and
// are left for the host to replace.

struct FMessageText
{
    unsigned int uID;
    const char* szText;
};

// The text of one identifier. A number without text gives the empty string,
// never a null pointer, so the result can always be printed or copied; no
// identifier has an empty text of its own.
const char* GetMessageText(unsigned int id);

// Every identifier with its text, in increasing order of identifier, for a
// host that loads the whole table at once.
std::span<const FMessageText> GetMessageTexts();
