#include "MsgErrorProgram.h"

FMsgErrorProgram::FMsgErrorProgram(unsigned int programErrorId, Severity severity, unsigned int line,
                                   int lineMacro, const std::string& commandName)
    : FMsgError(ERROR_ID), m_uProgramErrorID(programErrorId), m_uLineNumber(line),
      m_iLineNumberMacro(lineMacro), m_strCommandName(commandName), m_eSeverity(severity)
{
    FMsgError::SetLineNumber(static_cast<int>(line));
}

FMsgErrorProgram::~FMsgErrorProgram() = default;

void FMsgErrorProgram::SetLineNumber(unsigned int line)
{
    m_uLineNumber = line;
    FMsgError::SetLineNumber(static_cast<int>(line));
}
