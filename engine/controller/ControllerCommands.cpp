/*
 * Executes a single program command for the controller. ProcessCommand first offers it to
 * ProcessStateCommand, which handles the commands that report machine state; what that declines
 * goes through a second switch for pauses, motion mode, threading, spindle speed and sleeping.
 * Identifiers known to neither switch fall through untouched and still return true, while a
 * failure leaves as a thrown FMessage. Fixture offset, set zero and tool offset reports can hold
 * the calling thread until the host releases it through the shared m_bContinueFromStall flag.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/commands/Command.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgInterpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/messages/MsgUpdatesMachine.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STracker.h"

#include <chrono>
#include <thread>

namespace
{
// Polling step of the stall wait: a release by the host is noticed at most about this much later,
// plus scheduling delay.
constexpr int STALL_WAIT_STEP_MS = 10;
constexpr int NOT_BUILT_TRACE_CHANNEL = 10;

// Checks that the object really has the type its identifier promises. A mismatch throws
// UNKNOWN_ERROR before anything is read from the command, so the switch cases can use the result
// without a test of their own.
template <class T> const T& CommandAs(const FCommand& command)
{
    const auto* typed = dynamic_cast<const T*>(&command);
    if (!typed)
        throw FMessage(FMessageId::UNKNOWN_ERROR);
    return *typed;
}
} // namespace

namespace
{
// A report the host may hold the run on: with stall handling on, the run waits
// until the host lets it go on.
void NotifyWithStall(FController& controller, const SMessage& message, std::atomic<bool>& continueFromStall,
                     bool implementStall)
{
    // Cleared before the report goes out, not after: a host that answers from inside Notify sets
    // the flag to true, and clearing it later would wipe that answer and leave the loop below
    // waiting.
    if (implementStall)
        continueFromStall = false;
    controller.Notify(message);
    if (!implementStall)
        return;
    // There is no timeout; only the flag turning true ends the wait. Whatever code sets it must
    // run on another thread or inside the Notify above, since this thread does nothing else
    // meanwhile.
    while (!continueFromStall)
        std::this_thread::sleep_for(std::chrono::milliseconds(STALL_WAIT_STEP_MS));
}
} // namespace

// The rows that change the machine's state and report it: feedrate, fixture
// offset, local coordinates, set zero, tool change, tool offset. False for any
// other command.
bool FController::FState::ProcessStateCommand(const FCommand& command)
{
    FMachine& machine = FMachine::Instance();
    auto stall = [&](const SMessage& message)
    { NotifyWithStall(m_self, message, m_bContinueFromStall, m_bImplementStall); };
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
        // The machine takes the new offset before the report, so an observer that queries the
        // machine while handling the message already sees the values the message carries.
        machine.SetOffsetMachToProgAndFixtureOffset(offset, fixture);
        stall(FMsgUpdateProgramZero(offset, fixture));
        return true;
    }
    // Only reported: unlike the neighbouring cases, nothing is written to the machine here.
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
        // The effective offset is read back after SetToolOffset, so the message carries the result
        // of this command and not the previous offset.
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
    // Axes the command leaves out keep their current program value. With the position at (5, 2, 1,
    // 0) and a command naming only axis 0 as 0, the target becomes (0, 2, 1, 0), and the machine
    // is then told that its present place has those coordinates.
    for (int axis = 0; axis < 4; ++axis)
        if (zero.IsSpecified(axis))
            program.SetValue(axis, zero.GetValue(axis));
    machine.SetProgramCoordinates(program);
    // This zero comes from the command and from no fixture, hence the special fixture number in
    // place of an index.
    NotifyWithStall(m_self, FMsgUpdateProgramZero(machine.GetOffsetMachToProg(), FSys::INT_NO_FIXTURE_OFFSET),
                    m_bContinueFromStall, m_bImplementStall);
    // Copied out under the queue lock so that the lock is already released when Pause is called
    // below.
    bool budgetTaken;
    {
        Guard queue(m_mtxQueue);
        budgetTaken = m_ctxMain.m_iLinesTaken > 0;
    }
    // The pause is left out in ExecutingNow mode, and also once lines have been taken against a
    // budget. With m_iLinesTaken at 0 in another mode it is made; at 1 it is not.
    if (m_iMode != ExecutingNow && !budgetTaken)
    {
        m_self.Pause(FMsgPause::InitiatedByStateChange, std::string(), FCmdPause::DisplayHintDefault);
        m_bRestart = false;
    }
}

// The pointer must not be null, as it is dereferenced at once. Every path that does not throw
// returns true, so the result does not tell a caller whether the command was handled here or left
// to the subclass.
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
        // An unconditional pause is always taken; a conditional one only while the interpreter
        // configuration has m_bExecuteM01 on. Otherwise the command passes without effect.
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
        // The second argument is true for a speed set by the program; the host's own request in
        // Dispatch passes false.
        DoSetSpindleSpeed(CommandAs<FCmdSpindleSpeed>(*command).GetSpeed(), true);
        break;
    case FCommand::ID_ENABLE_FEEDRATE_OVERRIDE:
    {
        const bool enabled = CommandAs<FCmdEnableFeedrateOverride>(*command).IsEnabled();
        // m_ctxMain is shared with the code that hands out commands, so its fields are touched
        // only under the queue lock.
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
        // A negative time is skipped rather than passed on. The sleep blocks the calling thread
        // for its full length and does not look at pause or stop requests.
        if (milliseconds >= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        break;
    }
    case FCommand::ID_SEEK_HOME:
    case FCommand::ID_INPUT_WAIT:
    case FCommand::ID_CHANGE_CONFIG:
    case FCommand::ID_SENSE:
    case FCommand::ID_INPUT_SEEK:
        // Built with the input-wait issue; until then such a command fails
        // loudly rather than doing nothing.
        STracker::Track("*** Command %d is not executed by this controller yet",
                        static_cast<long>(command->GetID()), true, NOT_BUILT_TRACE_CHANNEL);
        throw FMessage(FMessageId::UNKNOWN_ERROR);
    default:
        // Lines, arcs, output lines and the rest: the subclass executes them.
        break;
    }
    return true;
}
