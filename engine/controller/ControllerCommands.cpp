#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/commands/CmdSense.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/Command.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/messages/MsgUpdatesCommand.h"
#include "tarvex/messages/MsgUpdatesMachine.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STracker.h"

#include <chrono>
#include <thread>

namespace
{
constexpr int STALL_WAIT_STEP_MS = 10;

// An error of the interpreter, located at the command that caused it.
FMsgErrorProgram ProgramErrorAt(const FMessage& error, const FCommand& command)
{
    const auto* program = dynamic_cast<const FMsgErrorProgram*>(&error);
    FMsgErrorProgram located = program ? *program
                                       : FMsgErrorProgram(error.GetID(), FMsgErrorProgram::Error,
                                                          static_cast<unsigned int>(command.GetLineNumber()),
                                                          command.GetMacroLineNumber());
    located.SetLineNumber(static_cast<unsigned int>(command.GetLineNumber()));
    const FCommandSet* set = command.GetCommandSet();
    if (set && set->GetProgramFile())
        located.SetFileName(set->GetProgramFile()->GetFileName());
    return located;
}
} // namespace

void FController::FState::NotifyWithStall(const SMessage& message)
{
    const bool stall = m_bImplementStall;
    if (stall)
        m_bContinueFromStall = false;
    const unsigned int unloads = m_uUnloads;
    m_self.Notify(message);
    if (!stall)
        return;
    while (!m_bContinueFromStall && !WaitInterrupted(unloads))
        std::this_thread::sleep_for(std::chrono::milliseconds(STALL_WAIT_STEP_MS));
}

// A wait that only the host could end would otherwise hold a stop (and the
// command-handling lock an unload needs) for good.
bool FController::FState::WaitInterrupted(unsigned int unloads) const
{
    return m_iMode == Stopping || m_uUnloads != unloads;
}

void FController::FState::PauseForStateChange(bool skip)
{
    if (m_iMode == ExecutingNow || skip)
        return;
    m_self.Pause(FMsgPause::InitiatedByStateChange, std::string(), FCmdPause::DisplayHintDefault);
    m_bRestart = false;
}

void FController::SetInterpreter(FInterpreter* interpreter)
{
    m_pState->m_pInterpreter = interpreter;
}

FInterpreter& FController::FState::Interpreter() const
{
    FInterpreter* interpreter = m_pInterpreter;
    if (!interpreter)
        FailInternalCheck();
    return *interpreter;
}

// The rows that change the machine's state and report it: feedrate, fixture
// offset, local coordinates, set zero, tool change, tool offset. False for any
// other command.
bool FController::FState::ProcessStateCommand(const FCommand& command)
{
    FMachine& machine = FMachine::Instance();
    auto stall = [&](const SMessage& message) { NotifyWithStall(message); };
    switch (command.GetID())
    {
    case FCommand::ID_FEEDRATE:
    {
        const double feedrate = CommandAs<FCmdFeedrate>(command).GetFeedrate();
        machine.SetCurrentFeedrate(feedrate);
        m_self.Notify(FMsgUpdateFeedrate(feedrate));
        return true;
    }
    case FCommand::ID_FIXTURE_OFFSET:
    {
        const int fixture = CommandAs<FCmdFixtureOffset>(command).Select();
        const FOffset offset = FSys::CfgFixture(fixture).GetOffsetNode();
        machine.SetOffsetMachToProgAndFixtureOffset(offset, fixture);
        stall(FMsgUpdateProgramZero(offset, fixture));
        return true;
    }
    case FCommand::ID_LOCAL_COORD:
        m_self.Notify(FMsgUpdateLocalZero(CommandAs<FCmdLocalCoord>(command).GetOffset()));
        return true;
    case FCommand::ID_SET_ZERO:
        ProcessSetZero(CommandAs<FCmdSetZero>(command));
        return true;
    case FCommand::ID_TOOL_CHANGE:
    {
        const int tool = CommandAs<FCmdToolChange>(command).GetTool();
        machine.SetCurrentTool(tool);
        m_self.Notify(FMsgUpdateTool(tool));
        return true;
    }
    case FCommand::ID_TOOL_OFFSET:
    {
        const auto& offset = CommandAs<FCmdToolOffset>(command);
        machine.SetToolOffset(offset.GetToolOffsetSelection(), offset.GetOffsetMode());
        stall(FMsgUpdateToolOffset(offset.GetToolOffsetSelection(), offset.GetOffsetMode(),
                                   machine.GetEffectiveToolOffset()));
        return true;
    }
    default:
        return false;
    }
}

// The program zero that makes the current program position read as the
// command's coordinates on the axes it names; the lookahead is dropped by a
// pause that continues at once.
void FController::FState::ProcessSetZero(const FCmdSetZero& command)
{
    FMachine& machine = FMachine::Instance();
    const FPosSparse& zero = command.GetZero();
    FPosition program = machine.GetCurrProg();
    for (int axis = 0; axis < 4; ++axis)
        if (zero.IsSpecified(axis))
            program.SetValue(axis, zero.GetValue(axis));
    machine.SetProgramCoordinates(program);
    NotifyWithStall(FMsgUpdateProgramZero(machine.GetOffsetMachToProg(), FSys::INT_NO_FIXTURE_OFFSET));
    bool budgetTaken;
    {
        Guard queue(m_mtxQueue);
        budgetTaken = m_ctxMain.m_iLinesTaken > 0;
    }
    PauseForStateChange(budgetTaken);
}

