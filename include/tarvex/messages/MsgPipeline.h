#pragma once

#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"

#include <string>

// The messages that keep the pipeline moving: command sets handed from stage
// to stage, moves stopped and restarted, and the pause and stop requests with
// the pause report. The pause, the program pause and the stop request share
// one layout (the text first, then who asked), so every receiver reads them
// the same way.

// A move in progress was stopped (message 400). The UI manager hands both
// fields to the command generator, which stops producing commands.
class FMsgStop : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::STOP;

    // operationalError: the stop is part of the run's own work (a command
    // changed the machine's state and the run goes on at once), not a fault
    // or a request of the user.
    FMsgStop(FSysEnum::MotionType motionType, bool operationalError);
    FMsgStop(const FMsgStop&) = default;
    FMsgStop& operator=(const FMsgStop&) = default;
    ~FMsgStop() override;

    FMsgStop* Clone() const override { return new FMsgStop(*this); }

    FSysEnum::MotionType GetMotionType() const { return m_iMotionType; }
    bool OperationalError() const { return m_bOperationalError; }

private:
    FSysEnum::MotionType m_iMotionType;
    bool m_bOperationalError;
};

// A command set ready for the next stage (message 401). The message holds its
// own copy of the set, and so of every command in it.
class FMsgCommand : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::COMMAND;

    explicit FMsgCommand(const FCommandSet& commandSet);
    FMsgCommand(const FMsgCommand&) = default;
    FMsgCommand& operator=(const FMsgCommand&) = default;
    ~FMsgCommand() override;

    FMsgCommand* Clone() const override { return new FMsgCommand(*this); }

    const FCommandSet& GetCommandSet() const { return m_setCommands; }

private:
    FCommandSet m_setCommands;
};

// The move that was paused has been restarted (message 402). The UI manager
// hands both fields to the command generator, which restarts from the pause.
class FMsgRestart : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::RESTART;

    FMsgRestart(FSysEnum::MotionType motionType, bool pauseByUser);
    FMsgRestart(const FMsgRestart&) = default;
    FMsgRestart& operator=(const FMsgRestart&) = default;
    ~FMsgRestart() override;

    FMsgRestart* Clone() const override { return new FMsgRestart(*this); }

    FSysEnum::MotionType GetMotionType() const { return m_iMotionType; }
    bool PauseByUser() const { return m_bPauseByUser; }

private:
    FSysEnum::MotionType m_iMotionType;
    bool m_bPauseByUser;
};

// The run has paused (message 501), as the controller reports it to the UI
// manager and the host: the text to show, who asked, and how the run goes on.
class FMsgPause : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::PROGRAM_PAUSE;

    // Who asked for a pause or a stop. The numbers travel in messages and are
    // compared as plain integers.
    enum PauseInitiatedBy : int
    {
        // The host, through the API.
        InitiatedByUser = 0,
        // A pause command of the part program.
        InitiatedByProgram = 1,
        // The engine itself: an error, a limit, a failed operation.
        InitiatedByEngine = 2,
        // A feed-hold input tripped while a command waited on the inputs.
        InitiatedByFeedHoldInput = 3,
        // An input wait ran out of time.
        InitiatedByInputWaitTimeout = 4,
        // A command that changed the coordinates or the configuration: the
        // lookahead is thrown away and the run continues at once.
        InitiatedByStateChange = 5,
    };

    // Continue-immediately starts false and the number of lines left at 0.
    explicit FMsgPause(PauseInitiatedBy initiatedBy = InitiatedByEngine,
                       const std::string& userMessage = std::string(),
                       FCmdPause::DisplayHint displayHint = FCmdPause::DisplayHintDefault);
    FMsgPause(const FMsgPause&) = default;
    FMsgPause& operator=(const FMsgPause&) = default;
    ~FMsgPause() override;

    FMsgPause* Clone() const override { return new FMsgPause(*this); }

    const std::string& GetUserMessage() const { return m_strUserMessage; }
    void SetUserMessage(const std::string& userMessage) { m_strUserMessage = userMessage; }

    PauseInitiatedBy GetInitiatedBy() const { return m_iInitiatedBy; }
    void SetInitiatedBy(PauseInitiatedBy initiatedBy) { m_iInitiatedBy = initiatedBy; }

    // True when the run is to go on without waiting for the host: the UI
    // manager then starts it again with the lines left.
    bool ContinueImmediately() const { return m_bContinueImmediately; }
    void SetContinueImmediately(bool continueImmediately) { m_bContinueImmediately = continueImmediately; }

    // What remained of the line budget of the run when it paused.
    int GetNumberOfLinesLeft() const { return m_iNumberOfLinesLeft; }
    void SetNumberOfLinesLeft(int linesLeft) { m_iNumberOfLinesLeft = linesLeft; }

    FCmdPause::DisplayHint GetDisplayHint() const { return m_iDisplayHint; }
    void SetDisplayHint(FCmdPause::DisplayHint displayHint) { m_iDisplayHint = displayHint; }

private:
    std::string m_strUserMessage;
    FMsgPause::PauseInitiatedBy m_iInitiatedBy;
    bool m_bContinueImmediately = false;
    int m_iNumberOfLinesLeft = 0;
    FCmdPause::DisplayHint m_iDisplayHint;
};

// A request to pause the run (message 501, the same number as the pause
// report), from the API or, inside a posted message, from the UI manager.
class FMsgProgramPause : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::PROGRAM_PAUSE;

    explicit FMsgProgramPause(FMsgPause::PauseInitiatedBy initiatedBy = FMsgPause::InitiatedByEngine,
                              const std::string& message = std::string());
    FMsgProgramPause(const FMsgProgramPause&) = default;
    FMsgProgramPause& operator=(const FMsgProgramPause&) = default;
    ~FMsgProgramPause() override;

    FMsgProgramPause* Clone() const override { return new FMsgProgramPause(*this); }

    const std::string& GetMessage() const { return m_strMessage; }
    void SetMessage(const std::string& message) { m_strMessage = message; }

    FMsgPause::PauseInitiatedBy GetInitiatedBy() const { return m_iInitiatedBy; }
    void SetInitiatedBy(FMsgPause::PauseInitiatedBy initiatedBy) { m_iInitiatedBy = initiatedBy; }

private:
    std::string m_strMessage;
    FMsgPause::PauseInitiatedBy m_iInitiatedBy;
};

// A request to stop the run (message 5), from the API to the controller.
class FMsgStopRun : public FMessage
{
public:
    static constexpr unsigned int ID = FMessageId::STOP_RUN;

    explicit FMsgStopRun(FMsgPause::PauseInitiatedBy initiatedBy = FMsgPause::InitiatedByEngine,
                         const std::string& message = std::string());
    FMsgStopRun(const FMsgStopRun&) = default;
    FMsgStopRun& operator=(const FMsgStopRun&) = default;
    ~FMsgStopRun() override;

    FMsgStopRun* Clone() const override { return new FMsgStopRun(*this); }

    const std::string& GetMessage() const { return m_strMessage; }
    void SetMessage(const std::string& message) { m_strMessage = message; }

    FMsgPause::PauseInitiatedBy GetInitiatedBy() const { return m_iInitiatedBy; }
    void SetInitiatedBy(FMsgPause::PauseInitiatedBy initiatedBy) { m_iInitiatedBy = initiatedBy; }

private:
    std::string m_strMessage;
    FMsgPause::PauseInitiatedBy m_iInitiatedBy;
};
