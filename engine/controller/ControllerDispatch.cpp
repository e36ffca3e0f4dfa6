/*
 * Receives the controller's messages and routes each one by identifier to its handler. Process
 * passes engine messages to Dispatch, which first tries DispatchReportedRequest and then its own
 * switch. The split decides what an error means: an FMessage thrown in the first group is reported
 * to observers and may take the controller offline, while one that escapes the second reaches
 * Process and is logged as fatal. Some handlers of the second group, such as HandleJog, catch and
 * report their own errors.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgUpdatesMachine.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SProcess.h"
#include "tarvex/utilities/STracker.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
constexpr int FATAL_TRACE_CHANNEL = 10;
constexpr int EEPROM_SETTLE_MS = 1000;

// Checks that the message has the type its identifier promises. FailInternalCheck must not return,
// because the pointer is dereferenced right after the test.
template <class T>
const T& MessageAs(const FMessage& message, FSourceLocation where = FSourceLocation::current())
{
    const auto* typed = dynamic_cast<const T*>(&message);
    if (!typed)
        FailInternalCheck(where);
    return *typed;
}
} // namespace

void FController::Process(const SMessage& message)
{
    try
    {
        // Messages that are not engine messages give null here and are ignored.
        const auto* engineMessage = dynamic_cast<const FMessage*>(&message);
        if (engineMessage)
            m_pState->Dispatch(*engineMessage);
    }
    catch (const FMessage& error)
    {
        m_pState->ReportFatal("EXCEPTION ID = %d", static_cast<long>(error.GetID()));
    }
    catch (...)
    {
        m_pState->ReportFatal("UNKNOWN EXCEPTION", 0);
    }
}

void FController::FState::ReportFatal(const std::string& what, long value)
{
    char prefix[64];
    // Eight hex digits make the prefix 41 characters long, well within the buffer.
    std::snprintf(prefix, sizeof prefix, "FATAL ERROR (Controller [0x%08X]) -- ",
                  static_cast<unsigned int>(SProcess::CurrentThreadId()));
    // Only the prefix goes through Literal. The rest stays a format string, so that a %d in it
    // still takes the value.
    STracker::Track(STracker::Literal(prefix) + what, value, true, FATAL_TRACE_CHANNEL);
    FSys::DumpTrackingInfo();
    m_self.Notify(FMessage(FMessageId::UNKNOWN_ERROR));
}

// Observers get the original error first; only then is it tested for a lost link. GoOffline just
// posts, so the current handler finishes before the state changes. If HandleCommError had already
// posted the same request, the second one finds the state no longer Online and saves nothing.
void FController::FState::ReportSubclassError(const FMessage& error)
{
    m_self.Notify(error);
    if (m_self.IsCommError(error))
    {
        m_bCommError = true;
        m_self.GoOffline();
    }
}

// Every branch in its handler.
void FController::FState::Dispatch(const FMessage& message)
{
    // Must come first: identifiers handled there have no case below and would otherwise land in
    // the default branch.
    if (DispatchReportedRequest(message))
        return;
    switch (message.GetID())
    {
    case FMessageId::START:
        m_self.DoStart();
        break;
    case FMessageId::STOP_RUN:
        m_self.DoStopRun();
        break;
    case FMessageId::HOME:
        m_self.ProcessHome(MessageAs<FMsgHome>(message));
        break;
    case FMessageId::JOG_START:
        HandleJog(MessageAs<FMsgJogStart>(message));
        break;
    case FMessageId::GO_ONLINE:
        HandleGoOnline(MessageAs<FMsgGoOnline>(message));
        break;
    case FMessageId::GO_OFFLINE:
        m_self.HandleGoOffline();
        break;
    case FMessageId::CONTEXT_RESTORED:
    case FMessageId::RESTART:
        m_self.Notify(message);
        break;
    case FMessageId::IDLE:
        HandleIdleTick();
        break;
    case FMessageId::DOWNLOAD_FIRMWARE:
        HandleDownloadFirmware(MessageAs<FMsgDownloadFirmware>(message).GetFirmwarePNE());
        break;
    case FMessageId::SEEK_INPUT:
        // The pointer refers to the message being dispatched, so an override must not keep it
        // beyond the call.
        m_self.HandleSeekInputLine(&MessageAs<FMsgSeekInput>(message));
        break;
    case FMessageId::EEPROM_UPDATE:
        HandleEepromOrUsb(true, false);
        // With the first flag true the data rate argument is not used.
        break;
    case FMessageId::SET_USB_DATA_RATE:
        HandleEepromOrUsb(false, MessageAs<FMsgSetUsbDataRate>(message).IsHiSpeed());
        break;
    case FMessageId::COMMANDS_READY:
        HandleCommandsReady();
        break;
    case FMessageId::PRE_INIT_COMPLETE:
        HandCompanionToSender();
        m_self.OnPreInitializationComplete();
        break;
    case FMessageId::INIT_ERROR:
        // The state is set before the report, so observers of INIT_ERROR already find the
        // controller Offline.
        m_self.SetState(Offline);
        m_self.Notify(FMessage(FMessageId::INIT_ERROR));
        break;
    case FMessageId::RESPONSE_RECEIVED:
        m_self.OnDeferredRequest();
        break;
    default:
        // Digitizing (33, 42) is dispatched once digitizing is built; other
        // identifiers are not the controller's.
        break;
    }
}

// The branches whose subclass calls fail as reports, not faults: their engine
// messages reach the observers. False for any other message.
bool FController::FState::DispatchReportedRequest(const FMessage& message)
{
    try
    {
        switch (message.GetID())
        {
        case FMessageId::SET_OUTPUT_LINES:
            m_self.DoSetOutputLines(MessageAs<FMsgSetOutputLines>(message).GetOutputLineChanges());
            return true;
        case FMessageId::GET_INPUT_LINES:
            m_self.Notify(FMsgUpdateInputLines(m_self.ReadInputLines()));
            return true;
        case FMessageId::GET_SPINDLE_SPEED:
            m_self.Notify(FMsgUpdateSpindleSpeed(m_self.ReadSpindleSpeed()));
            return true;
        case FMessageId::SPINDLE_MONITORING_ON:
        case FMessageId::SPINDLE_MONITORING_OFF:
        {
            const bool on = message.GetID() == FMessageId::SPINDLE_MONITORING_ON;
            // The subclass acts first and the flag follows: if it throws, m_bSpindleMonitoring
            // keeps its old value. The report lock covers only the flag, not the subclass call.
            m_self.SetSpindleMonitoring(on);
            Guard report(m_mtxReport);
            m_bSpindleMonitoring = on;
            return true;
        }
        case FMessageId::SET_SPINDLE_SPEED:
            m_self.DoSetSpindleSpeed(MessageAs<FMsgSetSpindleSpeed>(message).GetSpeed(), false);
            return true;
        case FMessageId::POST_INIT_COMPLETE:
            HandleInitializationComplete();
            return true;
        default:
            return false;
        }
    }
    catch (const FMessage& error)
    {
        // A failed request still counts as handled; returning false would send the same message
        // through the second switch.
        ReportSubclassError(error);
        return true;
    }
}

void FController::FState::HandleJog(const FMsgJogStart& message)
{
    try
    {
        m_self.DoJog(message.GetAxis(), message.GetDirection(), message.GetFeedrate());
    }
    catch (const FMessage& error)
    {
        ReportSubclassError(error);
    }
    // Reached after a finished jog and after one that failed with an FMessage alike, so a reported
    // error does not leave m_bJogRequested set.
    m_self.OnStopMotion();
    m_bJogRequested = false;
}

// The board is written with idle processing off and the idle timer gone, with
// a settling pause on either side.
void FController::FState::HandleEepromOrUsb(bool eeprom, bool hiSpeed)
{
    // Held to the end of the method, so anything else that needs the idle lock, Configure
    // included, waits through both one-second pauses and the write between them.
    Guard idle(m_mtxIdle);
    m_bIdleEnabled = false;
    m_pIdleTimerSource = nullptr;
    m_pIdleTimer.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(EEPROM_SETTLE_MS));
    if (eeprom)
        m_self.DoUpdateEeprom();
    else
        m_self.DoSetUsbDataRate(hiSpeed);
    std::this_thread::sleep_for(std::chrono::milliseconds(EEPROM_SETTLE_MS));
    m_bIdleEnabled = true;
    // Called with the idle lock still held, as in Configure, and only after idle processing has
    // been enabled again.
    m_self.CreateIdleTimer();
}
