/*
 * Starts, pauses, stops and jogs the machine, and frames each motion with OnStartMotion and
 * OnStopMotion. Start either resumes a paused run through its backup context or begins one by
 * posting START. Pause and Stop both store a request in m_msgPauseRequest; Pause goes on to
 * Pausing and a feed hold, while for Stop the request is sent out by OnStopMotion. m_iMotion is
 * the shared gate: a new motion waits until the previous one has set it back to None.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/controller/Updater.h"
#include "tarvex/controller/Watchdog.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgUpdate.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/STracker.h"

#include <chrono>
#include <thread>

namespace
{
constexpr int MODE_TRACE_CHANNEL = 13;
constexpr int ASSERT_TRACE_CHANNEL = 0;
constexpr int MOTION_WAIT_STEP_MS = 10;
constexpr int START_MCODE_SETTLE_MS = 50;
constexpr int SUBCLASS_MODE = 1;
} // namespace

// ---- Jogs ----

// A jog's wait would block the UI manager in any other mode.
void FController::JogStart(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate)
{
    const Mode mode = m_pState->m_iMode;
    if ((mode != Idle && mode != Paused) || m_pState->m_bJogRequested)
        return;
    OnStartMotion(ControllerMotion::Jog);
    // Both flags are up before the message is posted, so its handler finds them set.
    // m_bJogRequested also refuses a second jog while this one is pending.
    m_pState->m_bJogRequested = true;
    m_pState->m_bJogActive = true;
    PostMessage(FMsgJogStart(axis, direction, feedrate));
}

void FController::JogStop()
{
    // Only the active flag drops; m_bJogRequested stays set, so JogStart keeps refusing until that
    // one is cleared as well.
    m_pState->m_bJogActive = false;
}

// ---- Run control ----

void FController::Start(int lines)
{
    FState& state = *m_pState;
    const Mode mode = state.m_iMode;
    if (mode != Idle && mode != Scanning && mode != Paused && static_cast<int>(mode) != SUBCLASS_MODE)
        return;
    // Start(0) runs without a line limit, stored as -1, and Start(5) stores 5.
    const int budget = lines == 0 ? -1 : lines;
    {
        FState::Guard idle(state.m_mtxIdle);
        FState::Guard runControl(state.m_mtxRunControl);
        // Pause and SwapOut leave this event set; it has to be cleared before the new motion
        // begins.
        state.m_evPause.Reset();
        state.m_bScanAllowed = true;
        state.m_evProcessingCommands.Reset();
        {
            FState::Guard report(state.m_mtxReport);
            state.m_posMoveStart = FMachine::Instance().GetCurrMach();
        }
        OnStartMotion(lines == 0 ? ControllerMotion::Run : ControllerMotion::RunLines);
    }
    FState::Guard resume(state.m_mtxResume);
    if (mode == Paused)
    {
        SetMode(Resuming);
        state.m_evResume.Set();
        state.m_bResumeRun = true;
        FSysEnum::MotionType motionType;
        {
            FState::Guard queue(state.m_mtxQueue);
            if (!state.m_pCtxBackup)
            {
                STracker::Track("*** ASSERT failed!", 0, true, ASSERT_TRACE_CHANNEL);
                throw FMessage(FMessageId::UNKNOWN_ERROR);
            }
            // The budget goes into the backup because SwapIn later copies that over the main
            // context, where a value written now would be lost.
            state.m_pCtxBackup->m_iLineBudget = budget;
            state.m_pCtxBackup->m_iLinesTaken = 0;
            motionType = state.m_pCtxBackup->m_iMotionType;
        }
        Notify(FMsgRestart(motionType, state.m_bRestart));
    }
    else
    {
        if (HasBackupContext())
        {
            SwapIn();
            PostMessage(FMessage(FMessageId::CONTEXT_RESTORED));
        }
        bool firstStart = false;
        {
            FState::Guard queue(state.m_mtxQueue);
            state.m_ctxMain.m_iLineBudget = budget;
            state.m_ctxMain.m_iLinesTaken = 0;
            // Test and set happen under one lock, so only one start after an Unload counts as the
            // first and records the program start positions.
            firstStart = !state.m_ctxMain.m_bStartedOnce;
            state.m_ctxMain.m_bStartedOnce = true;
        }
        SetMode(Running);
        if (firstStart)
        {
            const FPosition program = FMachine::Instance().GetCurrProg();
            FState::Guard report(state.m_mtxReport);
            state.m_posProgramStart = program;
            state.m_posProgramLineStart = program;
            state.m_posToolpath = program;
        }
        PostMessage(FMessage(FMessageId::START));
    }
    // Set last, so that the FMsgRestart above still carries the value from before this call.
    state.m_bRestart = true;
}

void FController::Stop(FMsgPause::PauseInitiatedBy initiatedBy, const std::string& text)
{
    const Mode mode = m_pState->m_iMode;
    if (mode != Idle && mode != Paused)
    {
        {
            FState::Guard pause(m_pState->m_mtxPause);
            // Only stored here. OnStopMotion sends it when it finds the mode Stopping, once the
            // motion has ended.
            m_pState->m_msgPauseRequest = FMsgPause(initiatedBy, text, FCmdPause::DisplayHintDefault);
        }
        SetMode(Stopping);
    }
    FWatchdog::Instance().Satisfy();
}

void FController::Pause(FMsgPause::PauseInitiatedBy initiatedBy, const std::string& text,
                        FCmdPause::DisplayHint hint)
{
    FState& state = *m_pState;
    const Mode mode = state.m_iMode;
    STracker::Track("The mode is: %d", static_cast<long>(mode), false, MODE_TRACE_CHANNEL);
    if (!state.m_bThreadPassActive && (mode == Running || mode == ExecutingNow || mode == Resuming))
    {
        // Steps 1 and 2: the request, and whether the run goes on at once.
        const bool continueAtOnce = (mode == ExecutingNow && initiatedBy != FMsgPause::InitiatedByEngine &&
                                     initiatedBy != FMsgPause::InitiatedByInputWaitTimeout) ||
                                    initiatedBy == FMsgPause::InitiatedByStateChange;
        {
            FState::Guard pause(state.m_mtxPause);
            FMsgPause request(initiatedBy, text, hint);
            {
                FState::Guard queue(state.m_mtxQueue);
                request.SetNumberOfLinesLeft(state.m_ctxMain.m_iLineBudget);
            }
            // For example, a user's pause during ExecutingNow continues at once, an engine pause
            // in the same mode does not, and a state change continues in whatever mode it comes.
            request.SetContinueImmediately(continueAtOnce);
            state.m_msgPauseRequest = request;
        }
        state.m_bSuppressMotionStopped = continueAtOnce;
        // Step 3: tell the subclass, then let a command set in hand finish.
        PauseRequested();
        state.m_evPause.Set();
        // The guard lives for this one statement: taking it waits until a running
        // HandleCommandsReady lets go, and it is released straight away. A resume does not wait.
        if (mode != Resuming)
            FState::Guard commandHandling(state.m_mtxCommandHandling);
        // Step 4.
        FState::Guard pause(state.m_mtxPause);
        // Reset before the notification, so that a SwapOut it triggers on another thread waits for
        // this pause and not for an earlier one.
        state.m_evPauseComplete.Reset();
        SetMode(Pausing);
        FSysEnum::MotionType motionType;
        {
            FState::Guard queue(state.m_mtxQueue);
            motionType = state.m_ctxMain.m_iMotionType;
        }
        state.m_idPausing = std::this_thread::get_id();
        Notify(FMsgStop(motionType, initiatedBy == FMsgPause::InitiatedByStateChange));
        state.m_idPausing = std::thread::id();
        DoFeedHold();
    }
    FWatchdog::Instance().Satisfy();
}

void FController::PauseOrStop()
{
    const Mode mode = m_pState->m_iMode;
    // Execute-now work and single operations are ended rather than paused; Pause would do nothing
    // in Operation mode.
    if (mode == ExecutingNow || mode == Operation)
        Stop(FMsgPause::InitiatedByEngine, std::string());
    else
        Pause(FMsgPause::InitiatedByEngine, std::string(), FCmdPause::DisplayHintDefault);
}

// ---- Motion start and stop ----

void FController::OnStartMotion(ControllerMotion motion)
{
    FState& state = *m_pState;
    if (state.m_iState == Offline)
        state.m_bCommError = false;
    state.m_bIdleEnabled = false;
    // A new motion never overlaps the end-of-motion work of the last one.
    while (state.m_iMotion != ControllerMotion::None)
        std::this_thread::sleep_for(std::chrono::milliseconds(MOTION_WAIT_STEP_MS));
    // Cleared only after the wait, since the previous motion's OnStopMotion may still have to read
    // the flag.
    state.m_bSuppressMotionStopped = false;
    OnMotionStart(motion);
    state.m_iMotion = motion;
    const int mcode = FSys::CfgMain().m_iMcodeNumberOnStartMotion;
    if (mcode != FCfgMcodeOutput::INT_MCODE_NONE)
    {
        ExecuteMcode(mcode);
        // The pause is spent only when a start M-code is configured, to give it time before motion
        // begins.
        std::this_thread::sleep_for(std::chrono::milliseconds(START_MCODE_SETTLE_MS));
    }
    if (motion != ControllerMotion::Operation && state.m_pUpdater)
        state.m_pUpdater->Enable();
}

void FController::OnStopMotion()
{
    FState& state = *m_pState;
    OnMotionStop();
    ExecuteMcode(FSys::CfgMain().m_iMcodeNumberOnStopMotion);
    // The last progress goes out before the updater is disabled.
    SendProgressUpdate(true);
    if (state.m_pUpdater)
        state.m_pUpdater->Disable();
    if (!state.m_bSuppressMotionStopped)
        Notify(FMsgUpdate(FMessageId::UPDATE_MOTION_STOPPED));
    // The suppression covers one stop only; the next one reports UPDATE_MOTION_STOPPED again.
    state.m_bSuppressMotionStopped = false;
    if (state.m_iMode == Stopping)
        Notify(state.PauseRequest());
    // Lets a waiting OnStartMotion go on, so it must stay behind the stop M-code and the
    // notifications.
    state.m_iMotion = ControllerMotion::None;
    state.ResetDebounce();
    state.m_bIdleEnabled = true;
    state.m_bStartLineEnabled = true;
}

// ---- Single operations ----

void FController::ProcessHome(const FMsgHome& message)
{
    const Mode remembered = m_pState->m_iMode;
    SetMode(Operation);
    OnStartMotion(ControllerMotion::Operation);
    bool announce = false;
    bool inTolerance = false;
    try
    {
        inTolerance = DoHome(false, message, announce);
    }
    catch (const FMessage& error)
    {
        // The error may come after announce was set, and a failed homing must not be reported as
        // complete.
        announce = false;
        Notify(error);
        // A limit error is ruled out first, so it is reported but does not take the controller
        // offline.
        if (!dynamic_cast<const FMsgErrorLimit*>(&error) && IsCommError(error))
        {
            m_pState->m_bCommError = true;
            GoOffline();
        }
    }
    if (announce)
        Notify(FMsgUpdateHomingComplete(false, inTolerance, message.IsFast()));
    // Runs after a failure too, and while the mode is still Operation, so the motion is closed
    // before the earlier mode returns.
    OnStopMotion();
    SetMode(remembered);
}