// Homing from the program needs a machine zero to come back to. With the
// homing dialog (or homing out of tolerance) the run pauses for the host.
void FController::FState::ProcessSeekHome(const FCmdSeekHome& command)
{
    FMachine& machine = FMachine::Instance();
    if (!machine.MachineZeroSet())
        FailInternalCheck();
    m_self.UpdatePosition(machine.GetCurrMach(), &command, true, false,
                          FMsgUpdatePosition::TriggerPositionSet);
    if (m_iState != Online)
        return;
    std::vector<bool> homed(FEnum::AXIS_COUNT);
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        homed[axis] = FSys::CfgAxis(axis).AxisGetsHomed();
    bool announce = false;
    const bool inTolerance = m_self.DoHome(true, FMsgHome(homed, false), announce);
    if (announce && (FSys::CfgMain().m_bHomeDialogG27 || !inTolerance))
    {
        m_self.Pause(FMsgPause::InitiatedByEngine, std::string(), FCmdPause::DisplayHintDefault);
        m_self.Notify(FMsgUpdateHomingComplete(true, inTolerance, false));
        return;
    }
    FPosition position = machine.GetCurrMach();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (homed[axis])
            position.SetValue(axis, 0.0);
    m_self.SetMachineCoordinates(position);
    machine.SetMachineZeroSet(true);
    m_self.UpdatePositionUi(machine.GetCurrMach(), true, false, FMsgUpdatePosition::TriggerPositionSet);
}

// A failing change is a program error at the command's line; the run does
// not go on past it.
bool FController::FState::ProcessChangeConfig(const FCmdChangeConfig& command)
{
    if (void* formula = command.GetFormula())
    {
        FInterpreter& interpreter = Interpreter();
        try
        {
            interpreter.ApplyConfigChange(formula);
        }
        catch (const FMessage& error)
        {
            m_self.Notify(ProgramErrorAt(error, command));
            if (m_iMode == ExecutingNow)
                m_self.Stop(FMsgPause::InitiatedByEngine, std::string());
            else
                m_self.Pause(FMsgPause::InitiatedByEngine, std::string(), FCmdPause::DisplayHintDefault);
            m_bPauseFromCommand = true;
            return false;
        }
    }
    PauseForStateChange(LineBudgetSet());
    FMachine& machine = FMachine::Instance();
    m_self.UpdatePositionUi(machine.GetCurrMach(), true, false, FMsgUpdatePosition::TriggerPositionSet);
    NotifyToolOffset();
    return true;
}

void FController::FState::NotifyToolOffset()
{
    FMachine& machine = FMachine::Instance();
    FSysEnum::OffsetMode mode;
    const int tool = machine.GetToolOffset(mode);
    m_self.Notify(FMsgUpdateToolOffset(tool, mode, machine.GetEffectiveToolOffset()));
}

bool FController::ProcessCommand(const FCommand* command)
{
    FState& state = *m_pState;
    if (state.ProcessStateCommand(*command))
        return true;
    switch (command->GetID())
    {
    case FCommand::ID_PAUSE:
    {
        const auto& pause = CommandAs<FCmdPause>(*command);
        if (!pause.IsConditional() || FSys::CfgInterpreter().m_bExecuteM01)
        {
            Pause(FMsgPause::InitiatedByProgram, pause.GetUserMessage(), pause.GetDisplayHint());
            state.m_bPauseFromCommand = true;
            state.m_bRestart = false;
        }
        break;
    }
    case FCommand::ID_MOVE_MODE:
    {
        const auto& moveMode = CommandAs<FCmdMoveMode>(*command);
        Notify(FMsgUpdateMotionMode(moveMode.GetMotionMode()));
        UpdateMotionMode(moveMode);
        break;
    }
    case FCommand::ID_THREAD_INITIATE:
    {
        const auto& initiate = CommandAs<FCmdThreadInitiate>(*command);
        DoThreadInitiate(initiate.GetThreadPitch(), initiate.GetEndProgramZ());
        break;
    }
    case FCommand::ID_THREAD_TERMINATE:
        DoThreadTerminate();
        break;
    case FCommand::ID_SPINDLE_SPEED:
        DoSetSpindleSpeed(CommandAs<FCmdSpindleSpeed>(*command).GetSpeed(), true);
        break;
    case FCommand::ID_ENABLE_FEEDRATE_OVERRIDE:
    {
        const bool enabled = CommandAs<FCmdEnableFeedrateOverride>(*command).IsEnabled();
        FState::Guard queue(state.m_mtxQueue);
        state.m_ctxMain.m_bFeedrateOverrideEnabled = enabled;
        break;
    }
    case FCommand::ID_START_OF_SEQUENCE:
        Notify(CommandAs<FCmdStartOfSequence>(*command).GetMessage());
        break;
    case FCommand::ID_SLEEP:
    {
        const int milliseconds = CommandAs<FCmdSleep>(*command).GetSleepMsec();
        if (milliseconds >= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        break;
    }
    case FCommand::ID_SEEK_HOME:
        state.ProcessSeekHome(CommandAs<FCmdSeekHome>(*command));
        break;
    case FCommand::ID_INPUT_WAIT:
        return state.ProcessInputWait(CommandAs<FCmdInputWait>(*command));
    case FCommand::ID_CHANGE_CONFIG:
        return state.ProcessChangeConfig(CommandAs<FCmdChangeConfig>(*command));
    case FCommand::ID_SENSE:
        return state.ProcessSense(CommandAs<FCmdSense>(*command));
    case FCommand::ID_INPUT_SEEK:
        return state.ProcessInputSeek(CommandAs<FCmdInputSeek>(*command));
    default:
        // Lines, arcs, output lines and the rest: the subclass executes them.
        break;
    }
    return true;
}
