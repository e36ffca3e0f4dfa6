/*
 * Queues command sets for a run, hands them out for processing, and takes back those still in hand
 * when a run pauses or ends. A set enters through AddCommandSet and is processed at once while
 * Running; otherwise a COMMANDS_READY message usually brings it to HandleCommandsReady, which
 * picks a path by mode. An interrupted run is kept in a backup context, which SwapOut fills and
 * SwapIn puts back, while an inserted sequence uses the main one. Where these locks are held
 * together, the order is command handling, handed-out sets, queue.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/commands/Command.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdate.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STracker.h"

#include <thread>

namespace
{
constexpr int QUEUE_TRACE_CHANNEL = 14;
constexpr int MODE_TRACE_CHANNEL = 13;

} // namespace

// The ends of special sequences count here as well, so the execute-now loop stops behind a tool
// change just as it does behind a whole program. CheckLoadedAndFull is stricter and accepts
// ID_PROGRAM_COMPLETE alone.
bool FController::FState::IsProgramComplete(unsigned int id)
{
    switch (id)
    {
    case FCommand::ID_PROGRAM_COMPLETE:
    case FCommand::ID_END_TOOL_CHANGE:
    case FCommand::ID_END_SENSE_TOOL:
    case FCommand::ID_END_SENSE_ALL_TOOLS:
    case FCommand::ID_END_POST_SCAN:
    case FCommand::ID_END_POINT_MOVE:
        return true;
    default:
        return false;
    }
}

namespace
{
// The update that announces the end of a special sequence; 0 for none.
unsigned int SequenceEndUpdate(unsigned int id)
{
    switch (id)
    {
    case FCommand::ID_END_TOOL_CHANGE:
        return FMessageId::UPDATE_END_TOOL_CHANGE;
    case FCommand::ID_END_SENSE_TOOL:
        return FMessageId::UPDATE_END_SENSE_TOOL;
    case FCommand::ID_END_SENSE_ALL_TOOLS:
        return FMessageId::UPDATE_END_SENSE_ALL_TOOLS;
    case FCommand::ID_END_POST_SCAN:
        return FMessageId::UPDATE_END_POST_SCAN;
    case FCommand::ID_END_POINT_MOVE:
        return FMessageId::UPDATE_END_POINT_MOVE;
    // ID_PROGRAM_COMPLETE lands here too; ProgramComplete takes the 0 as an ordinary end and sends
    // FMsgUpdateProgramComplete instead.
    default:
        return 0;
    }
}
} // namespace

// ---- Queueing ----

void FController::AddCommandSet(const FCommandSet& set)
{
    FState& state = *m_pState;
    {
        FState::Guard queue(state.m_mtxQueue);
        // The lock ends with this block, before any processing or posting starts.
        state.m_ctxMain.m_lstSets.push_back(std::make_unique<FCommandSet>(set));
    }
    const Mode mode = state.m_iMode;
    // While Pausing or Paused with no backup context, the set just waits in the queue and no
    // message is posted. With a backup, the main queue serves an inserted sequence, which has to
    // run during the pause, so the message does go out.
    if (mode == Running)
        ProcessQueuedCommands();
    else if (!((mode == Pausing || mode == Paused) && !HasBackupContext()))
        state.PostCommandsReady();
    // Stands last because it may throw QUEUE_FULL: by then the set is queued and its processing
    // has been started or posted.
    state.CheckLoadedAndFull(set);
}

// A 200 already waiting covers every set queued before it is handled.
void FController::FState::PostCommandsReady()
{
    // The exchange tests and sets the flag in one step, so two threads adding sets at the same
    // moment post one message between them.
    if (!m_bCommandsReadyPosted.exchange(true))
        m_self.PostMessage(FMessage(FMessageId::COMMANDS_READY));
}

// With preprocessing the preview pass declares the program loaded and the
// queue never refuses: the pass must be able to walk the whole program.
void FController::FState::CheckLoadedAndFull(const FCommandSet& set)
{
    if (FSys::CfgMain().m_bPreprocess)
        return;
    bool loadedNow = false;
    bool full;
    {
        Guard queue(m_mtxQueue);
        // The set just added is already in this count, so the set that brings the queue to
        // QUEUE_LIMIT is itself the one that gets QUEUE_FULL.
        const int queued = static_cast<int>(m_ctxMain.m_lstSets.size());
        if (!m_ctxMain.m_bProgramLoaded)
        {
            const bool ends = !set.IsEmpty() && set.GetTail()->GetID() == FCommand::ID_PROGRAM_COMPLETE;
            // Evaluation stops at the first true term, so a set that ends the program is not added
            // to m_iCommandsReceived. ReceivedEnoughToStart locks m_mtxQueue again while it is
            // held here, which requires a recursive mutex.
            loadedNow = ends || m_self.ReceivedEnoughToStart(set) || queued >= QUEUE_LIMIT;
            m_ctxMain.m_bProgramLoaded = loadedNow;
        }
        full = queued >= QUEUE_LIMIT;
        // Arms the QUEUE_DRAINED notice that GetNextCommandSet sends once enough sets have been
        // taken.
        if (full)
            m_ctxMain.m_bReadyForMore = false;
    }
    if (loadedNow)
    {
        // Called after the queue lock of this function is released, since ProgramLoaded takes the
        // report lock and sends notifications.
        m_self.ProgramLoaded();
        if (const FProgramFile* file = set.GetProgramFile())
            m_self.Notify(FMsgUpdateProgramLine(file, set.GetBeginLineNumber()));
    }
    // The set stays queued: the producer must not send it again.
    if (full)
        throw FMessage(FMessageId::QUEUE_FULL);
}

// Counts sets, not commands, and only those in the main context; sets saved in the backup are left
// out.
int FController::GetQueueSize() const
{
    FState::Guard queue(m_pState->m_mtxQueue);
    return static_cast<int>(m_pState->m_ctxMain.m_lstSets.size());
}

int FController::GetHandedOutCount() const
{
    FState::Guard handedOut(m_pState->m_mtxHandedOut);
    return static_cast<int>(m_pState->m_lstHandedOut.size());
}

bool FController::HasBackupContext() const
{
    FState::Guard queue(m_pState->m_mtxQueue);
    return m_pState->m_pCtxBackup != nullptr;
}

// Adds up over calls: sets with counts of 3 and 4 bring the total to 7. Taking sets from the queue
// does not lower it; Unload puts it back to 0.
bool FController::ReceivedEnoughToStart(const FCommandSet& set)
{
    FState::Guard queue(m_pState->m_mtxQueue);
    m_pState->m_iCommandsReceived += set.GetCount();
    return m_pState->m_iCommandsReceived >= QUEUE_LIMIT;
}

// Returns true once per drain. A full queue clears m_bReadyForMore, the first take that leaves
// READY_FOR_MORE_THRESHOLD sets or fewer raises it and returns true, and later takes return false
// until the queue fills again. The caller must hold the queue lock.
bool FController::FState::TakeReadyForMore(FContext& context)
{
    if (static_cast<int>(context.m_lstSets.size()) > READY_FOR_MORE_THRESHOLD || context.m_bReadyForMore)
        return false;
    context.m_bReadyForMore = true;
    return true;
}

// Ownership of the head passes to the caller; an empty queue gives null and no notification.
std::unique_ptr<FCommandSet> FController::GetNextCommandSet()
{
    std::unique_ptr<FCommandSet> head;
    bool readyForMore;
    {
        FState::Guard queue(m_pState->m_mtxQueue);
        auto& sets = m_pState->m_ctxMain.m_lstSets;
        if (sets.empty())
            return nullptr;
        head = std::move(sets.front());
        sets.pop_front();
        readyForMore = m_pState->TakeReadyForMore(m_pState->m_ctxMain);
    }
    // Sent outside the lock, so a listener that adds more sets does not do so with the queue
    // locked by this call.
    if (readyForMore)
        Notify(FMessage(FMessageId::QUEUE_DRAINED));
    return head;
}

// While a backup exists it holds the interrupted run, so returned sets belong there and not in the
// main queue. The caller must keep the queue lock for as long as it uses the reference, because
// SwapIn destroys the backup.
FController::FContext& FController::FState::ActiveQueueContext()
{
    return m_pCtxBackup ? *m_pCtxBackup : m_ctxMain;
}

void FController::FState::NotifyProgramLine(const FProgramFile* file, int line)
{
    // A line of -1 passes as valid. From -2 down the number is traced and the tracking data
    // dumped, but the update is still sent.
    if (line < -1)
    {
        STracker::Track("**** Bad program line number!! ****", 0, true, QUEUE_TRACE_CHANNEL);
        FSys::DumpTrackingInfo();
    }
    m_self.Notify(FMsgUpdateProgramLine(file, line));
}

// ---- Completion ----

// Handed-out sets go back to the head of the queue, oldest first. The
// handed-out lock is taken before the queue lock, as everywhere.
void FController::FState::ReturnHandedOutToQueue(FContext& context, const char* beginTrace,
                                                 const char* endTrace)
{
    auto& sets = context.m_lstSets;
    // Walking backwards while pushing to the front keeps the order: with A, B handed out and C
    // queued, B goes in first for B, C and then A for A, B, C.
    for (auto it = m_lstHandedOut.rbegin(); it != m_lstHandedOut.rend(); ++it)
    {
        STracker::Track(beginTrace, (*it)->GetBeginLineNumber(), false, QUEUE_TRACE_CHANNEL);
        STracker::Track(endTrace, (*it)->GetLastLineNumber(), false, QUEUE_TRACE_CHANNEL);
        sets.push_front(std::move(*it));
    }
    // The moved pointers left behind are null; clearing them keeps GetHandedOutCount right and
    // stops a second return from queueing nulls.
    m_lstHandedOut.clear();
}

void FController::PauseComplete()
{
    FState& state = *m_pState;
    // A call that finds the mode already Paused returns no sets and sends no notices; it only
    // signals the event and runs PauseCompletePrivate.
    if (state.m_iMode != Paused)
    {
        SetMode(Paused);
        {
            FState::Guard handedOut(state.m_mtxHandedOut);
            FState::Guard queue(state.m_mtxQueue);
            state.ReturnHandedOutToQueue(state.ActiveQueueContext(), "unprocessed set begin: %d",
                                         "unprocessed set end: %d");
        }
        // Signalled only after the sets are back in the queue, because SwapOut waits for this
        // event before it saves the context.
        state.m_evPauseComplete.Set();
        Notify(state.PauseRequest());
        state.m_evContextRestored.Set();
        const FProgramFile* file = nullptr;
        int line = 0;
        {
            FState::Guard queue(state.m_mtxQueue);
            const auto& sets = state.m_ctxMain.m_lstSets;
            if (!sets.empty())
            {
                file = sets.front()->GetProgramFile();
                line = sets.front()->GetBeginLineNumber();
            }
        }
        if (file && line != 0)
            Notify(FMsgUpdateProgramLine(file, line));
    }
    else
        state.m_evPauseComplete.Set();
    PauseCompletePrivate();
}

void FController::SequenceComplete()
{
    FState& state = *m_pState;
    // Only Running falls back to Idle; a sequence that ends in another mode leaves that mode as it
    // is.
    if (state.m_iMode == Running)
        SetMode(Idle);
    // During a pause the motion end and the completion update are skipped, but the sets still go
    // back to the queue below.
    if (state.m_iMode != Paused)
    {
        OnStopMotion();
        Notify(FMsgUpdate(FMessageId::UPDATE_SEQUENCE_COMPLETE));
    }
    const FProgramFile* file = nullptr;
    int line = 0;
    bool queued = false;
    {
        FState::Guard handedOut(state.m_mtxHandedOut);
        FState::Guard queue(state.m_mtxQueue);
        if (state.m_pCtxBackup)
            STracker::Track("[SequenceComplete] Using BACKUP context", 0, false, QUEUE_TRACE_CHANNEL);
        FContext& context = state.ActiveQueueContext();
        state.ReturnHandedOutToQueue(context, "[SequenceComplete] Unprocessed set begin: %d",
                                     "[SequenceComplete] Unprocessed set end: %d");
        // File and line are copied while both locks are held, so that the notification can go out
        // after they are released.
        queued = !context.m_lstSets.empty();
        if (queued)
        {
            file = context.m_lstSets.front()->GetProgramFile();
            line = context.m_lstSets.front()->GetBeginLineNumber();
        }
    }
    if (queued)
        state.NotifyProgramLine(file, line);
}

void FController::ProgramComplete(unsigned int id, bool reset, bool autoRestart)
{
    FState& state = *m_pState;
    // Read before SetMode(Idle) overwrites it; the test at the end needs to know whether a pause
    // was under way.
    const Mode before = state.m_iMode;
    OnStopMotion();
    SetMode(Idle);
    if (id == FCommand::ID_END_POST_SCAN)
    {
        state.m_bScanAllowed = true;
        SetMachineCoordinates(FMachine::Instance().GetCurrMach());
    }
    if (const unsigned int update = SequenceEndUpdate(id))
        Notify(FMsgUpdate(update));
    else
        Notify(FMsgUpdateProgramComplete(reset, autoRestart));
    // A special sequence that ended during a pause gives the run back.
    if (before == Pausing && GetQueueSize() == 0)
    {
        state.m_evResume.Set();
        // SwapIn overwrites the main context, which is why the main queue must be empty first: no
        // set of the ended sequence is then lost. CONTEXT_RESTORED is posted only after the run is
        // back in place.
        SwapIn();
        PostMessage(FMessage(FMessageId::CONTEXT_RESTORED));
    }
}

// The total estimate is re-made at the override in force, so that a load
// after an override change reports the time the run will take.
void FController::ProgramLoaded()
{
    Notify(FMsgUpdateProgramLoaded(false));
    FState& state = *m_pState;
    const double override = GetFeedrateOverride();
    FRunningTime total, fileRun;
    {
        FState::Guard report(state.m_mtxReport);
        state.m_posProgramLast = FMachine::Instance().GetCurrProg();
        // Worked out from m_rtEstimate100 each time and not from the previous m_rtFileRun, so
        // loading repeatedly does not apply the override twice.
        state.m_rtFileRun = FState::AtOverride(state.m_rtEstimate100, override);
        total = state.m_rtTotal;
        fileRun = state.m_rtFileRun;
    }
    Notify(FMsgUpdateProgress(total, fileRun));
}

// ---- Thread passes ----

void FController::UpdateMotionMode(const FCmdMoveMode& command)
{
    FState& state = *m_pState;
    FState::Guard runControl(state.m_mtxRunControl);
    const FSysEnum::MotionMode mode = command.GetMotionMode();
    // Only a change of mode acts. Successive threading commands belong to one pass and give a
    // single begin, and the first non-threading one ends it.
    if (mode == FSysEnum::MotionModeThreading && state.m_iLastMotionMode != FSysEnum::MotionModeThreading)
    {
        Notify(FMsgUpdate(FMessageId::UPDATE_THREAD_PASS_BEGIN));
        DoStartThreadPass(command.GetAngleThreadStart());
        // While this is set, Pause does not act on a request, so the pass is not interrupted
        // halfway.
        state.m_bThreadPassActive = true;
    }
    else if (mode != FSysEnum::MotionModeThreading &&
             state.m_iLastMotionMode == FSysEnum::MotionModeThreading)
        EndThreadPass();
    state.m_iLastMotionMode = mode;
}

// Mirrors the begin: there the update precedes DoStartThreadPass, here it follows DoEndThreadPass,
// so the two updates enclose the whole pass.
void FController::EndThreadPass()
{
    m_pState->m_bThreadPassActive = false;
    DoEndThreadPass();
    Notify(FMsgUpdate(FMessageId::UPDATE_THREAD_PASS_END));
}

// ---- Swapping and unloading ----

void FController::SwapOut()
{
    FState& state = *m_pState;
    state.m_evPause.Set();
    // A pause in progress first gives its handed-out sets back to the queue,
    // so that they are saved with it rather than lost at SwapIn. Called from
    // the notification of 400 itself, it cannot wait: PauseComplete then puts
    // them into the saved context.
    if (std::this_thread::get_id() != state.m_idPausing.load())
        state.m_evPauseComplete.Wait();
    {
        FState::Guard queue(state.m_mtxQueue);
        // An existing backup is kept, so a second SwapOut cannot replace the interrupted run with
        // the inserted sequence. Nothing is saved while m_bResumeRun is false, as execute-now
        // handling leaves it.
        if (state.m_bResumeRun && !state.m_pCtxBackup)
        {
            state.m_pCtxBackup = std::make_unique<FContext>();
            *state.m_pCtxBackup = state.m_ctxMain;
        }
        FState::Guard override(state.m_ctxMain.m_mtxOverride);
        // Follows the save, so the reset to 1.0 applies to the inserted sequence and not to the
        // run just put away.
        state.m_ctxMain.m_dFeedrateOverride = 1.0;
        state.m_ctxMain.m_bReadyForMore = true;
    }
    state.m_evSwappedOut.Set();
}

// Without a backup only the ready flag changes, so callers need not check for one first.
void FController::SwapIn()
{
    FState& state = *m_pState;
    FState::Guard queue(state.m_mtxQueue);
    if (state.m_pCtxBackup)
    {
        state.m_ctxMain = *state.m_pCtxBackup;
        state.m_pCtxBackup.reset();
    }
    state.m_ctxMain.m_bReadyForMore = true;
}

void FController::Unload(bool keepStarted)
{
    FState& state = *m_pState;
    // First, so that a stall or an input wait holding the command-handling
    // lock ends and lets go of it.
    ++state.m_uUnloads;
    {
        FState::Guard commandHandling(state.m_mtxCommandHandling);
        FState::Guard handedOut(state.m_mtxHandedOut);
        FState::Guard queue(state.m_mtxQueue);
        // The plug-in holds no command of a handed-out set past an unload.
        state.m_lstHandedOut.clear();
        // Frees a SwapOut that is waiting for a pause to give back sets, since there are none left
        // to return.
        state.m_evPauseComplete.Set();
        state.m_pCtxBackup.reset();
        FContext& main = state.m_ctxMain;
        main.m_lstSets.clear();
        state.m_lstPreviewProcessed.clear();
        main.m_bReadyForMore = true;
        main.m_iMotionType = static_cast<FSysEnum::MotionType>(0);
        // With keepStarted the flag survives, and the next Start keeps the recorded program start
        // position instead of taking a new one.
        if (!keepStarted)
            main.m_bStartedOnce = false;
        main.m_bFeedrateOverrideEnabled = true;
        main.m_bProgramLoaded = false;
        state.m_bResumeRun = true;
        state.m_iScanToLine = -1;
        state.m_iCommandsReceived = 0;
        state.m_bPreviewStarted = false;
        state.m_bPreviewStateHeld = false;
        state.m_bScanStateHeld = false;
    }
    {
        FState::Guard notify(state.m_mtxNotify);
        // The batch holds raw pointers, so each message is deleted before the container; release()
        // leaves the member null for the next batch.
        if (auto* batch = state.m_pPreviewBatch.release())
        {
            for (SMessage* message : *batch)
                delete message;
            delete batch;
        }
    }
    SetMode(Idle);
    state.m_bScanAllowed = true;
    state.m_iMotion = ControllerMotion::None;
}

// ---- Commands ready (200) ----

void FController::FState::HandleCommandsReady()
{
    STracker::Track("Commands ready. Mode: %d", static_cast<long>(m_iMode.load()), false,
                    QUEUE_TRACE_CHANNEL);
    // Cleared before the queue is looked at: a set added from now on posts its own message, so
    // none is left waiting unnoticed.
    m_bCommandsReadyPosted = false;
    Guard commandHandling(m_mtxCommandHandling);
    {
        Guard queue(m_mtxQueue);
        m_ctxMain.m_iCurrentLine = -1;
    }
    // Read only once the command-handling lock is held, as the mode may change while waiting for
    // it.
    const Mode mode = m_iMode;
    // The order of the tests matters: a resume goes before everything, and execute-now sets at the
    // head run even while Pausing or Paused.
    if (mode == Resuming)
        HandleCommandsReadyResuming();
    else if (HeadIsExecuteNow())
        HandleCommandsReadyExecuteNow();
    else if (mode == Paused && m_self.HasBackupContext())
    {
        m_self.ProcessQueuedCommands();
        m_self.OnStopMotion();
    }
    else if (mode == Pausing)
        m_evContextRestored.Set();
    else
        HandleCommands();
}

void FController::FState::HandleCommandsReadyResuming()
{
    m_self.ProcessQueuedCommands();
    // Another mode by now means the resume was interrupted, so the remaining sets in the main
    // queue are dropped and anyone waiting for the context is let go.
    if (m_iMode != Resuming)
    {
        Guard queue(m_mtxQueue);
        m_ctxMain.m_lstSets.clear();
        m_evContextRestored.Set();
        return;
    }
    if (!m_bResumeRun)
    {
        m_self.SetMode(ExecutingNow);
        return;
    }
    m_self.SetMode(Running);
    // The saved run must be back in the main context before DoStart sets it going.
    m_self.SwapIn();
    m_self.PostMessage(FMessage(FMessageId::CONTEXT_RESTORED));
    m_self.DoStart();
}

bool FController::FState::HeadIsExecuteNow()
{
    Guard queue(m_mtxQueue);
    return !m_ctxMain.m_lstSets.empty() && m_ctxMain.m_lstSets.front()->ExecuteNow();
}

void FController::FState::DeleteExecuteNowHead()
{
    Guard queue(m_mtxQueue);
    auto& sets = m_ctxMain.m_lstSets;
    // Removes only the leading run: with two execute-now sets, a normal one and a third
    // execute-now set, the first two go and the third stays.
    while (!sets.empty() && sets.front()->ExecuteNow())
        sets.pop_front();
}

void FController::FState::HandleCommandsReadyExecuteNow()
{
    const Mode remembered = m_iMode;
    // OnStartMotion waits until no motion is active, so calling it during one would block this
    // thread while it holds the command-handling lock.
    if (m_iMotion == ControllerMotion::None)
        m_self.OnStartMotion(ControllerMotion::ExecuteNow);
    m_self.SetMode(ExecutingNow);
    m_bResumeRun = false;
    try
    {
        while (HeadIsExecuteNow())
        {
            const FCommandSet* head;
            bool last;
            {
                Guard queue(m_mtxQueue);
                head = m_ctxMain.m_lstSets.front().get();
                // Worked out before processing, because the set may be gone from the queue
                // afterwards.
                last = !head->IsEmpty() && IsProgramComplete(head->GetTail()->GetID());
            }
            m_self.ProcessQueuedCommands();
            // PauseComplete turns Pausing into Paused, so the test below catches the pause in the
            // same round.
            if (m_iMode == Pausing)
                m_self.PauseComplete();
            STracker::Track("The mode is: %d (process)", static_cast<long>(m_iMode.load()), false,
                            MODE_TRACE_CHANNEL);
            if (m_iMode == Paused || m_iMode == Stopping)
            {
                DeleteExecuteNowHead();
                m_self.OnStopMotion();
            }
            // A subclass that took nothing would keep this loop spinning.
            bool untouched;
            {
                Guard queue(m_mtxQueue);
                untouched = !m_ctxMain.m_lstSets.empty() && m_ctxMain.m_lstSets.front().get() == head;
            }
            if (last || untouched)
                break;
        }
    }
    catch (const FMessage& error)
    {
        m_self.Notify(error);
        DeleteExecuteNowHead();
    }
    // Reached after an error as well. The mode is written directly under its lock, without going
    // through SetMode.
    Guard modeGuard(m_mtxMode);
    m_iMode = remembered;
}
