#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/config/CfgMain.h"
#include "tarvex/controller/CommLink.h"
#include "tarvex/controller/Updater.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgPreviews.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SCommMessage.h"
#include "tarvex/utilities/SThread.h"
#include "tarvex/utilities/STimer.h"
#include "tarvex/utilities/SystemTime.h"

double ControllerNowSec()
{
    return GetTickCount() * 0.001;
}

namespace
{
void DeleteBatch(FMsgPreviewMessageList::MessageList* batch)
{
    for (SMessage* message : *batch)
        delete message;
    delete batch;
}
} // namespace

// ---- FContext ----

FController::FContext::~FContext() = default;

FController::FContext& FController::FContext::operator=(FContext& other)
{
    if (this == &other)
        return *this;
    m_lstSets.clear();
    m_lstSets.splice(m_lstSets.end(), other.m_lstSets);
    m_iMotionType = other.m_iMotionType;
    m_dFeedrateOverride = other.m_dFeedrateOverride;
    m_dFeedrateOverridePending = other.m_dFeedrateOverridePending;
    m_bReadyForMore = other.m_bReadyForMore;
    m_iCurrentLine = other.m_iCurrentLine;
    m_iLineBudget = other.m_iLineBudget;
    m_iLinesTaken = other.m_iLinesTaken;
    m_bFeedrateOverrideEnabled = other.m_bFeedrateOverrideEnabled;
    m_bStartedOnce = other.m_bStartedOnce;
    m_bProgramLoaded = other.m_bProgramLoaded;
    m_bRestart = other.m_bRestart;
    return *this;
}

// ---- Construction ----

FController::FController() : m_pState(std::make_unique<FState>(*this))
{
    m_pState->m_dConstructedSec = ControllerNowSec();
    m_pState->m_pThread = std::make_unique<SThread>(this);
    SetState(Offline);
    for (auto& counter : m_pState->m_aiDebounce)
        counter = 0;
}

FController::~FController()
{
    StopThread();
    if (auto* batch = m_pState->m_pPreviewBatch.release())
        DeleteBatch(batch);
}

void FController::StopThread()
{
    // The timer first: its ticks post to the thread.
    {
        FState::Guard idle(m_pState->m_mtxIdle);
        m_pState->m_pIdleTimerSource = nullptr;
        m_pState->m_pIdleTimer.reset();
    }
    if (m_pState->m_pUpdater)
    {
        m_pState->m_pUpdater->Disable();
        m_pState->m_pUpdater.reset();
    }
    m_pState->m_pThread.reset();
}

bool FController::HasIdleTimer() const
{
    FState::Guard idle(m_pState->m_mtxIdle);
    return m_pState->m_pIdleTimer != nullptr;
}

void FController::PostMessage(const SMessage& message)
{
    if (m_pState->m_pThread)
        m_pState->m_pThread->PostMessage(message);
}

uint32_t FController::GetControllerThreadId() const
{
    return m_pState->m_pThread ? m_pState->m_pThread->GetThreadId() : 0;
}

// ---- State and mode ----

void FController::SetState(ControllerState state)
{
    m_pState->m_iState = state;
    if (state == Online)
        Notify(FMessage(FMessageId::CONTROLLER_READY));
    else if (state == Offline)
        Notify(FMessage(FMessageId::CONTROLLER_OFFLINE));
}

FController::ControllerState FController::GetState() const
{
    return m_pState->m_iState;
}

namespace
{
// Whether the mode machine refuses the change from `from` to `to`.
bool IsRefused(FController::Mode from, FController::Mode to)
{
    switch (from)
    {
    case FController::Idle:
        return to == FController::Paused;
    case FController::Running:
        return to == FController::Paused || to == FController::Resuming || to == FController::ExecutingNow;
    case FController::ExecutingNow:
        return to == FController::Paused || to == FController::Resuming;
    case FController::Pausing:
        return to != FController::Paused;
    case FController::Resuming:
        return to == FController::Paused || to == FController::ExecutingNow;
    default:
        return false;
    }
}
} // namespace

bool FController::SetMode(Mode mode)
{
    FState::Guard guard(m_pState->m_mtxMode);
    const Mode current = m_pState->m_iMode;
    if (IsRefused(current, mode))
        return false;
    m_pState->m_iPreviousMode = current;
    m_pState->m_iMode = mode;
    return true;
}

FController::Mode FController::GetMode() const
{
    return m_pState->m_iMode;
}

