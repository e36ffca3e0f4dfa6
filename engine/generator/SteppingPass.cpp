// The stepping loop and the commands that change modal state.
#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdChangeConfig.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdPlaceHolder.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/commands/CmdThread.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/geometry/GeometryThread.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"

#include <thread>

// Takes command sets from the interpreter one at a time, steps their commands against the modal
// settings and the run state of the cycle, and sends the finished sets to the geometry thread.
// Commands are converted to setup units before they are dispatched, so the handlers work in one
// system of units. Lines and arcs may be held back in a pending set, which has to be handed over
// before later sets are sent, or the program's order would change. A handled error ends the pass,
// and so does a full queue.
void FCommandGenerator::Continue()
{
    std::lock_guard lock(m_mtxContinue);
    ContinueLocked();
}

// The caller must hold m_mtxContinue. A pass runs until stepping or an error ends it, a stop is
// requested or the queue refuses a set; without a cycle it does nothing.
void FCommandGenerator::ContinueLocked()
{
    if (!m_pCycle)
        return;
    // An error reported earlier cancels the load before more is stepped, except in a preview.
    // After a fatal error the loaded notice is left out.
    if ((m_bErrorReported || m_bFatalErrorReported) && m_pCycle->m_iRunMode != FCycle::RunPreview)
    {
        CancelLoad();
        if (!m_bFatalErrorReported)
            Notify(FMsgUpdateProgramLoaded(true));
    }
    SetThreadPriority(!FSys::CfgMain().m_bPreprocess && m_pCycle->m_iRunMode != FCycle::RunExecuteNow ? -1
                                                                                                      : 0);
    // Cleared at the start of a pass and not by Send, so a refusal met during the pass, also one
    // from HandOverPending, is still seen at the next turn of the loop.
    m_bRefused = false;
    FInterpreter& interpreter = GetInterpreter();
    bool done = false;
    while (!done && m_pCycle->m_iRunMode != FCycle::RunStopped)
    {
        // A refused send queued its set: the pass ends with nothing in hand
        // and goes on when the queue has drained (202). A generator being
        // destroyed ends it too: a load that began after the destructor asked
        // for a stop has cleared that request.
        if (m_bStopRequested || m_bRefused || m_bClosing)
            break;
        try
        {
            std::unique_ptr<FCommandSet> set(interpreter.GetNextCommandSet());
            if (!set)
            {
                // The interpreter is still reading; give it the processor.
                std::this_thread::yield();
                continue;
            }
            MarkSet(*set);
            if (set->IsEmpty())
            {
                HandOverPending();
                m_bSetsSent = true;
                Send(std::move(set));
            }
            else
                done = !StepSet(std::move(set));
        }
        catch (const FMessage& message)
        {
            // Errors raised while stepping are caught in StepSet. Here no set is at hand to supply
            // a line or a file name, hence the null.
            HandleThrown(message, nullptr);
            done = true;
        }
        catch (const FMsgErrorProgramList& list)
        {
            HandleErrorList(list);
            done = true;
        }
    }
}

void FCommandGenerator::MarkSet(FCommandSet& set) const
{
    set.SetPreview(m_pCycle->m_iRunMode == FCycle::RunPreview);
    set.ExecuteNow(m_pCycle->m_iRunMode == FCycle::RunExecuteNow);
}

