#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdCoordinates.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/Command.h"
#include "tarvex/config/CfgFixture.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/interpreter/Interpreter.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/messages/MsgPreviews.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/program/ProgramErrorList.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STracker.h"

#include <algorithm>

namespace
{
constexpr int PREVIEW_TRACE_CHANNEL = 14;

void Widen(FPosition& min, FPosition& max, const FPosition& low, const FPosition& high)
{
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        min.SetValue(axis, std::min(min.GetValue(axis), low.GetValue(axis)));
        max.SetValue(axis, std::max(max.GetValue(axis), high.GetValue(axis)));
    }
}

// The end of a move as a whole position: absent axes stay where `from` is.
FPosition Filled(const FPosSparse& end, const FPosition& from)
{
    FPosSparse filled = end;
    filled.FillFrom(from);
    return filled;
}
} // namespace

// ---- The walk ----

// Walks the head set of the queue, one set at a time, until the queue is
// empty, a set that is not a preview set ends the pass, or a scan reaches
// its line or fails. The head is looked at under the queue lock and taken
// out only to be walked, so the geometry thread keeps queueing meanwhile.
void FController::FState::HandleCommands()
{
    bool established = false;
    bool establishedPreview = false;
    for (;;)
    {
        const bool scanning = m_iMode == Scanning;
        FContext* context;
        const FCommandSet* head;
        {
            Guard queue(m_mtxQueue);
            context = scanning && m_pCtxBackup ? m_pCtxBackup.get() : &m_ctxMain;
            if (context->m_lstSets.empty())
                return;
            head = context->m_lstSets.front().get();
        }
        // Step 2, again whenever the kind of set changes (the copies queued
        // at the program complete follow the preview sets).
        if (!established || establishedPreview != head->Preview())
        {
            if (!EstablishSimulatedState(*head))
                return;
            established = true;
            establishedPreview = head->Preview();
        }
        int before = 0;
        const ScanStep step = scanning ? CheckScanTarget(*context, *head, before) : ScanStep::Walk;
        if (step == ScanStep::Reached)
        {
            ScanReached(*head);
            return;
        }
        std::unique_ptr<FCommandSet> set;
        bool readyForMore;
        {
            Guard queue(m_mtxQueue);
            readyForMore = TakeReadyForMore(*context);
            set = std::move(context->m_lstSets.front());
            context->m_lstSets.pop_front();
            if (step == ScanStep::Split)
            {
                std::unique_ptr<FCommandSet> walked = SplitOff(*set, before);
                context->m_lstSets.push_front(std::move(set));
                set = std::move(walked);
            }
            if (!scanning && !m_bPreviewOnly)
            {
                auto copy = std::make_unique<FCommandSet>(*set);
                copy->SetPreview(false);
                m_lstPreviewProcessed.push_back(std::move(copy));
            }
        }
        if (readyForMore)
            m_self.Notify(FMessage(FMessageId::QUEUE_DRAINED));
        if (set->GetBeginLineNumber() < -1)
        {
            STracker::Track("**** Bad program line number!! ****", 0, true, PREVIEW_TRACE_CHANNEL);
            FSys::DumpTrackingInfo();
        }
        const FProgramFile* file = set->GetProgramFile();
        const bool mainProgram = !file || file->IsMainFile();
        bool complete = false;
        for (auto it = set->begin(); it != set->end() && !complete; ++it)
        {
            complete = WalkCommand(**it, *set, *context);
            if (mainProgram)
                m_sim.m_iLastMainLine = (*it)->GetLineNumber();
        }
        set.reset();
        if (complete && scanning)
        {
            ScanFailed();
            return;
        }
        if (complete)
            PreviewComplete(*context);
    }
}

