#pragma once

#include "tarvex/commands/Command.h"

#include <string>

// The commands that hold the program for a time, an input or the operator.

// Waits for a number of seconds (103) with the motion stopped.
class FCmdDwell : public FCommand
{
public:
    explicit FCmdDwell(double delay);
    FCmdDwell(const FCmdDwell&) = default;
    FCmdDwell& operator=(const FCmdDwell&) = default;
    ~FCmdDwell() override;

    FCmdDwell* Clone() const override { return new FCmdDwell(*this); }

    // Seconds.
    double GetDelay() const { return m_dDelay; }
    void SetDelay(double seconds) { m_dDelay = seconds; }

private:
    double m_dDelay;
};

// Lets the controller's thread sleep (147), for engine-built sequences.
class FCmdSleep : public FCommand
{
public:
    explicit FCmdSleep(int milliseconds);
    FCmdSleep(const FCmdSleep&) = default;
    FCmdSleep& operator=(const FCmdSleep&) = default;
    ~FCmdSleep() override;

    FCmdSleep* Clone() const override { return new FCmdSleep(*this); }

    int GetSleepMsec() const { return m_iSleepMsec; }
    void SetSleepMsec(int milliseconds) { m_iSleepMsec = milliseconds; }

private:
    int m_iSleepMsec;
};

// Waits until an input line is in its normal state, or out of it (108).
class FCmdInputWait : public FCommand
{
public:
    FCmdInputWait(int inputLine, bool waitForNormalState);
    FCmdInputWait(const FCmdInputWait&) = default;
    FCmdInputWait& operator=(const FCmdInputWait&) = default;
    ~FCmdInputWait() override;

    FCmdInputWait* Clone() const override { return new FCmdInputWait(*this); }

    int GetInputLine() const { return m_iInputLine; }
    void SetInputLine(int line) { m_iInputLine = line; }
    bool WaitForNormalState() const { return m_bWaitForNormalState; }
    void SetWaitForNormalState(bool normal) { m_bWaitForNormalState = normal; }
    // Shown when the wait times out; empty for the engine's own text.
    const std::string& GetMessage() const { return m_strMessage; }
    void SetMessage(const std::string& message) { m_strMessage = message; }

private:
    int m_iInputLine;
    bool m_bWaitForNormalState;
    std::string m_strMessage;
};

// Pauses the run (112) and shows the program's message; a conditional pause
// is an optional stop.
class FCmdPause : public FCommand
{
public:
    // Passed on unchanged to the pause message for the host to interpret.
    // Commands start with the default; other values belong to the
    // interpreter and the host.
    enum DisplayHint : int
    {
        DisplayHintDefault = 2,
        // A program's message (G-code MSG, DEBUG, PRINT), not a stop: the
        // machine goes on; the host shows the text at the command's line.
        DisplayHintMessage = 3,
    };

    explicit FCmdPause(const std::string& userMessage);
    FCmdPause(const FCmdPause&) = default;
    FCmdPause& operator=(const FCmdPause&) = default;
    ~FCmdPause() override;

    FCmdPause* Clone() const override { return new FCmdPause(*this); }

    const std::string& GetUserMessage() const { return m_strUserMessage; }
    void SetUserMessage(const std::string& message) { m_strUserMessage = message; }
    bool IsConditional() const { return m_bConditional; }
    void SetConditional(bool conditional) { m_bConditional = conditional; }
    DisplayHint GetDisplayHint() const { return m_iDisplayHint; }
    void SetDisplayHint(DisplayHint hint) { m_iDisplayHint = hint; }

private:
    std::string m_strUserMessage;
    bool m_bConditional = false;
    DisplayHint m_iDisplayHint = DisplayHintDefault;
};
