/*
 * Reports positions, the command being started and the controller's status, together with the
 * commands they refer to. Commands are polymorphic and owned by the message that holds them, so
 * copying a message clones them through Clone. Constructors taking a const command clone it, while
 * the status message takes over the raw pointers it is given. Machine positions can be converted
 * to program and relative ones through the FMachine singleton.
 */
#include "tarvex/messages/MsgUpdatesCommand.h"

#include "tarvex/machine/Machine.h"

namespace
{

// Lets a message without a command be built and copied the same way as one with a command. The
// caller owns the result.
FCommand* CloneOrNull(const FCommand* command)
{
    return command ? command->Clone() : nullptr;
}

} // namespace

// The command may be null. It is cloned, so the caller keeps its own object.
FMsgUpdatePosition::FMsgUpdatePosition(const FPosition& machinePosition, const FPosition& programPosition,
                                       const FPosition& relativePosition, const FCommand* command,
                                       bool endOfMove, bool rapid, Trigger trigger,
                                       const FOffset& distanceToGo)
    : FMsgUpdate(UPDATE_ID), m_posMachine(machinePosition), m_posProgram(programPosition),
      m_posRelative(relativePosition), m_offDistanceToGo(distanceToGo), m_pCommand(CloneOrNull(command)),
      m_bEndOfMove(endOfMove), m_bRapid(rapid), m_iTrigger(trigger)
{
}

// The conversion happens once, at construction, with the state the machine has then. A later
// change of its offsets does not alter the stored program and relative positions.
FMsgUpdatePosition::FMsgUpdatePosition(const FPosition& machinePosition, const FCommand* command,
                                       bool endOfMove, bool rapid, Trigger trigger,
                                       const FOffset& distanceToGo)
    : FMsgUpdatePosition(machinePosition, FMachine::Instance().MachineToProgram(machinePosition),
                         FMachine::Instance().MachineToRelative(machinePosition), command, endOfMove, rapid,
                         trigger, distanceToGo)
{
}

FMsgUpdatePosition::FMsgUpdatePosition(const FMsgUpdatePosition& other)
    : FMsgUpdate(other), m_posMachine(other.m_posMachine), m_posProgram(other.m_posProgram),
      m_posRelative(other.m_posRelative), m_offDistanceToGo(other.m_offDistanceToGo),
      m_pCommand(CloneOrNull(other.m_pCommand.get())), m_bEndOfMove(other.m_bEndOfMove),
      m_bRapid(other.m_bRapid), m_iTrigger(other.m_iTrigger)
{
}

FMsgUpdatePosition& FMsgUpdatePosition::operator=(const FMsgUpdatePosition& other)
{
    // Needed because the steps below replace members one by one while still reading from other.
    if (this == &other)
        return *this;
    FMsgUpdate::operator=(other);
    SetPositions(other.m_posMachine, other.m_posProgram, other.m_posRelative, other.m_offDistanceToGo);
    // The clone is made before reset deletes the old command.
    m_pCommand.reset(CloneOrNull(other.m_pCommand.get()));
    m_bEndOfMove = other.m_bEndOfMove;
    m_bRapid = other.m_bRapid;
    m_iTrigger = other.m_iTrigger;
    return *this;
}

void FMsgUpdatePosition::SetPositions(const FPosition& machinePosition, const FPosition& programPosition,
                                      const FPosition& relativePosition, const FOffset& distanceToGo)
{
    m_posMachine = machinePosition;
    m_posProgram = programPosition;
    m_posRelative = relativePosition;
    m_offDistanceToGo = distanceToGo;
}

// Replaces all three positions together, deriving two from the first, so they cannot describe
// different points. The command, flags and trigger stay as they were.
void FMsgUpdatePosition::SetMachinePosition(const FPosition& machinePosition, const FOffset& distanceToGo)
{
    const FMachine& machine = FMachine::Instance();
    SetPositions(machinePosition, machine.MachineToProgram(machinePosition),
                 machine.MachineToRelative(machinePosition), distanceToGo);
}