// Steps the commands of one set and sends it. Returns true when the pass may take another set and
// false when it has to end. The set may no longer be owned here afterwards, because ganging or the
// end of the program can take it.
bool FCommandGenerator::StepSet(std::unique_ptr<FCommandSet> set)
{
    bool taken = false;
    Step step = Step::Next;
    try
    {
        auto position = set->GetHeadPosition();
        while (step == Step::Next && position != set->EndPosition())
        {
            // GetNext moves position on before the command is stepped, so at keeps the command's
            // own place. A handler can then remove the command, or set position to commands it has
            // inserted.
            auto at = position;
            FCommand* command = set->GetNext(position);
            step = StepCommand(set, at, position, command, taken);
            if (taken)
                return true;
        }
    }
    catch (const FMessage& message)
    {
        // The end of the program may already have taken the set, so this pointer can be null,
        // which HandleThrown accepts.
        HandleThrown(message, set.get());
        return false;
    }
    catch (const FMsgErrorProgramList& list)
    {
        HandleErrorList(list);
        return false;
    }
    if (step == Step::EndPass || !set)
    {
        // The ganged lines before the faulty one are sound and go on.
        HandOverPending();
        return false;
    }
    if (step == Step::Finished)
        return false;
    // The pending lines come from earlier sets and must reach the queue first.
    HandOverPending();
    m_bSetsSent = true;
    Send(std::move(set));
    return true;
}

void FCommandGenerator::ThrowError(unsigned int id, FMsgErrorProgram::Severity severity,
                                   const FCommandSet& set, const FCommand* command)
{
    throw MakeError(id, severity, set, command);
}

FMsgErrorProgram FCommandGenerator::MakeError(unsigned int id, FMsgErrorProgram::Severity severity,
                                              const FCommandSet& set, const FCommand* command) const
{
    FMsgErrorProgram error(id, severity, command ? command->GetLineNumber() : set.GetBeginLineNumber(),
                           command ? command->GetMacroLineNumber() : -1);
    if (const FProgramFile* file = set.GetProgramFile())
        error.SetFileName(file->GetFileName());
    return error;
}

// Reports without unwinding. The caller decides whether stepping goes on, as after a warning, or
// stops with Step::EndPass.
void FCommandGenerator::ReportThroughUpdate(unsigned int id, FMsgErrorProgram::Severity severity,
                                            const FCommandSet& set, const FCommand* command)
{
    Update(*this, MakeError(id, severity, set, command));
}

// Sorts a caught message by its consequence. A missing feedrate or machine zero is reported and
// the load goes on through a posted CONTINUE, PROGRAM_DONE completes the program, and a program
// error hands over the pending lines and cancels the load. It reads m_pCycle, so a cycle must
// exist.
void FCommandGenerator::HandleThrown(const FMessage& message, const FCommandSet* set)
{
    const FCommandSet empty;
    const FCommandSet& where = set ? *set : empty;
    switch (message.GetID())
    {
    case FMessageId::ERR_NO_FEEDRATE:
        // The flag lives in the cycle, so later sets that lack a feedrate post CONTINUE without
        // repeating the report.
        if (!m_pCycle->m_bNoFeedrateWarningGiven)
        {
            FMsgErrorProgram error =
                MakeError(FMessageId::ERR_NO_FEEDRATE, FMsgErrorProgram::Error, where, nullptr);
            error.SetLineNumberMacro(-1);
            Update(*this, error);
            m_pCycle->m_bNoFeedrateWarningGiven = true;
        }
        // Posted rather than called, because Continue takes the lock that the running pass still
        // holds.
        PostToSelf(FMessage(FMessageId::CONTINUE));
        return;
    case FMessageId::ERR_NO_MACHINE_ZERO:
        ReportThroughUpdate(FMessageId::ERR_NO_MACHINE_ZERO, FMsgErrorProgram::Error, where, nullptr);
        PostToSelf(FMessage(FMessageId::CONTINUE));
        return;
    case FMessageId::PROGRAM_DONE:
        ProgramComplete(nullptr);
        return;
    default:
        break;
    }
    const auto* error = dynamic_cast<const FMsgErrorProgram*>(&message);
    if (!error)
        throw message;
    // The lines ganged before the faulty one are sound: they reach the
    // geometry thread before the load ends.
    HandOverPending();
    // An error thrown from deep in an expansion knows its line, not its file.
    FMsgErrorProgram located(*error);
    if (located.GetFileName().empty() && where.GetProgramFile())
        located.SetFileName(where.GetProgramFile()->GetFileName());
    Update(*this, located);
    AfterProgramError();
}