// A preview set starts from the machine as it was when the program was
// loaded, once per preview; a scan from the machine as it is, once per scan.
// Outside a scan, a set that is not a preview set is for running: the pass
// ends, and the first such set after the program was declared loaded
// announces it.
bool FController::FState::EstablishSimulatedState(const FCommandSet& head)
{
    if (head.Preview())
    {
        if (!m_bPreviewStateHeld.exchange(true))
        {
            SimulateFrom(FMachine::GetInitialState());
            const FPosition program = m_sim.Program();
            Guard report(m_mtxReport);
            m_posBoundsMinProg = m_posBoundsMaxProg = program;
            m_posBoundsMinMach = m_posBoundsMaxMach = m_sim.m_posMach;
            m_dToolRadiusMax = FSys::GetToolRadius(std::max(m_sim.m_iTool, 0));
            m_rtEstimate100 = FRunningTime();
        }
        return true;
    }
    if (m_iMode == Scanning)
    {
        if (!m_bScanStateHeld.exchange(true))
            SimulateFrom(FMachine::Instance());
        Guard queue(m_mtxQueue);
        m_bPreviewStarted = true;
        return true;
    }
    const FProgramFile* file;
    int line;
    bool announce;
    {
        Guard queue(m_mtxQueue);
        announce = !m_bPreviewStarted && m_ctxMain.m_bProgramLoaded;
        m_bPreviewStarted = true;
        file = head.GetProgramFile();
        line = head.GetBeginLineNumber();
    }
    if (announce)
    {
        m_self.ProgramLoaded();
        m_self.Notify(FMsgUpdateProgramLine(file, line));
    }
    return false;
}

void FController::FState::SimulateFrom(const FMachine& machine)
{
    FSimulated& sim = m_sim;
    sim.m_posMach = machine.GetCurrMach();
    sim.m_offMachToProg = machine.GetOffsetMachToProg();
    sim.m_iFixture = machine.GetProgramFixtureOffset();
    sim.m_iTool = machine.GetCurrentTool();
    sim.m_iOffsetTool = machine.GetToolOffset(sim.m_iOffsetMode);
    sim.m_offTool = FMachine::GetEffectiveToolOffset(sim.m_iOffsetTool, sim.m_iOffsetMode);
    sim.m_dFeedrate = machine.GetCurrentFeedrate();
    sim.m_iMotionType = FSysEnum::MotionNone;
    sim.m_rtTime = FRunningTime();
    sim.m_iLastMainLine = -1;
    Guard report(m_mtxReport);
    sim.m_dSpindleSpeed = m_dRequestedSpindleSpeed;
    sim.m_grpOutputLines = m_grpOutputLines;
}

// The executable copies go back into the queue ahead of anything queued
// since, and the program counts as loaded. The first copy then announces it
// (step 2); without copies (a walk that only previews) it is announced here.
void FController::FState::PreviewComplete(FContext& context)
{
    bool queued;
    {
        Guard queue(m_mtxQueue);
        queued = !m_lstPreviewProcessed.empty();
        context.m_lstSets.splice(context.m_lstSets.begin(), m_lstPreviewProcessed);
        context.m_bProgramLoaded = true;
        if (!queued)
            m_bPreviewStarted = true;
    }
    {
        Guard report(m_mtxReport);
        m_rtEstimate100 = m_sim.m_rtTime;
    }
    if (!queued)
        m_self.ProgramLoaded();
}