// Taking a reference means there is a command to clone, which is why the copy operations below
// clone without a null check.
FMsgUpdateBeginCommand::FMsgUpdateBeginCommand(const FCommand& command)
    : FMsgUpdate(UPDATE_ID), m_pCommand(command.Clone())
{
}

FMsgUpdateBeginCommand::FMsgUpdateBeginCommand(const FMsgUpdateBeginCommand& other)
    : FMsgUpdate(other), m_pCommand(other.m_pCommand->Clone())
{
}

FMsgUpdateBeginCommand& FMsgUpdateBeginCommand::operator=(const FMsgUpdateBeginCommand& other)
{
    if (this == &other)
        return *this;
    FMsgUpdate::operator=(other);
    m_pCommand.reset(other.m_pCommand->Clone());
    return *this;
}

// Takes ownership of currentCommand, unlike the const pointer of the position message; the caller
// must not delete it. The history starts empty and is filled through AppendCommand.
FMsgUpdateControllerStatus::FMsgUpdateControllerStatus(const FPosition& currentPosition,
                                                       FCommand* currentCommand)
    : FMsgUpdate(UPDATE_ID), m_posCurrent(currentPosition), m_pCurrentCommand(currentCommand)
{
}

FMsgUpdateControllerStatus::FMsgUpdateControllerStatus(const FMsgUpdateControllerStatus& other)
    : FMsgUpdate(other), m_posCurrent(other.m_posCurrent),
      m_pCurrentCommand(CloneOrNull(other.m_pCurrentCommand.get()))
{
    // No null check is needed, since AppendCommand keeps nulls out of the list.
    for (const FCommand* command : other.m_lstHistory)
        m_lstHistory.push_back(command->Clone());
}

FMsgUpdateControllerStatus& FMsgUpdateControllerStatus::operator=(const FMsgUpdateControllerStatus& other)
{
    if (this == &other)
        return *this;
    // All cloning is done in this local copy, so a clone that throws leaves the current command
    // and history untouched.
    FMsgUpdateControllerStatus copy(other);
    FMsgUpdate::operator=(other);
    m_posCurrent = copy.m_posCurrent;
    m_pCurrentCommand = std::move(copy.m_pCurrentCommand);
    // The old commands go first; the swap then leaves an empty list in the local copy, whose
    // destructor deletes nothing.
    DeleteHistory();
    m_lstHistory.swap(copy.m_lstHistory);
    return *this;
}

FMsgUpdateControllerStatus::~FMsgUpdateControllerStatus()
{
    DeleteHistory();
}

// Takes ownership of the command and deletes the one held before. Null leaves the message without
// a current command.
void FMsgUpdateControllerStatus::SetCurrentComand(FCommand* command)
{
    // Handing back the command already held must not delete it.
    if (command != m_pCurrentCommand.get())
        m_pCurrentCommand.reset(command);
}

// Takes ownership, and ignores null. Do not append a command that is already in the list or is the
// current one: it would be deleted twice.
void FMsgUpdateControllerStatus::AppendCommand(FCommand* command)
{
    if (command)
        m_lstHistory.push_back(command);
}

void FMsgUpdateControllerStatus::Clear()
{
    m_pCurrentCommand.reset();
    DeleteHistory();
}

// Clearing the list after the deletes matters, because the object may live on and be filled again
// after Clear.
void FMsgUpdateControllerStatus::DeleteHistory()
{
    for (FCommand* command : m_lstHistory)
        delete command;
    m_lstHistory.clear();
}

// Out of line, so that the type information lives in the engine library alone
// and a message made in a plug-in or a host is caught and cast as the same type.
FMsgUpdatePosition::~FMsgUpdatePosition() = default;
FMsgUpdateBeginCommand::~FMsgUpdateBeginCommand() = default;
