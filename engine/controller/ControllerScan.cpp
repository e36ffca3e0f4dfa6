#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/Command.h"
#include "tarvex/config/CfgToolChange.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPipeline.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex/services/Sys.h"

namespace
{
// The motion type a scan's stop reports: the run is to start at the target.
constexpr auto SCAN_STOP_MOTION = static_cast<FSysEnum::MotionType>(5);
// The tool-change mode in which the scan leaves the machine's tool alone.
constexpr int TOOL_CHANGE_MODE_KEEPS_TOOL = 2;

bool OfMainProgram(const FCommandSet& set)
{
    const FProgramFile* file = set.GetProgramFile();
    return !file || file->IsMainFile();
}
} // namespace

void FController::Scan(int line)
{
    FState& state = *m_pState;
    if (!state.m_bScanAllowed)
    {
        Notify(FMsgUpdateScanComplete(line, false));
        return;
    }
    const Mode before = state.m_iMode;
    SetMode(Scanning);
    state.m_iModeBeforeScan = before;
    {
        FState::Guard queue(state.m_mtxQueue);
        state.m_iScanToLine = line;
    }
    if (HasBackupContext())
    {
        SwapIn();
        PostMessage(FMessage(FMessageId::CONTEXT_RESTORED));
    }
    else
    {
        // The scan consumes the queue: the producer is not to be told to
        // send more until a run takes the sets.
        FState::Guard queue(state.m_mtxQueue);
        state.m_ctxMain.m_bReadyForMore = true;
    }
    state.PostCommandsReady();
}

// The target is reached at the first set of the main program that begins at
// it, or inside a set at the first command of the target line. A target line
// without commands of its own is reached where the walk first steps past it,
// coming from a line before it or back from further down, unless a command
// of the lines between still comes later (the walk jumped into a subroutine
// written further down and comes back before the target).
FController::FState::ScanStep FController::FState::CheckScanTarget(const FContext& context,
                                                                   const FCommandSet& head, int& count)
{
    if (!OfMainProgram(head))
        return ScanStep::Walk;
    const int target = m_iScanToLine;
    if (head.GetBeginLineNumber() == target)
        return ScanStep::Reached;
    int previous = m_sim.m_iLastMainLine;
    count = 0;
    for (const FCommand* command : head)
    {
        const int line = command->GetLineNumber();
        const bool reached = line == target || (line > target && (previous < target || previous > line) &&
                                                !TargetComesLater(context, head, count + 1, target, line));
        if (reached)
            return count == 0 ? ScanStep::Reached : ScanStep::Split;
        previous = line;
        ++count;
    }
    return ScanStep::Walk;
}

bool FController::FState::TargetComesLater(const FContext& context, const FCommandSet& head, int skip,
                                           int target, int past)
{
    auto between = [&](const FCommandSet& set, int from)
    {
        if (!OfMainProgram(set))
            return false;
        int index = 0;
        for (const FCommand* command : set)
        {
            const int line = command->GetLineNumber();
            if (index++ >= from && line >= target && line < past)
                return true;
        }
        return false;
    };
    if (between(head, skip))
        return true;
    Guard queue(m_mtxQueue);
    for (const auto& set : context.m_lstSets)
        if (set.get() != &head && between(*set, 0))
            return true;
    return false;
}

std::unique_ptr<FCommandSet> FController::FState::SplitOff(FCommandSet& set, int count)
{
    auto before = std::make_unique<FCommandSet>();
    before->SetProgramFile(set.GetProgramFile());
    before->SetPreview(set.Preview());
    before->ExecuteNow(set.ExecuteNow());
    before->SetAsScan(set.IsScan());
    before->SetBeginLineNumber(set.GetBeginLineNumber());
    for (int moved = 0; moved < count; ++moved)
        before->AddTail(set.RemoveHead());
    before->SetLastLineNumber(before->GetTail()->GetLineNumber());
    set.SetBeginLineNumber(set.GetHead()->GetLineNumber());
    return before;
}

// The machine takes the simulated offsets (and the tool, unless tool
// changes are the operator's), and the host learns the state a run starting
// here needs. The set at the target stays queued for that run.
void FController::FState::ScanReached(const FCommandSet& head)
{
    // Read the head set before the mode is restored: a run may take it (and
    // delete it once done) as soon as the mode allows.
    const FProgramFile* file = head.GetProgramFile();
    const int beginLine = head.GetBeginLineNumber();
    m_self.SetMode(m_iModeBeforeScan);
    m_bScanStateHeld = false;
    FMachine& machine = FMachine::Instance();
    machine.SetOffsetMachToProgAndFixtureOffset(m_sim.m_offMachToProg, m_sim.m_iFixture);
    if (FSys::CfgToolChange().m_iMode != TOOL_CHANGE_MODE_KEEPS_TOOL)
    {
        machine.SetCurrentTool(m_sim.m_iTool);
        machine.SetToolOffset(m_sim.m_iOffsetTool, m_sim.m_iOffsetMode);
    }
    m_self.Notify(FMsgStop(SCAN_STOP_MOTION, false));
    FMsgUpdateScanComplete complete(m_sim.Program(), m_sim.m_dFeedrate, m_sim.m_iTool, m_sim.m_iOffsetTool,
                                    m_sim.m_iOffsetMode, m_sim.m_grpOutputLines, m_sim.m_dSpindleSpeed);
    int target;
    {
        Guard queue(m_mtxQueue);
        target = m_iScanToLine;
    }
    complete.SetLineNumber(target);
    m_self.Notify(complete);
    NotifyProgramLine(file, beginLine);
    FRunningTime fileRun;
    {
        Guard report(m_mtxReport);
        fileRun = m_rtFileRun;
    }
    m_self.Notify(FMsgUpdateProgress(m_sim.m_rtTime, fileRun));
}

void FController::FState::ScanFailed()
{
    m_self.SetMode(m_iModeBeforeScan);
    m_bScanStateHeld = false;
    int target;
    bool wholeFile;
    {
        Guard queue(m_mtxQueue);
        target = m_iScanToLine;
        m_iScanToLine = -1;
        wholeFile = m_bPreviewStarted;
    }
    m_self.Notify(FMsgUpdateScanComplete(target, wholeFile));
}