// Cancels the load and, outside a preview, announces it only if no set was sent and no fatal error
// was reported. The callers hand over the pending set first, which raises m_bSetsSent, so ganged
// lines that went out suppress the notice.
void FCommandGenerator::AfterProgramError()
{
    CancelLoad();
    if (m_pCycle->m_iRunMode != FCycle::RunPreview && !m_bSetsSent && !m_bFatalErrorReported)
        Notify(FMsgUpdateProgramLoaded(true));
}

void FCommandGenerator::HandleErrorList(const FMsgErrorProgramList& list)
{
    HandOverPending();
    for (const auto& error : list.GetErrors())
    {
        if (m_bFatalErrorReported)
            break;
        Update(*this, *error);
    }
    AfterProgramError();
}

// A refusal is only recorded. ContinueLocked looks at it at the top of its loop, so a set already
// in hand is still sent behind the refused one.
void FCommandGenerator::Send(std::unique_ptr<FCommandSet> set)
{
    if (!QueueDownstream(std::move(set)))
        m_bRefused = true;
}

// Turns the QUEUE_FULL exception into a false return; other messages pass through to the caller.
// Ownership is given up either way, so a caller must not try to send the set again.
bool FCommandGenerator::QueueDownstream(std::unique_ptr<FCommandSet> set)
{
    try
    {
        m_geometry.AddCommandSet(std::move(set));
    }
    catch (const FMessage& refusal)
    {
        if (refusal.GetID() != FMessageId::QUEUE_FULL)
            throw;
        return false;
    }
    return true;
}

// Sends the pending set, if there is one. The move empties m_pPendingSet, so a second call does
// nothing.
void FCommandGenerator::HandOverPending()
{
    if (!m_pPendingSet)
        return;
    m_bSetsSent = true;
    Send(std::move(m_pPendingSet));
}

// The flag for the cancellation outlives this call until StepLine clears it; StepArc refuses an
// arc while it is set.
void FCommandGenerator::CancelCutterComp()
{
    FModeSettings& modal = Modal();
    modal.m_bCompJustInitiated = false;
    modal.m_iCompType = FSysEnum::CompensationOff;
    modal.m_iCompTool = -1;
    modal.m_bCompBeingCancelled = true;
}

// The command that switches compensation off goes to the head of the set, ahead of the command
// that changes the zero. The loop is already past the head and will not step it, so the modal
// state is changed directly.
void FCommandGenerator::CancelCutterCompForNewZero(FCommandSet& set)
{
    if (!CompensationActive())
        return;
    CancelCutterComp();
    set.AddHead(new FCmdToolRadiusOffset(FSysEnum::CompensationOff, -1));
}

bool FCommandGenerator::CompensationActive()
{
    return Modal().m_iCompType != FSysEnum::CompensationOff;
}

