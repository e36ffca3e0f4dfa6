/*
 * Holds the thin public requests and the fallback behaviour of the virtual slots. The requests
 * hand a message to the controller thread and return without a result; answers come later as
 * notifications and failures as reports. The fallbacks let a subclass override only what its
 * hardware supports: most do nothing or return a neutral value.
 */
#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/utilities/SCommData.h"
#include "tarvex/utilities/SMessageBox.h"
#include "tarvex/utilities/STracker.h"

namespace
{
constexpr int NOT_BUILT_TRACE_CHANNEL = 10;
// At one byte per block this makes 600,000 bytes, the 600kB named in the closing message.
constexpr int XFER_TEST_BLOCKS = 600000;

// What a slot of a later issue does until it is built: say so and fail.
[[noreturn]] void NotBuiltYet(const char* what)
{
    STracker::Track(STracker::Literal(std::string("*** Not available in this build: ") + what), 0, true,
                    NOT_BUILT_TRACE_CHANNEL);
    throw FMessage(FMessageId::UNKNOWN_ERROR);
}
} // namespace

// ---- Requests that only post to the controller thread ----

void FController::Home(const FMsgHome& message)
{
    PostMessage(message);
}

void FController::StartDigitizing(const FMsgDigitize&)
{
    NotBuiltYet("digitizing");
}

void FController::EndDigitizing()
{
    PostMessage(FMessage(FMessageId::END_DIGITIZING));
}

void FController::SeekInputLine(const FMsgSeekInput& message)
{
    PostMessage(message);
}

// The lines are not returned here: the posted request is answered by an FMsgUpdateInputLines
// notification. GetSpindleSpeed works the same way with its own message.
void FController::GetInputLines()
{
    PostMessage(FMessage(FMessageId::GET_INPUT_LINES));
}

void FController::GetSpindleSpeed()
{
    PostMessage(FMessage(FMessageId::GET_SPINDLE_SPEED));
}

void FController::SetSpindleMonitoringOn()
{
    PostMessage(FMessage(FMessageId::SPINDLE_MONITORING_ON));
}

void FController::SetSpindleMonitoringOff()
{
    PostMessage(FMessage(FMessageId::SPINDLE_MONITORING_OFF));
}

// The handler for this request, shared with SetUsbDataRate, occupies the controller thread for at
// least two seconds because of its settling pauses.
void FController::UpdateEeprom()
{
    PostMessage(FMessage(FMessageId::EEPROM_UPDATE));
}

void FController::SetUsbDataRate(bool hiSpeed)
{
    PostMessage(FMsgSetUsbDataRate(hiSpeed));
}

// ---- Default bodies of the virtual slots ----

double FController::GetVelocityThreshMinLimit(int) const
{
    return 0.0;
}

bool FController::ApproximateArcAsLine(const FCmdArc&, bool)
{
    return false;
}

// The requested distance comes back unchanged: 0.5 in, 0.5 out.
double FController::GetRampDownDistanceActual(double distance)
{
    return distance;
}

double FController::GetTimingPad() const
{
    return 0.0;
}

bool FController::CanHandleFeedrateOverride()
{
    return false;
}

void FController::CalculateRamping(FCommandSet::Position*) {}

// False goes with positions left as they were, so a caller must not take them as ramped.
bool FController::CalculateRampingIfPossible(FCommandSet::Position*)
{
    return false;
}

// An empty list, never a null pointer, so callers can iterate without a test.
std::unique_ptr<std::list<unsigned char>> FController::GetDebugInfo()
{
    return std::make_unique<std::list<unsigned char>>();
}

void FController::DataXFerTest()
{
    SMessageBox::Show("Start test", "Click OK to start the test");
    const unsigned char byte = 0;
    const SCommData block(&byte, 1);
    // Each pass sends the same single zero byte. SendData throws when the link fails, which ends
    // the test early and skips the completion box.
    for (int i = 0; i < XFER_TEST_BLOCKS; ++i)
        SendData(block);
    SMessageBox::Show("Test complete", "Test complete.  Sent 600kB");
}

// Without an override, a posted firmware download ends here with no effect and no report.
void FController::HandleDownloadFirmware(const std::string&) {}

void FController::HeadStart(const FMsgHeadStart&) {}

void FController::HeadStop() {}

// True by default, as is CheckControllerBeforePolling; the other boolean slots here answer false.
bool FController::TestHandshake()
{
    return true;
}

void FController::TestSendBytes(std::list<unsigned char>&) {}

bool FController::UsbIsHiSpeed()
{
    return false;
}

// The argument is dropped, so the getter below stays false even after a call with true, unless a
// subclass overrides both.
void FController::SetFirmwareUpdateTestMode(bool) {}

bool FController::GetFirmwareUpdateTestMode()
{
    return false;
}

void FController::ProcessDigitize(const FMsgDigitize*)
{
    NotBuiltYet("digitizing");
}

void FController::HandleStartDigitizing(const FDigitize&)
{
    NotBuiltYet("digitizing");
}

void FController::HandleContinueDigitizing()
{
    NotBuiltYet("digitizing");
}

void FController::HandleSeekInputLine(const FMsgSeekInput*)
{
    NotBuiltYet("host-requested input seeks");
}

bool FController::CheckControllerBeforePolling()
{
    return true;
}

void FController::SetFeedrateOverridePrivate(double) {}

void FController::PauseRequested() {}

void FController::PauseCompletePrivate() {}

// Returns false without writing either reference parameter, so a caller must not read them after a
// false result unless it set them beforehand.
bool FController::SeekSwitch(FEnum::Axis, FSysEnum::Polarity, int, FSysEnum::SwitchState, double, double,
                             double, bool&, double&)
{
    return false;
}

void FController::NotifyOfFeedHoldUplink(int) {}

bool FController::ConverseWhenIdle()
{
    return false;
}

void FController::DoIdleConversation() {}