bool FController::FState::WalkCommand(FCommand& command, const FCommandSet& set, FContext& context)
{
    AddRunningTime(command);
    switch (command.GetID())
    {
    case FCommand::ID_ARC:
        WalkArc(CommandAs<FCmdArc>(command), set);
        break;
    case FCommand::ID_FEEDRATE:
        m_sim.m_dFeedrate = CommandAs<FCmdFeedrate>(command).GetFeedrate();
        break;
    case FCommand::ID_FIXTURE_OFFSET:
    {
        m_sim.m_iFixture = CommandAs<FCmdFixtureOffset>(command).Select();
        m_sim.m_offMachToProg = FSys::CfgFixture(m_sim.m_iFixture).GetOffsetNode();
        FMsgPreviewProgramZero zero(m_sim.m_offMachToProg, m_sim.m_iFixture);
        SendPreview(zero, command, set);
        break;
    }
    case FCommand::ID_SET_ZERO:
        WalkSetZero(CommandAs<FCmdSetZero>(command), set);
        break;
    case FCommand::ID_SEEK_HOME:
    {
        m_sim.m_posMach = FPosition();
        if (set.Preview())
        {
            m_self.UpdateProgramBoundsProg(FPosSparse(m_sim.Program()));
            m_self.UpdateProgramBoundsMach(m_sim.m_posMach, m_sim.m_posMach);
        }
        FMsgPreview home(FMessageId::PREVIEW_HOME);
        SendPreview(home, command, set);
        break;
    }
    case FCommand::ID_LINE:
        WalkLine(CommandAs<FCmdLine>(command), set);
        break;
    case FCommand::ID_LOCAL_COORD:
    {
        FMsgPreviewLocalZero local(CommandAs<FCmdLocalCoord>(command).GetOffset());
        SendPreview(local, command, set);
        break;
    }
    case FCommand::ID_OUTPUT_LINE:
        m_sim.m_grpOutputLines =
            m_sim.m_grpOutputLines.Apply(CommandAs<FCmdOutputLine>(command).GetOutputLines());
        break;
    case FCommand::ID_PAUSE:
        ChangeMotionType(FSysEnum::MotionNone, command);
        break;
    case FCommand::ID_PROGRAM_COMPLETE:
        ChangeMotionType(FSysEnum::MotionNone, command);
        return true;
    case FCommand::ID_TOOL_CHANGE:
    {
        m_sim.m_iTool = CommandAs<FCmdToolChange>(command).GetTool();
        if (set.Preview())
        {
            const double radius = FSys::GetToolRadius(std::max(m_sim.m_iTool, 0));
            Guard report(m_mtxReport);
            m_dToolRadiusMax = std::max(m_dToolRadiusMax, radius);
        }
        FMsgPreviewTool tool(m_sim.m_iTool);
        SendPreview(tool, command, set);
        break;
    }
    case FCommand::ID_TOOL_OFFSET:
        WalkToolOffset(CommandAs<FCmdToolOffset>(command), set);
        break;
    case FCommand::ID_MOVE_MODE:
    {
        const FSysEnum::MotionMode mode = CommandAs<FCmdMoveMode>(command).GetMotionMode();
        ChangeMotionType(mode == FSysEnum::MotionModeRapid  ? FSysEnum::MotionRapid
                         : mode == FSysEnum::MotionModeNone ? FSysEnum::MotionNone
                                                            : FSysEnum::MotionFeed,
                         command);
        break;
    }
    case FCommand::ID_SPINDLE_SPEED:
        m_sim.m_dSpindleSpeed = CommandAs<FCmdSpindleSpeed>(command).GetSpeed();
        break;
    case FCommand::ID_ENABLE_FEEDRATE_OVERRIDE:
    {
        Guard queue(m_mtxQueue);
        context.m_bFeedrateOverrideEnabled = CommandAs<FCmdEnableFeedrateOverride>(command).IsEnabled();
        break;
    }
    case FCommand::ID_INPUT_SEEK:
        WalkInputSeek(CommandAs<FCmdInputSeek>(command), set);
        break;
    default:
        break;
    }
    return false;
}

// The box is taken in program coordinates before the arc moves to machine
// coordinates; a helix's end is outside its plane's box, so it widens too.
void FController::FState::WalkArc(FCmdArc& arc, const FCommandSet& set)
{
    ChangeMotionType(FSysEnum::MotionFeed, arc);
    if (set.Preview())
    {
        FPosition min, max;
        arc.GetBounds(min, max);
        const FPosition end = Filled(arc.GetEnd(), arc.GetBegin());
        Widen(min, max, end, end);
        m_self.UpdateProgramBoundsProg(min, max);
        m_self.UpdateProgramBoundsMach(m_sim.ToMachine(min), m_sim.ToMachine(max));
    }
    m_self.ConvertToMachine(arc, false);
    m_sim.m_posMach = Filled(arc.GetEnd(), arc.GetBegin());
    if (m_self.ApproximateArcAsLine(arc, false))
    {
        FMsgPreviewLine line(m_sim.m_posMach);
        SendPreview(line, arc, set);
        return;
    }
    FMsgPreviewArc preview(m_sim.m_posMach, arc.GetCenterPoint(), arc.GetRadius(), arc.GetRotation(),
                           arc.GetPlane());
    SendPreview(preview, arc, set);
}

void FController::FState::WalkLine(FCmdLine& line, const FCommandSet& set)
{
    ChangeMotionType(line.GetMoveMode() == FSysEnum::MoveRapid ? FSysEnum::MotionRapid : FSysEnum::MotionFeed,
                     line);
    m_self.ConvertToMachine(line, line.GetEndIsMach());
    m_sim.m_posMach = line.GetEnd();
    if (set.Preview())
    {
        m_self.UpdateProgramBoundsProg(FPosSparse(m_sim.Program()));
        m_self.UpdateProgramBoundsMach(m_sim.m_posMach, m_sim.m_posMach);
    }
    FMsgPreviewLine preview(m_sim.m_posMach);
    SendPreview(preview, line, set);
}