// Brings a command to setup units, stamps it with the set's first line number and dispatches it by
// its id. The position at is the command's own; next is the one stepped afterwards, and handlers
// move it to have inserted commands stepped too.
FCommandGenerator::Step FCommandGenerator::StepCommand(std::unique_ptr<FCommandSet>& set,
                                                       FCommandSet::Position at, FCommandSet::Position& next,
                                                       FCommand* command, bool& taken)
{
    // A command without units is read in the modal ones. Commands inserted for stepping must
    // therefore carry their units if they are already in the setup's, or they would be converted
    // again.
    if (command->GetUnits() == FCommand::UnitsNotSet)
        command->SetUnits(Modal().m_iUnits);
    auto setup = FSys::CfgMain().GetUnitsSetup();
    command->ConvertToUnits(setup);
    command->SetUnits(setup);
    command->SetLineNumber(set->GetBeginLineNumber());
    unsigned int id = command->GetID();
    // Anything but a line, an arc or a mode command ends the gang. Mode commands are left to
    // StepMoveMode, which hands over only when the mode really changes.
    if (id != FCommand::ID_ARC && id != FCommand::ID_LINE && id != FCommand::ID_MOVE_MODE)
        HandOverPending();
    command->SetMotionType(Modal().m_iMotionType);

    switch (id)
    {
    case FCommand::ID_LINE:
        return StepLine(set, at, static_cast<FCmdLine&>(*command), taken);
    case FCommand::ID_ARC:
        return StepArc(set, at, next, static_cast<FCmdArc&>(*command), taken);
    case FCommand::ID_INPUT_SEEK:
        return StepInputSeek(*set, *command);
    case FCommand::ID_PROGRAM_COMPLETE:
        EndOfProgram(std::move(set), at);
        return Step::Finished;
    case FCommand::ID_MODE_SETTINGS:
        if (static_cast<FCmdModeSettings*>(command)->PushSettings())
            m_pCycle->PushSettings();
        else
            PopSettings(*set, at, next);
        return Step::Next;
    case FCommand::ID_PLACE_HOLDER:
        return StepPlaceHolder(*set, at, next);
    case FCommand::ID_DRILL:
    case FCommand::ID_THREAD:
        return StepCannedCycle(*set, at, next, static_cast<FCmdCannedCycle&>(*command));
    case FCommand::ID_SAFE_MOVE:
        return StepSafeMove(*set, at, next, static_cast<FCmdSafeMove&>(*command));
    case FCommand::ID_TOOL_LENGTH_SENSING:
        return StepCompound(*set, *command);
    default:
        return StepModal(*set, at, next, command);
    }
}

// Throws for the commands it is given, except for tool sensing while m_iTool is not positive,
// which is passed over. Sensing that is not set up is refused before that test, whatever the tool.
FCommandGenerator::Step FCommandGenerator::StepCompound(FCommandSet& set, FCommand& command)
{
    if (command.GetID() == FCommand::ID_TOOL_LENGTH_SENSING)
    {
        if (auto* file = const_cast<FProgramFile*>(set.GetProgramFile()))
            file->SetSensesTools(true);
        if (!FSys::CfgSenseTool().m_bUse)
            ThrowError(FMessageId::ERR_SENSING_NOT_SET_UP, FMsgErrorProgram::Fatal, set, &command);
        if (m_pCycle->m_iTool <= 0)
            return Step::Next;
    }
    // Expanding these needs the cycle and sequence builders; a program that
    // uses one is refused rather than run without the motion it asked for.
    FMsgErrorProgram error = MakeError(FMessageId::ERR_PROGRAM, FMsgErrorProgram::Fatal, set, &command);
    error.SetCommandName(std::string("command ") + std::to_string(command.GetID()) +
                         " cannot be expanded by this engine yet");
    throw error;
}