FController::Mode FController::GetPreviousMode() const
{
    return m_pState->m_iPreviousMode;
}

FController::ControllerMotion FController::GetMotion() const
{
    return m_pState->m_iMotion;
}

bool FController::GetCommError() const
{
    return m_pState->m_bCommError;
}

bool FController::IsExecuting() const
{
    return m_pState->m_iMode == Running;
}

bool FController::PausingOrStopping() const
{
    const Mode mode = m_pState->m_iMode;
    return mode == Pausing || mode == Stopping;
}

const FDigitize* FController::GetDigitize() const
{
    // No digitize run exists until digitizing is built.
    return nullptr;
}

// ---- Flags ----

void FController::ImplementStall(bool on)
{
    m_pState->m_bImplementStall = on;
}

void FController::ContinueFromStall(bool on)
{
    m_pState->m_bContinueFromStall = on;
}

void FController::SetSimulation(bool on)
{
    m_pState->m_bSimulation = on;
}

void FController::PrepareForPostScanOps()
{
    m_pState->m_bScanAllowed = false;
}

void FController::ResumeIdleStartLineProcessing()
{
    m_pState->m_bStartLineEnabled = true;
}

bool FController::IsJogActive() const
{
    return m_pState->m_bJogActive;
}

bool FController::IsPauseFromCommand() const
{
    return m_pState->m_bPauseFromCommand;
}

void FController::SetPauseFromCommand(bool on)
{
    m_pState->m_bPauseFromCommand = on;
}

bool FController::GetImplementStall() const
{
    return m_pState->m_bImplementStall;
}

bool FController::GetContinueFromStall() const
{
    return m_pState->m_bContinueFromStall;
}

bool FController::GetSimulation() const
{
    return m_pState->m_bSimulation;
}

const FMsgPause& FController::GetPauseRequest() const
{
    return m_pState->m_msgPauseRequest;
}

bool FController::IsThreadPassActive() const
{
    return m_pState->m_bThreadPassActive;
}

SEvent& FController::GetPauseEvent()
{
    return m_pState->m_evPause;
}

SEvent& FController::GetResumeEvent()
{
    return m_pState->m_evResume;
}

SEvent& FController::GetProcessingCommandsEvent()
{
    return m_pState->m_evProcessingCommands;
}

SEvent& FController::GetContextRestoredEvent()
{
    return m_pState->m_evContextRestored;
}

void FController::ContextRestored()
{
    m_pState->m_evContextRestored.Set();
}

void FController::ProcessingCommands()
{
    m_pState->m_evProcessingCommands.Set();
}

// ---- Reports ----

// The notify lock guards the preview batch only: observers are called with no
// lock of the controller's held, since they call back into it from their
// Update. A batch taken out is sent before the message that flushed it.
void FController::Notify(const SMessage& message) const
{
    const auto* preview = dynamic_cast<const FMsgPreviewLine*>(&message);
    std::unique_ptr<FMsgPreviewMessageList::MessageList> full;
    {
        FState::Guard guard(m_pState->m_mtxNotify);
        auto& batch = m_pState->m_pPreviewBatch;
        if (preview)
        {
            if (!batch)
                batch = std::make_unique<FMsgPreviewMessageList::MessageList>();
            batch->push_back(preview->Clone());
            // A full batch goes out as one list, the line that filled it inside.
            if (static_cast<int>(batch->size()) > PREVIEW_BATCH_SIZE)
                full = std::move(batch);
        }
        else
            full = std::move(batch);
    }
    if (full)
        SObservable::Notify(FMsgPreviewMessageList(full.release()));
    if (preview)
        return;
    if (const auto* comm = dynamic_cast<const SCommMessage*>(&message))
    {
        const_cast<FController*>(this)->HandleCommErrorBasic();
        const bool ownId = FSys::CfgMain().m_iSgType == 2;
        SObservable::Notify(FMessage(ownId ? static_cast<unsigned int>(comm->GetMessageID())
                                           : static_cast<unsigned int>(FMessageId::ERR_CANNOT_CONNECT)));
        return;
    }
    SObservable::Notify(message);
}

void FController::Update(const SObservable& source, const SMessage& message)
{
    if (&source == m_pState->m_pIdleTimerSource.load())
    {
        const Mode mode = m_pState->m_iMode;
        if (mode == Idle || mode == Paused)
            PostMessage(FMessage(FMessageId::IDLE));
        return;
    }
    Notify(message);
}
