/*
 * Holds the commands that end, reset or mark stages of a program. The start-of-sequence command
 * owns a clone of its message, so the caller's message may go away, and copies never share one.
 */
#include "tarvex/commands/CmdProgramFlow.h"

#include "tarvex/common/Message.h"

// The identifier comes from the caller, so one class can serve several kinds of program end.
FCmdProgramComplete::FCmdProgramComplete(unsigned int id, bool reset, bool autoRestart)
    : FCommand(id), m_bReset(reset), m_bAutoRestart(autoRestart)
{
}

FCmdProgramComplete::~FCmdProgramComplete() = default;

FCmdResetProgram::FCmdResetProgram() : FCommand(ID_RESET_PROGRAM) {}

FCmdResetProgram::~FCmdResetProgram() = default;

FCmdModeSettings::FCmdModeSettings(bool push) : FCommand(ID_MODE_SETTINGS), m_bPush(push) {}

FCmdModeSettings::~FCmdModeSettings() = default;

FCmdStartOfSequence::FCmdStartOfSequence(const FMessage& message)
    : FCommand(ID_START_OF_SEQUENCE), m_pMessage(message.Clone())
{
}

// Dereferences the other's message untested: m_pMessage must never be null, and both constructors
// fill it with a clone.
FCmdStartOfSequence::FCmdStartOfSequence(const FCmdStartOfSequence& other)
    : FCommand(other), m_pMessage(other.m_pMessage->Clone())
{
}

FCmdStartOfSequence& FCmdStartOfSequence::operator=(const FCmdStartOfSequence& other)
{
    if (this != &other)
    {
        // Cloned first, so a failing clone leaves this command as it was.
        std::unique_ptr<FMessage> message(other.m_pMessage->Clone());
        FCommand::operator=(other);
        m_pMessage = std::move(message);
    }
    return *this;
}

FCmdStartOfSequence::~FCmdStartOfSequence() = default;