// Without motion nobody knows where the switch trips: a scan leaves the
// tool where the seek begins, a preview draws it to the seek's end.
void FController::FState::WalkInputSeek(FCmdInputSeek& seek, const FCommandSet& set)
{
    ChangeMotionType(FSysEnum::MotionFeed, seek);
    m_self.ConvertToMachine(seek, seek.GetEndIsMach());
    const FPosition end = seek.GetEnd();
    if (m_iMode != Scanning)
        m_sim.m_posMach = end;
    if (set.Preview())
    {
        m_self.UpdateProgramBoundsProg(FPosSparse(end - m_sim.m_offMachToProg - m_sim.m_offTool));
        m_self.UpdateProgramBoundsMach(end, end);
    }
    FMsgPreviewLine preview(end);
    SendPreview(preview, seek, set);
}

// The tool stays where it is; with the new length offset its program
// position moves, and the program bounds take that in.
void FController::FState::WalkToolOffset(const FCmdToolOffset& offset, const FCommandSet& set)
{
    m_sim.m_iOffsetTool = offset.GetToolOffsetSelection();
    m_sim.m_iOffsetMode = offset.GetOffsetMode();
    m_sim.m_offTool = FMachine::GetEffectiveToolOffset(m_sim.m_iOffsetTool, m_sim.m_iOffsetMode);
    FMsgPreviewToolOffset preview(m_sim.m_iOffsetTool, m_sim.m_iOffsetMode, m_sim.m_offTool);
    SendPreview(preview, offset, set);
    if (set.Preview())
        m_self.UpdateProgramBoundsProg(FPosSparse(m_sim.Program()));
}

// The offset that makes the simulated program position read the zero's
// values on the axes it names.
void FController::FState::WalkSetZero(const FCmdSetZero& zero, const FCommandSet& set)
{
    FPosition program = m_sim.Program();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (zero.GetZero().IsSpecified(axis))
            program.SetValue(axis, zero.GetZero().GetValue(axis));
    m_sim.m_offMachToProg = (m_sim.m_posMach - program) - m_sim.m_offTool;
    m_sim.m_iFixture = FSys::INT_NO_FIXTURE_OFFSET;
    FMsgPreviewProgramZero preview(m_sim.m_offMachToProg, m_sim.m_iFixture);
    SendPreview(preview, zero, set);
}

void FController::FState::ChangeMotionType(FSysEnum::MotionType type, const FCommand& command)
{
    if (type == m_sim.m_iMotionType)
        return;
    const std::unique_ptr<FCommandSet> transition(
        m_self.GetTransitionCommands(m_sim.m_iMotionType, type, command));
    if (transition)
        for (const FCommand* inserted : *transition)
            AddRunningTime(*inserted);
    m_sim.m_iMotionType = type;
}

// A scan reports the time the lines before its target take at the override
// in force; a preview the time at 100 %.
void FController::FState::AddRunningTime(const FCommand& command)
{
    const FRunningTime estimate = m_self.EstimateRunningTime(command);
    m_sim.m_rtTime += m_iMode == Scanning ? AtOverride(estimate, m_self.GetFeedrateOverride()) : estimate;
}

void FController::FState::SendPreview(FMsgPreview& preview, const FCommand& command, const FCommandSet& set)
{
    preview.SetPreview(set.Preview());
    preview.SetLineNumber(command.GetLineNumber());
    preview.SetFile(set.GetProgramFile());
    m_self.Notify(preview);
}

// ---- Transition commands ----

namespace
{
FMsgErrorProgram TransitionError(const FCommand& command)
{
    FMsgErrorProgram error(FMessageId::ERR_AUTO_MACRO_ERRORS, FMsgErrorProgram::Fatal,
                           static_cast<unsigned int>(command.GetLineNumber()), command.GetMacroLineNumber());
    if (const FCommandSet* set = command.GetCommandSet(); set && set->GetProgramFile())
        error.SetFileName(set->GetProgramFile()->GetFileName());
    return error;
}
} // namespace

