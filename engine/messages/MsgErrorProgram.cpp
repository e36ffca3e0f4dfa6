/*
 * Carries an error found in a program, together with its place there, and shortens text for
 * quoting. The line number is held both here and in the FMsgError base, so the constructor and
 * SetLineNumber update the two together.
 */
#include "tarvex/messages/MsgErrorProgram.h"

// The base class receives the fixed ERROR_ID, while the specific cause is kept apart in
// m_uProgramErrorID.
FMsgErrorProgram::FMsgErrorProgram(unsigned int programErrorId, Severity severity, unsigned int line,
                                   int lineMacro, const std::string& commandName)
    : FMsgError(ERROR_ID), m_uProgramErrorID(programErrorId), m_uLineNumber(line),
      m_iLineNumberMacro(lineMacro), m_strCommandName(commandName), m_eSeverity(severity)
{
    // The initializer list sets only this class's copy of the line, so the base needs its own, as
    // an int.
    FMsgError::SetLineNumber(static_cast<int>(line));
}

FMsgErrorProgram::~FMsgErrorProgram() = default;

// Moves the error to another line. The macro line given at construction is left as it was.
void FMsgErrorProgram::SetLineNumber(unsigned int line)
{
    m_uLineNumber = line;
    // The qualified name selects the base method, not this one of the same name. Without this call
    // the base would go on reporting the old line.
    FMsgError::SetLineNumber(static_cast<int>(line));
}

// Returns text whole if it fits in QUOTE_LENGTH_MAX bytes, and otherwise a shortened copy ending
// in "...". The limit counts bytes, not characters, and leaves out the three dots, so a result can
// be up to three bytes longer.
std::string FMsgErrorProgram::Quote(std::string_view text)
{
    if (text.size() <= QUOTE_LENGTH_MAX)
        return std::string(text);
    // Because the text is longer than the limit, text[cut] is a valid index and names the first
    // byte to be dropped. If that byte continues a UTF-8 character, the cut moves back to where
    // the character starts, so none is split. With a limit of 5 and "abcdé" followed by more text,
    // byte 5 is 0xA9, a continuation, so cut drops to 4, where 0xC3 starts the character, and the
    // result is "abcd...".
    std::size_t cut = QUOTE_LENGTH_MAX;
    // Bytes 10xxxxxx continue the character before them.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}
