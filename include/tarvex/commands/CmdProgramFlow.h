#pragma once

#include "tarvex/commands/Command.h"

#include <memory>

class FMessage;

// The commands that mark where programs and sequences start and end, and
// that save and restore the modal state.

// The end of a program (125) or of an engine sequence: the identifier says
// which (FCommand::ID_END_TOOL_CHANGE and the other end markers).
class FCmdProgramComplete : public FCommand
{
public:
    explicit FCmdProgramComplete(unsigned int id = ID_PROGRAM_COMPLETE, bool reset = false,
                                 bool autoRestart = false);
    FCmdProgramComplete(const FCmdProgramComplete&) = default;
    FCmdProgramComplete& operator=(const FCmdProgramComplete&) = default;
    ~FCmdProgramComplete() override;

    FCmdProgramComplete* Clone() const override { return new FCmdProgramComplete(*this); }

    // The program returns to its start when it ends.
    bool Reset() const { return m_bReset; }
    // ... and runs again.
    bool AutoRestart() const { return m_bAutoRestart; }
    void SetAutoRestart(bool restart) { m_bAutoRestart = restart; }

private:
    bool m_bReset;
    bool m_bAutoRestart;
};

// Resets the program's state (115).
class FCmdResetProgram : public FCommand
{
public:
    FCmdResetProgram();
    FCmdResetProgram(const FCmdResetProgram&) = default;
    FCmdResetProgram& operator=(const FCmdResetProgram&) = default;
    ~FCmdResetProgram() override;

    FCmdResetProgram* Clone() const override { return new FCmdResetProgram(*this); }
};

// Saves (push) or restores (pop) the modal state (134).
class FCmdModeSettings : public FCommand
{
public:
    explicit FCmdModeSettings(bool push);
    FCmdModeSettings(const FCmdModeSettings&) = default;
    FCmdModeSettings& operator=(const FCmdModeSettings&) = default;
    ~FCmdModeSettings() override;

    FCmdModeSettings* Clone() const override { return new FCmdModeSettings(*this); }

    // True saves the modal state, false restores the last one saved.
    bool PushSettings() const { return m_bPush; }

private:
    bool m_bPush;
};

// The start of an engine sequence (146), carrying a copy of the request that
// started it.
class FCmdStartOfSequence : public FCommand
{
public:
    explicit FCmdStartOfSequence(const FMessage& message);
    FCmdStartOfSequence(const FCmdStartOfSequence& other);
    FCmdStartOfSequence& operator=(const FCmdStartOfSequence& other);
    ~FCmdStartOfSequence() override;

    FCmdStartOfSequence* Clone() const override { return new FCmdStartOfSequence(*this); }

    const FMessage& GetMessage() const { return *m_pMessage; }

private:
    std::unique_ptr<FMessage> m_pMessage;
};
