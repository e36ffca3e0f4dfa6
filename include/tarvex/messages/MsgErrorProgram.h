#pragma once

#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgError.h"

#include <cstddef>
#include <string>
#include <string_view>

// An error found in a part program (error 1001): which check failed, where in
// the program and the macro it was found, and how serious it is. Thrown and
// notified by the interpreter, the command generator, the geometry thread and
// the controller.
class FMsgErrorProgram : public FMsgError
{
public:
    static constexpr unsigned int ERROR_ID = FMessageId::ERR_PROGRAM;
    // Program text longer than this (in bytes) is cut where a command name
    // quotes it.
    static constexpr std::size_t QUOTE_LENGTH_MAX = 40;

    // What the error does to a load or a run.
    enum Severity : int
    {
        // Passed on while a program is loaded; dropped while it runs.
        Warning = 0,
        // Passed on always; a run pauses.
        Error = 1,
        // Passed on always; a run pauses and a load in progress is cancelled.
        Fatal = 2,
    };

    // lineMacro is the line inside an M-code macro, -1 when the error does not
    // come from a macro.
    FMsgErrorProgram(unsigned int programErrorId, Severity severity, unsigned int line = 0,
                     int lineMacro = -1, const std::string& commandName = std::string());
    FMsgErrorProgram(const FMsgErrorProgram&) = default;
    FMsgErrorProgram& operator=(const FMsgErrorProgram&) = default;
    ~FMsgErrorProgram() override;

    FMsgErrorProgram* Clone() const override { return new FMsgErrorProgram(*this); }

    // These hide the error family's line number and keep it equal to this
    // one, so a receiver that reads the error only as an FMsgError still finds
    // the program line.
    virtual void SetLineNumber(unsigned int line);
    virtual unsigned int GetLineNumber() const { return m_uLineNumber; }
    virtual void SetCommandName(const std::string& commandName) { m_strCommandName = commandName; }
    virtual const std::string& GetCommandName() const { return m_strCommandName; }

    unsigned int GetProgramErrorID() const { return m_uProgramErrorID; }

    // Program text as a command name quotes it: whole up to QUOTE_LENGTH_MAX
    // bytes, else its start and "..." (never cutting a UTF-8 character), so a
    // huge word or line never comes back whole.
    static std::string Quote(std::string_view text);

    int GetLineNumberMacro() const { return m_iLineNumberMacro; }
    void SetLineNumberMacro(int lineMacro) { m_iLineNumberMacro = lineMacro; }

    const std::string& GetSubroutineName() const { return m_strSubroutineName; }
    void SetSubroutineName(const std::string& subroutineName) { m_strSubroutineName = subroutineName; }

    const std::string& GetFileName() const { return m_strFileName; }
    void SetFileName(const std::string& fileName) { m_strFileName = fileName; }

    Severity GetSeverity() const { return m_eSeverity; }
    void SetSeverity(Severity severity) { m_eSeverity = severity; }

private:
    unsigned int m_uProgramErrorID;
    unsigned int m_uLineNumber;
    int m_iLineNumberMacro;
    std::string m_strCommandName;
    std::string m_strSubroutineName;
    std::string m_strFileName;
    Severity m_eSeverity;
};