// Replaces the place holder by a clone of the command it holds. The clone goes to the tail, so
// next needs setting only when it was already at the end; otherwise the loop reaches the clone by
// walking on.
FCommandGenerator::Step FCommandGenerator::StepPlaceHolder(FCommandSet& set, FCommandSet::Position at,
                                                           FCommandSet::Position& next)
{
    std::unique_ptr<FCommand> removed(set.RemoveAt(at));
    auto& holder = static_cast<FCmdPlaceHolder&>(*removed);
    if (const FCommand* held = holder.GetCommand())
    {
        auto position = set.AddTail(held->Clone());
        if (next == set.EndPosition())
            next = position;
        return Step::Next;
    }
    if (holder.GetCommandID() == FCommand::ID_TOOL_LENGTH_SENSING)
        return StepCompound(set, *removed);
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepModal(FCommandSet& set, FCommandSet::Position at,
                                                     FCommandSet::Position& next, FCommand* command)
{
    switch (command->GetID())
    {
    case FCommand::ID_DWELL:
        return StepDwell(set, static_cast<FCmdDwell&>(*command));
    case FCommand::ID_FEEDRATE:
        return StepFeedrate(static_cast<FCmdFeedrate&>(*command));
    case FCommand::ID_FIXTURE_OFFSET:
        return StepFixtureOffset(set, at, static_cast<FCmdFixtureOffset&>(*command));
    case FCommand::ID_CHANGE_CONFIG:
        return StepChangeConfig(static_cast<FCmdChangeConfig&>(*command));
    case FCommand::ID_SEEK_HOME:
        return StepSeekHome(set, *command);
    case FCommand::ID_INPUT_WAIT:
        CheckInputLine(set, *command, static_cast<FCmdInputWait*>(command)->GetInputLine());
        return Step::Next;
    case FCommand::ID_LOCAL_COORD:
        return StepLocalCoord(static_cast<FCmdLocalCoord&>(*command));
    case FCommand::ID_PLANE_SELECT:
        return StepPlaneSelect(set, static_cast<FCmdPlaneSelect&>(*command));
    case FCommand::ID_POSITION_MODE:
        return StepPositionMode(set, static_cast<FCmdPositionMode&>(*command));
    case FCommand::ID_RETURN_POSITION:
        return StepReturnPosition(*command);
    case FCommand::ID_SET_ZERO:
        return StepSetZero(set, static_cast<FCmdSetZero&>(*command));
    case FCommand::ID_TOOL_CHANGE:
        return StepToolChange(set, at, next, static_cast<FCmdToolChange&>(*command));
    case FCommand::ID_TOOL_OFFSET:
        return StepToolOffset(set, static_cast<FCmdToolOffset&>(*command));
    case FCommand::ID_UNITS:
        Modal().m_iUnits = static_cast<FCmdUnits*>(command)->GetSelectedUnits();
        return Step::Next;
    case FCommand::ID_MOVE_MODE:
        return StepMoveMode(static_cast<FCmdMoveMode&>(*command));
    case FCommand::ID_TOOL_RADIUS_OFFSET:
        return StepToolRadiusOffset(set, static_cast<FCmdToolRadiusOffset&>(*command));
    case FCommand::ID_THREAD_INITIATE:
        return StepThreadInitiate(set, *command);
    case FCommand::ID_SPINDLE_SPEED:
        Modal().m_dSpindleSpeed = static_cast<FCmdSpindleSpeed*>(command)->GetSpeed();
        return Step::Next;
    case FCommand::ID_ENABLE_FEEDRATE_OVERRIDE:
        return StepFeedrateOverride(set, at, static_cast<FCmdEnableFeedrateOverride&>(*command));
    case FCommand::ID_SCALE:
        return StepScale(set, static_cast<FCmdScale&>(*command));
    default:
        return Step::Next;
    }
}

FCommandGenerator::Step FCommandGenerator::StepDwell(const FCommandSet& set, FCmdDwell& dwell)
{
    if (dwell.GetDelay() <= FSys::DBL_MAX_ALLOWABLE_DWELL)
        return Step::Next;
    ReportThroughUpdate(FMessageId::ERR_DWELL_TOO_LONG, FMsgErrorProgram::Fatal, set, &dwell);
    return Step::EndPass;
}

// Keeps two values: the feedrate in setup units for linear motion, and the F word as written for
// rotary motion, which is fed in degrees and must not follow a conversion of length units.
FCommandGenerator::Step FCommandGenerator::StepFeedrate(const FCmdFeedrate& feedrate)
{
    Modal().m_dFeedrate = feedrate.GetFeedrate();
    Modal().m_dRotaryFeedrate = feedrate.GetSpecified();
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepFixtureOffset(FCommandSet& set, FCommandSet::Position at,
                                                             FCmdFixtureOffset& fixture)
{
    // The command can be deleted here because next already points past it.
    if (FSys::CfgInterpreter().m_bIgnoreG54)
    {
        delete set.RemoveAt(at);
        return Step::Next;
    }
    if (!FMachine::Instance().MachineZeroSet())
        throw FMessage(FMessageId::ERR_NO_MACHINE_ZERO);
    // The machine zero test has to come first, so that a fixture refused by it leaves compensation
    // as it was.
    CancelCutterCompForNewZero(set);
    Modal().m_offMachToProg = m_pCycle->m_loadOffsets.GetFixtureNode(fixture.Select());
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepChangeConfig(const FCmdChangeConfig& change)
{
    // The command goes on unchanged: the controller writes the setup when it
    // executes it. The lines stepped meanwhile need the new offsets now.
    if (change.GetFormula() != nullptr)
        GetInterpreter().ApplyConfigChangeToLoad(change.GetFormula(), *m_pCycle, m_pCycle->m_loadOffsets);
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepSeekHome(const FCommandSet& set, const FCommand& command)
{
    if (!FMachine::Instance().MachineZeroSet())
        throw FMessage(FMessageId::ERR_NO_MACHINE_ZERO);
    if (CompensationActive())
        ThrowError(FMessageId::ERR_NOT_WITH_COMP, FMsgErrorProgram::Fatal, set, &command);
    // Only axes marked as home axes arrive at machine zero; the others keep their position.
    for (int axis = 0; axis < FSys::GetAxisCount(); ++axis)
        if (FSys::CfgAxis(axis).m_bHomeAxis)
            m_pCycle->m_posMach.SetValue(axis, 0.0);
    return Step::Next;
}

// The modal settings keep the offset unscaled, because TransformEnd adds it to the end before
// scaling the sum. The command itself carries the scaled offset onward.
FCommandGenerator::Step FCommandGenerator::StepLocalCoord(FCmdLocalCoord& local)
{
    FModeSettings& modal = Modal();
    modal.m_offLocal = local.GetOffset();
    FOffset scaled;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        scaled.SetValue(axis, modal.Scale(axis, local.GetOffset().GetValue(axis)));
    local.SetOffset(scaled);
    return Step::Next;
}

// Compensation is accepted in the XY plane only. StepToolRadiusOffset makes the matching test, so
// the two cannot be combined in either order.
FCommandGenerator::Step FCommandGenerator::StepPlaneSelect(const FCommandSet& set,
                                                           const FCmdPlaneSelect& select)
{
    FEnum::Plane plane = select.GetPlane();
    if (CompensationActive() && plane != FEnum::PlaneXY)
        ThrowError(FMessageId::ERR_PLANE_WITH_COMP, FMsgErrorProgram::Fatal, set, &select);
    Modal().m_iPlane = plane;
    return Step::Next;
}

// Relative mode and scaling exclude each other, and StepScale makes the same test from the other
// side. TransformEnd relies on this, as it does not scale relative ends.
FCommandGenerator::Step FCommandGenerator::StepPositionMode(const FCommandSet& set,
                                                            const FCmdPositionMode& mode)
{
    bool absolute = mode.IsAbsolute();
    if (!absolute && !Modal().ScalingIsDefault())
        ThrowError(FMessageId::ERR_SCALE_AND_RELATIVE, FMsgErrorProgram::Fatal, set, &mode);
    Modal().m_bAbsolute = absolute;
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepReturnPosition(FCommand& command)
{
    // Two commands share the identifier: the canned-cycle return level and
    // the return position.
    if (auto* level = dynamic_cast<FCmdReturnLevel*>(&command))
        Modal().m_bReturnToInitial = level->IsSafeReturn();
    else if (auto* position = dynamic_cast<FCmdReturnPosition*>(&command))
        Modal().m_bReturnToInitial = position->ReturnToInitial();
    return Step::Next;
}

// Shifts the zero so that the present position reads as the given value. Machine 10, tool offset 2
// and a given 3 store 10 - 2 - 3 = 5, and 10 - 2 - 5 is 3 again. Axes not given keep their offset.
FCommandGenerator::Step FCommandGenerator::StepSetZero(FCommandSet& set, FCmdSetZero& zero)
{
    CancelCutterCompForNewZero(set);
    FModeSettings& modal = Modal();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (zero.GetZero().IsSpecified(axis))
            modal.m_offMachToProg.SetValue(axis, m_pCycle->m_posMach.GetValue(axis) -
                                                     m_pCycle->m_offTool.GetValue(axis) -
                                                     zero.GetZero().GetValue(axis));
    zero.SetOffsetMachToProg(modal.m_offMachToProg);
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepToolChange(FCommandSet& set, FCommandSet::Position at,
                                                          FCommandSet::Position& next, FCmdToolChange& change)
{
    bool sense = FSys::CfgToolChange().m_bSenseTool;
    if (auto* file = const_cast<FProgramFile*>(set.GetProgramFile()))
    {
        file->SetChangesTools(true);
        if (sense)
            file->SetSensesTools(true);
    }
    m_pCycle->m_iTool = change.GetTool();
    if (sense && FSys::CfgToolChange().m_iMode != 0 && FSys::CfgSenseTool().m_bUse && change.GetTool() > 0)
        StepCompound(set, change);
    int kind = m_pCycle->m_iSequenceKind;
    // Sequences other than a program or a post scan get a tool offset command added. It becomes
    // next and is stepped as well; its selection equals m_iTool, so CheckToolMismatch stays silent
    // about it.
    if (kind != FCycle::SequenceProgram && kind != FCycle::SequencePostScan)
    {
        auto* offset = new FCmdToolOffset;
        offset->SetOffsetMode(m_pCycle->m_iOffsetMode);
        offset->SetToolOffsetSelection(change.GetTool());
        offset->SetUnits(FSys::CfgMain().GetUnitsSetup());
        next = set.InsertAfter(at, offset);
        m_pCycle->m_offTool =
            m_pCycle->m_loadOffsets.GetToolOffset(change.GetTool()) * m_pCycle->m_iOffsetMode;
        m_pCycle->m_iOffsetTool = change.GetTool();
    }
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepToolOffset(const FCommandSet& set,
                                                          const FCmdToolOffset& offset)
{
    CheckToolMismatch(set, offset, offset.GetOffsetMode(), offset.GetToolOffsetSelection());
    // The mode enters as a numeric factor on the stored offset. It is remembered below because
    // StepToolChange and StepToolRadiusOffset read it later.
    m_pCycle->m_offTool =
        m_pCycle->m_loadOffsets.GetToolOffset(offset.GetToolOffsetSelection()) * offset.GetOffsetMode();
    m_pCycle->m_iOffsetMode = offset.GetOffsetMode();
    m_pCycle->m_iOffsetTool = offset.GetToolOffsetSelection();
    return Step::Next;
}

// Handing over on a real change keeps the new mode behind the lines already pending; repeating the
// current mode leaves the gang together.
FCommandGenerator::Step FCommandGenerator::StepMoveMode(const FCmdMoveMode& move)
{
    FSysEnum::MotionMode mode = move.GetMotionMode();
    if (mode != Modal().m_iMotionMode)
        HandOverPending();
    Modal().m_iMotionMode = mode;
    return Step::Next;
}

// A tool offset selection of 0 switches compensation off just as the off type does. Switching it
// on raises m_bCompJustInitiated, which obliges the next motion to be a line, not an arc.
FCommandGenerator::Step FCommandGenerator::StepToolRadiusOffset(const FCommandSet& set,
                                                                const FCmdToolRadiusOffset& radius)
{
    if (radius.GetCompensationType() == FSysEnum::CompensationOff || radius.GetToolOffsetSelection() == 0)
    {
        CancelCutterComp();
        return Step::Next;
    }
    FModeSettings& modal = Modal();
    if (modal.m_iPlane != FEnum::PlaneXY)
        ThrowError(FMessageId::ERR_PLANE_WITH_COMP, FMsgErrorProgram::Fatal, set, &radius);
    modal.m_bCompJustInitiated = true;
    modal.m_iCompType = radius.GetCompensationType();
    modal.m_iCompTool = radius.GetToolOffsetSelection();
    modal.m_bCompBeingCancelled = false;
    CheckToolMismatch(set, radius, m_pCycle->m_iOffsetMode, radius.GetToolOffsetSelection());
    return Step::Next;
}

// Thread initiation is accepted in absolute mode only; otherwise the error is reported and the
// pass ends.
FCommandGenerator::Step FCommandGenerator::StepThreadInitiate(const FCommandSet& set, const FCommand& command)
{
    if (Modal().m_bAbsolute)
        return Step::Next;
    ReportThroughUpdate(FMessageId::ERR_THREAD_RELATIVE, FMsgErrorProgram::Fatal, set, &command);
    return Step::EndPass;
}

FCommandGenerator::Step FCommandGenerator::StepFeedrateOverride(FCommandSet& set, FCommandSet::Position at,
                                                                const FCmdEnableFeedrateOverride& enable)
{
    // Switching the override ramps the motion down first.
    bool enabled = enable.IsEnabled();
    // Only a real change adds the rampdown; setting the same state again leaves the motion alone.
    if (enabled != Modal().m_bFeedrateOverride)
        set.InsertAfter(at, new FCmdForceRampdown);
    Modal().m_bFeedrateOverride = enabled;
    return Step::Next;
}

// The default scale passes both tests, so it is accepted on a lathe and in relative mode too. Both
// tests come before the first axis is stored, so a refused command leaves the modal scale as it
// was.
FCommandGenerator::Step FCommandGenerator::StepScale(const FCommandSet& set, const FCmdScale& scale)
{
    FModeSettings& modal = Modal();
    if (!scale.IsDefault() && FSys::CfgMain().m_iMachineToolType == FCfgMain::MachineToolLathe)
        ThrowError(FMessageId::ERR_SCALE_ON_LATHE, FMsgErrorProgram::Fatal, set, &scale);
    if (!scale.IsDefault() && !modal.m_bAbsolute)
        ThrowError(FMessageId::ERR_SCALE_AND_RELATIVE, FMsgErrorProgram::Fatal, set, &scale);
    for (int axis = 0; axis < FCmdScale::SCALE_AXIS_CNT; ++axis)
    {
        modal.m_adScale[axis] = scale.GetScale(axis);
        // An axis missing from the new centre keeps its earlier centre value.
        if (scale.GetCenter().IsSpecified(axis))
            modal.m_posScaleCenter.SetValue(axis, scale.GetCenter().GetValue(axis));
    }
    return Step::Next;
}

// Gives no more than a warning, and none when no offset is in use, when the selection is the
// current tool or when the setup turns the warning off.
void FCommandGenerator::CheckToolMismatch(const FCommandSet& set, const FCommand& command,
                                          FSysEnum::OffsetMode mode, int selection)
{
    if (mode != FSysEnum::OffsetNone && selection != m_pCycle->m_iTool &&
        FSys::CfgInterpreter().m_bOffsetToolMismatchWarning)
        ReportThroughUpdate(FMessageId::ERR_TOOL_MISMATCH, FMsgErrorProgram::Warning, set, &command);
}

// The order of the tests matters: CfgInput is asked only about a number below the configured line
// count. With 8 lines, -1 and 16 are bad numbers, 10 needs a board, and 5 passes if its function
// is the control one. The error is reported, not thrown, so stepping goes on unless the caller
// acts on the result.
bool FCommandGenerator::CheckInputLine(const FCommandSet& set, const FCommand& command, int input)
{
    constexpr int INPUT_LINE_MAX = 15;
    constexpr int FUNCTION_CONTROL = 4;
    unsigned int error = 0;
    if (input < 0 || input > INPUT_LINE_MAX)
        error = FMessageId::ERR_INPUT_NUMBER;
    else if (input >= FSys::CfgMain().GetInputLineCount())
        error = FMessageId::ERR_INPUT_NEEDS_BOARD;
    else if (FSys::CfgInput(input).m_iFunction != FUNCTION_CONTROL)
        error = FMessageId::ERR_INPUT_NOT_CONTROL;
    if (error != 0)
        ReportThroughUpdate(error, FMsgErrorProgram::Error, set, &command);
    return error == 0;
}
