/*
 * Takes the controller online and offline, owns the communication link and applies the
 * configuration. GoOnline only posts a message; HandleGoOnline then runs the subclass's
 * DoGoOnline, and PostInitializationComplete marks the state Online and posts the message that
 * leads to HandleInitializationComplete. Link failures meet in HandleCommErrorBasic, which raises
 * m_bCommError and posts the request to go offline, so the state change itself happens later in
 * HandleGoOffline. Configure rebuilds the resolutions, idle timer and updater from the current
 * settings.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/controller/CommLink.h"
#include "tarvex/controller/Updater.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgUpdatesMachine.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SCommMessage.h"
#include "tarvex/utilities/SCommStatus.h"
#include "tarvex/utilities/STracker.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace
{
constexpr int COMM_TRACE_CHANNEL = 10;
constexpr int COMPANION_SETTLE_MS = 100;
constexpr int AXIS_COUNT = 4;

// Machine-side errors: never a lost link, whatever the subclass says.
constexpr unsigned int MACHINE_SIDE_ERRORS[] = {
    FMessageId::ERR_HOME_SWITCH_NOT_DEFINED, FMessageId::ERR_HOMING_DISTANCE, FMessageId::ERR_THREAD_RPM,
    FMessageId::ERR_THREAD_RAMPING,          FMessageId::ERR_SENSING_LIMIT,   FMessageId::ERR_INTERLOCK,
    FMessageId::ERR_HOME_SWITCH_TRIPPED,     FMessageId::ERR_DEVICE_BLOCKED,
};

// Formats first and hands the tracker finished text. The two-value format may be used with the
// four-value call because printf-style functions ignore surplus arguments.
void TrackCommText(const char* format, int a, int b, int c = 0, int d = 0)
{
    // snprintf cuts longer text at 127 characters and still terminates it.
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    STracker::Track(STracker::Literal(text), 0, true, COMM_TRACE_CHANNEL);
}
} // namespace

// ---- Connecting ----

void FController::GoOnline(bool useLastOnlineValues, const std::string& serialNumber)
{
    // A request while already Online is dropped without a message or report. Otherwise the old
    // communication error is cleared before the new attempt is posted.
    if (m_pState->m_iState == Online)
        return;
    m_pState->m_bCommError = false;
    PostMessage(FMsgGoOnline(useLastOnlineValues, serialNumber));
}

void FController::GoOffline()
{
    PostMessage(FMsgGoOffline());
}

// Restores the saved machine state if asked, lets the subclass connect, and undoes the restore
// when the attempt has not reached Online.
void FController::FState::HandleGoOnline(const FMsgGoOnline& message)
{
    STracker::CaptureLine(__LINE__, __FILE__, false);
    m_self.SetState(Connecting);
    const bool restored = message.UseLastOnlineValues();
    // Restored before DoGoOnline, so the subclass connects with the last online values already in
    // the machine.
    if (restored)
        FMachine::Instance().RestoreState();
    try
    {
        m_self.DoGoOnline();
    }
    catch (const FMessage& error)
    {
        // The state falls back before the error is reported, so observers of the error find the
        // controller Offline and not Connecting.
        m_self.SetState(Offline);
        m_self.Notify(error);
    }
    // The restored values are kept only if the state is Online by the time DoGoOnline has
    // returned. That test relies on PostInitializationComplete writing the field directly instead
    // of waiting for its posted message.
    if (m_iState != Online && restored)
        FMachine::Instance().RevertState();
}

void FController::PreInitializationComplete()
{
    m_pState->HandCompanionToSender();
    OnPreInitializationComplete();
}

void FController::PostInitializationComplete()
{
    // The field at once; the report (300) follows on the controller thread.
    m_pState->m_iState = Online;
    PostMessage(FMessage(FMessageId::POST_INIT_COMPLETE));
}

void FController::InitializationError()
{
    PostMessage(FMessage(FMessageId::INIT_ERROR));
}

void FController::FState::HandCompanionToSender()
{
    // Pairing needs both halves of the link; with either one absent there is neither a call nor a
    // delay.
    if (!m_pCommSender || !m_pCommCompanion)
        return;
    m_pCommSender->SetCompanion(*m_pCommCompanion);
    std::this_thread::sleep_for(std::chrono::milliseconds(COMPANION_SETTLE_MS));
}

// Runs when the posted completion message is dispatched. An FMessage thrown here, for instance by
// ReadInputLines, is caught in DispatchReportedRequest and reported to the observers.
void FController::FState::HandleInitializationComplete()
{
    m_self.SetState(Online);
    ResetDebounce();
    const FBitGroup inputs = m_self.ReadInputLines();
    // Bounded by both the configured line count and the number of lines actually read, whichever
    // is smaller. The first active cycle start input is reported and ends the search, so there is
    // at most one such report.
    for (int line = 0; line < INPUT_LINE_COUNT && line < inputs.GetSize(); ++line)
        if (FSys::CfgInput(line).m_iFunction == FCfgInput::FunctionCycleStart && inputs.Get(line))
        {
            m_self.Notify(FMessage(FMessageId::ERR_START_INPUT_TRIPPED));
            return;
        }
}

void FController::HandleGoOffline()
{
    // Must come before SetState, which would make the test fail. Leaving from Connecting saves
    // nothing, so a half-made connection does not replace the last online values.
    if (m_pState->m_iState == Online)
        FMachine::Instance().SaveState();
    DoGoOffline();
    SetState(Offline);
}

void FController::DownloadFirmware(const std::string& path)
{
    // Accepted only while Offline; in any other state the request is dropped silently.
    if (m_pState->m_iState != Offline)
        return;
    m_pState->m_bCommError = false;
    PostMessage(FMsgDownloadFirmware(path));
}

// Wraps the virtual method of the same name on the controller: an FMessage it throws puts the
// state to Offline and is reported, instead of reaching the fatal handler in Process.
void FController::FState::HandleDownloadFirmware(const std::string& path)
{
    try
    {
        m_self.HandleDownloadFirmware(path);
    }
    catch (const FMessage& error)
    {
        m_self.SetState(Offline);
        m_self.Notify(error);
    }
}

// ---- Communication errors ----

void FController::HandleCommErrorBasic()
{
    m_pState->m_bCommError = true;
    GoOffline();
    // An active thread pass is ended here at once, without waiting for the posted offline request.
    if (m_pState->m_bThreadPassActive)
        EndThreadPass();
}

// Never returns normally: after the bookkeeping it throws the given identifier. SendData relies on
// this when it has no sender.
void FController::HandleCommError(unsigned int id)
{
    HandleCommErrorBasic();
    throw FMessage(id);
}

// The fixed list is checked first, so a subclass's IsCommunicationError can classify only
// identifiers outside it.
bool FController::IsCommError(const FMessage& error)
{
    for (unsigned int id : MACHINE_SIDE_ERRORS)
        if (error.GetID() == id)
            return false;
    return IsCommunicationError(error);
}

// ---- The comm link ----

void FController::SetCommLink(std::unique_ptr<FCommSender> sender, std::unique_ptr<FCommCompanion> companion)
{
    // Each assignment destroys the object held before, so a pointer obtained earlier from
    // GetCommSender must not be used after this call.
    m_pState->m_pCommSender = std::move(sender);
    m_pState->m_pCommCompanion = std::move(companion);
}

// The controller keeps ownership; the result is null until a sender has been set.
FCommSender* FController::GetCommSender() const
{
    return m_pState->m_pCommSender.get();
}

// A failing send leaves the module's identifiers and line states in the
// tracking log with the traffic history, then takes the controller offline.
void FController::SendData(const SCommData& block)
{
    FCommSender* sender = m_pState->m_pCommSender.get();
    if (!sender)
        HandleCommError(FMessageId::ERR_CANNOT_CONNECT);
    try
    {
        sender->Send(block);
    }
    catch (const SCommMessage& failure)
    {
        TrackCommText("*** Comm message ID = %d, error ID = %d", failure.GetMessageID(),
                      failure.GetErrorID());
        const std::unique_ptr<SCommStatus> status = sender->GetStatus();
        // The cast gives null both for a missing status and for a link that is not serial, and the
        // line states are then left out of the log.
        if (const auto* serial = dynamic_cast<const SRS232Status*>(status.get()))
            TrackCommText("+++ DSR = %d, CTS = %d, Ring = %d, RLSD = %d", serial->GetDSR(), serial->GetCTS(),
                          serial->GetRing(), serial->GetRLSD());
        // Dumped before HandleCommError, since that call throws and nothing after it would run.
        FSys::DumpTrackingInfo();
        HandleCommError(FMessageId::ERR_CANNOT_CONNECT);
    }
    catch (const FMessage&)
    {
        // Passes an engine message on with its own identifier; without this clause the catch-all
        // below would turn it into ERR_CANNOT_CONNECT.
        throw;
    }
    catch (...)
    {
        HandleCommError(FMessageId::ERR_CANNOT_CONNECT);
    }
}

// ---- Configure ----

void FController::Configure()
{
    FState& state = *m_pState;
    state.m_bConfiguring = true;
    state.m_pUpdater.reset();
    FMachine& machine = FMachine::Instance();
    machine.SetCuttingResolution();
    machine.SetCurrMach(machine.GetCurrMach());
    {
        // Both vectors are filled under the report lock, so GetCuttingResolution cannot read them
        // half written. The lock is released before the subclass's DoConfigure.
        FState::Guard report(state.m_mtxReport);
        state.m_vecCuttingRes.assign(AXIS_COUNT, 0.0);
        for (int axis = 0; axis < AXIS_COUNT; ++axis)
            state.m_vecCuttingRes[axis] = FSys::CfgAxis(axis).m_dCuttingRes;
        state.m_vecCuttingResActual = state.m_vecCuttingRes;
    }
    DoConfigure();
    Notify(FMsgUpdateOutputLines(GetOutputLines()));
    {
        FState::Guard idle(state.m_mtxIdle);
        state.m_pIdleTimerSource = nullptr;
        state.m_pIdleTimer.reset();
        CreateIdleTimer();
    }
    const FCfgMain& main = FSys::CfgMain();
    // Converts seconds to tenths of a second, rounding up: 0.25 s gives 2.5 and so a threshold of
    // 3, while 0.5 s gives exactly 5.
    state.m_iDebounceThreshold = static_cast<int>(std::ceil(main.m_dIdleDebounceSec * 10.0));
    const int framesPerSec = main.GetFramesPerSec();
    // The old updater was dropped at the start, so with advanced viewports off the controller is
    // left without one.
    if (main.m_bUseAdvancedViewports)
        state.m_pUpdater = std::make_unique<FUpdater>(*this, framesPerSec);
    state.m_bConfiguring = false;
}

double FController::GetCuttingResolution(int axis) const
{
    FState::Guard report(m_pState->m_mtxReport);
    // An axis outside the table yields 0.0 instead of an error, which also covers calls made
    // before Configure has filled it. A caller that divides by the result must check for zero.
    if (axis < 0 || axis >= static_cast<int>(m_pState->m_vecCuttingRes.size()))
        return 0.0;
    return m_pState->m_vecCuttingRes[axis];
}
