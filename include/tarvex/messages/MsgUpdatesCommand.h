#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdate.h"

#include <list>
#include <memory>

// The updates that carry commands: where the machine is and which command
// moved it there, a command about to begin, and the controller's periodic
// status with the commands processed since the last one. Each owns clones of
// its commands: copying a message clones them again, and destroying it
// deletes them, so a message never shares a command with its sender.

// The machine has moved (update 701): the position in machine, program and
// relative coordinates, how far the current move still has to go, and the
// command being executed, if any.
class FMsgUpdatePosition : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_POSITION;

    // What caused the report. The numbers travel in the message and are
    // compared as plain integers.
    enum Trigger : int
    {
        // A report along a move or at its end.
        TriggerMotion = 0,
        // The position was found or set by an operation rather than reached
        // along a move: a switch met by a seek or a probe, a changed
        // configuration.
        TriggerPositionSet = 2,
    };

    // The command is cloned; null when no command is being executed. The
    // caller gives the position in all three coordinate systems, converted
    // with the machine state of the moment.
    FMsgUpdatePosition(const FPosition& machinePosition, const FPosition& programPosition,
                       const FPosition& relativePosition, const FCommand* command, bool endOfMove, bool rapid,
                       Trigger trigger, const FOffset& distanceToGo = FOffset());
    // The program and relative positions are derived from the machine
    // position with the machine state's offsets of the moment.
    FMsgUpdatePosition(const FPosition& machinePosition, const FCommand* command, bool endOfMove, bool rapid,
                       Trigger trigger, const FOffset& distanceToGo = FOffset());
    FMsgUpdatePosition(const FMsgUpdatePosition& other);
    FMsgUpdatePosition& operator=(const FMsgUpdatePosition& other);
    ~FMsgUpdatePosition() override;

    FMsgUpdatePosition* Clone() const override { return new FMsgUpdatePosition(*this); }

    const FPosition& GetMachinePosition() const { return m_posMachine; }
    const FPosition& GetProgramPosition() const { return m_posProgram; }
    const FPosition& GetRelativePosition() const { return m_posRelative; }
    // Replaces the position in all three coordinate systems at once, so that
    // they never describe different places.
    void SetPositions(const FPosition& machinePosition, const FPosition& programPosition,
                      const FPosition& relativePosition, const FOffset& distanceToGo);
    // Stores the machine position and derives the other two from it with the
    // machine state's offsets.
    void SetMachinePosition(const FPosition& machinePosition, const FOffset& distanceToGo);

    const FOffset& GetDistanceToGo() const { return m_offDistanceToGo; }
    void SetDistanceToGo(const FOffset& distanceToGo) { m_offDistanceToGo = distanceToGo; }

    // Null when no command was being executed.
    const FCommand* GetCommand() const { return m_pCommand.get(); }
    bool IsEndOfMove() const { return m_bEndOfMove; }
    bool IsRapid() const { return m_bRapid; }
    Trigger GetTrigger() const { return m_iTrigger; }

private:
    FPosition m_posMachine;
    FPosition m_posProgram;
    FPosition m_posRelative;
    FOffset m_offDistanceToGo;
    std::unique_ptr<FCommand> m_pCommand;
    bool m_bEndOfMove;
    bool m_bRapid;
    Trigger m_iTrigger;
};

// A command is about to begin (update 737); the message holds a clone of it.
class FMsgUpdateBeginCommand : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_BEGIN_COMMAND;

    explicit FMsgUpdateBeginCommand(const FCommand& command);
    FMsgUpdateBeginCommand(const FMsgUpdateBeginCommand& other);
    FMsgUpdateBeginCommand& operator=(const FMsgUpdateBeginCommand& other);
    ~FMsgUpdateBeginCommand() override;

    FMsgUpdateBeginCommand* Clone() const override { return new FMsgUpdateBeginCommand(*this); }

    const FCommand& GetUnderlyingCommand() const { return *m_pCommand; }

private:
    // Never null.
    std::unique_ptr<FCommand> m_pCommand;
};

// The controller's status for the viewports (update 738): the current machine
// position, the command being processed and, oldest first, the commands
// processed since the last status.
class FMsgUpdateControllerStatus : public FMsgUpdate
{
public:
    static constexpr unsigned int UPDATE_ID = FMessageId::UPDATE_CONTROLLER_STATUS;

    // Takes ownership of `currentCommand`, which may be null.
    explicit FMsgUpdateControllerStatus(const FPosition& currentPosition = FPosition(),
                                        FCommand* currentCommand = nullptr);
    FMsgUpdateControllerStatus(const FMsgUpdateControllerStatus& other);
    FMsgUpdateControllerStatus& operator=(const FMsgUpdateControllerStatus& other);
    ~FMsgUpdateControllerStatus() override;

    FMsgUpdateControllerStatus* Clone() const override { return new FMsgUpdateControllerStatus(*this); }

    const FPosition& GetCurrentPosition() const { return m_posCurrent; }
    void SetCurrentPosition(const FPosition& position) { m_posCurrent = position; }

    // Null when no command is being processed.
    const FCommand* GetCurrentCommand() const { return m_pCurrentCommand.get(); }
    // Takes ownership of `command` (null for none) and deletes the command
    // held before.
    void SetCurrentComand(FCommand* command);

    // The processed commands, oldest first; the message owns them.
    const std::list<FCommand*>& GetHistory() const { return m_lstHistory; }
    // Takes ownership of `command` and appends it to the history; null is
    // ignored.
    void AppendCommand(FCommand* command);

    // Deletes the current command and every command of the history.
    void Clear();

private:
    void DeleteHistory();

    FPosition m_posCurrent;
    std::unique_ptr<FCommand> m_pCurrentCommand;
    // Owned.
    std::list<FCommand*> m_lstHistory;
};