FCommandSet* FController::GetTransitionCommands(FSysEnum::MotionType from, FSysEnum::MotionType to,
                                                const FCommand& command) const
{
    const FCfgMain& main = FSys::CfgMain();
    if (from == to || main.m_iAutoMcodeExecMode != 2)
        return nullptr;
    int mcode;
    FSysEnum::MotionType type;
    if (to == FSysEnum::MotionFeed && from != FSysEnum::MotionFeedTransition)
    {
        mcode = main.m_iMcodeNumberFeedrate;
        type = FSysEnum::MotionFeedTransition;
    }
    else if (from == FSysEnum::MotionFeed)
    {
        mcode = main.m_iMcodeNumberNonFeedrate;
        type = FSysEnum::MotionNonFeedTransition;
    }
    else
        return nullptr;
    if (mcode < 0)
        return nullptr;
    std::unique_ptr<FCommandSet> set;
    try
    {
        set.reset(m_pState->Interpreter().ExpandMcode(mcode));
    }
    catch (const FMsgErrorProgramList& errors)
    {
        if (errors.GetCount() == 1)
            throw FMsgErrorProgram(*errors.GetErrors().front());
        throw TransitionError(command);
    }
    catch (const FMsgErrorProgram&)
    {
        throw;
    }
    catch (const FMessage&)
    {
        throw TransitionError(command);
    }
    if (!set)
        return nullptr;
    for (FCommand* inserted : *set)
    {
        inserted->SetLineNumber(command.GetLineNumber());
        inserted->SetCommandSet(command.GetCommandSet());
        inserted->SetMotionType(type);
    }
    return set.release();
}

// ---- Refresh, preview only ----

void FController::RefreshPreview()
{
    FState& state = *m_pState;
    if (!FSys::CfgMain().m_bPreprocess)
    {
        ProgramLoaded();
        return;
    }
    {
        FState::Guard queue(state.m_mtxQueue);
        for (auto& set : state.m_ctxMain.m_lstSets)
            set->SetPreview(true);
        state.m_ctxMain.m_bProgramLoaded = false;
        state.m_bPreviewStarted = false;
        state.m_bPreviewStateHeld = false;
    }
    state.PostCommandsReady();
}

void FController::SetPreviewOnly(bool on)
{
    m_pState->m_bPreviewOnly = on;
}

// ---- Coordinates and bounds ----

void FController::ConvertToMachine(FCommand& command, bool endIsMachine)
{
    const FState::FSimulated& sim = m_pState->m_sim;
    const FPosition program = sim.Program();
    auto end = [&](const FPosSparse& given) {
        return FPosSparse(endIsMachine ? Filled(given, sim.m_posMach)
                                       : sim.ToMachine(Filled(given, program)));
    };
    switch (command.GetID())
    {
    case FCommand::ID_ARC:
    {
        auto& arc = CommandAs<FCmdArc>(command);
        const FPosition centre = arc.GetCenterPoint();
        arc.SetBegin(sim.ToMachine(arc.GetBegin()));
        arc.SetEnd(arc.GetEnd() + sim.m_offMachToProg + sim.m_offTool);
        arc.SetCenterPoint(sim.ToMachine(centre));
        break;
    }
    case FCommand::ID_LINE:
    {
        auto& line = CommandAs<FCmdLine>(command);
        line.SetEnd(end(line.GetEnd()));
        line.SetBegin(FPosSparse(sim.m_posMach));
        break;
    }
    case FCommand::ID_INPUT_SEEK:
    {
        auto& seek = CommandAs<FCmdInputSeek>(command);
        seek.SetEnd(end(seek.GetEnd()));
        seek.SetBegin(FPosSparse(sim.m_posMach));
        break;
    }
    default:
        break;
    }
}

void FController::UpdateProgramBoundsProg(const FPosSparse& position)
{
    FState& state = *m_pState;
    FState::Guard report(state.m_mtxReport);
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        if (!position.IsSpecified(axis))
            continue;
        const double value = position.GetValue(axis);
        state.m_posBoundsMinProg.SetValue(axis, std::min(state.m_posBoundsMinProg.GetValue(axis), value));
        state.m_posBoundsMaxProg.SetValue(axis, std::max(state.m_posBoundsMaxProg.GetValue(axis), value));
    }
}

void FController::UpdateProgramBoundsProg(const FPosition& min, const FPosition& max)
{
    FState::Guard report(m_pState->m_mtxReport);
    Widen(m_pState->m_posBoundsMinProg, m_pState->m_posBoundsMaxProg, min, max);
}

void FController::UpdateProgramBoundsMach(const FPosition& min, const FPosition& max)
{
    FState::Guard report(m_pState->m_mtxReport);
    Widen(m_pState->m_posBoundsMinMach, m_pState->m_posBoundsMaxMach, min, max);
}
