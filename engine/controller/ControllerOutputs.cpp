#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/common/BitAction.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgInterlock.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex/messages/MsgUpdatesMachine.h"
#include "tarvex/services/Sys.h"

namespace
{
// Automatic M-code modes: which M-code runs after an operational error.
constexpr int AUTO_MCODE_STOP = 1;
constexpr int AUTO_MCODE_NON_FEEDRATE = 2;
constexpr int AUTO_MCODE_ON_ERROR = 3;

// The first of the M-code outputs with that number; null for none.
const FCfgMcodeOutput* FindMcodeOutput(int mcode)
{
    if (mcode == FCfgMcodeOutput::INT_MCODE_NONE)
        return nullptr;
    for (int i = 0; i < FController::MCODE_OUTPUT_COUNT; ++i)
        if (FSys::CfgMcodeOutput(i).m_iNumber == mcode)
            return &FSys::CfgMcodeOutput(i);
    return nullptr;
}

bool InRange(int line, const FBitGroup& lines)
{
    return line >= 0 && line < lines.GetSize();
}

// The first interlock the lines would break; -1 for none. An interlock names
// two lines; one that names fewer cannot be broken.
int BrokenInterlock(const FBitGroup& lines)
{
    for (int i = 0; i < FController::INTERLOCK_COUNT; ++i)
    {
        const FCfgInterlock& interlock = FSys::CfgInterlock(i);
        if (interlock.m_iOutputLine1 == FCfgInterlock::INT_OUTPUTLINE_NONE ||
            !InRange(interlock.m_iOutputLine1, lines) || !InRange(interlock.m_iOutputLine2, lines))
            continue;
        if (lines.Get(interlock.m_iOutputLine1) == interlock.m_bOn1 &&
            lines.Get(interlock.m_iOutputLine2) == interlock.m_bOn2)
            return i;
    }
    return -1;
}

bool FeedHoldOrSafetyOn(const FBitGroup& debounced)
{
    for (int line = 0; line < FController::INPUT_LINE_COUNT; ++line)
    {
        const int function = FSys::CfgInput(line).m_iFunction;
        if (debounced.Get(line) &&
            (function == FCfgInput::FunctionFeedHold || function == FCfgInput::FunctionSafety))
            return true;
    }
    return false;
}
} // namespace

void FController::SetOutputLines(const FBitAction& changes)
{
    PostMessage(FMsgSetOutputLines(changes));
}

FBitGroup FController::GetOutputLines() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_grpOutputLines;
}

void FController::DoSetOutputLines(const FBitAction& changes)
{
    const FBitGroup result = GetOutputLines().Apply(changes);
    const int broken = BrokenInterlock(result);
    if (broken >= 0)
        throw FMsgErrorInterlock(broken);
    const Mode mode = m_pState->m_iMode;
    const int idleInterlock = FSys::CfgMain().m_iMcodeNumberIdleInterlock;
    if ((mode == Idle || mode == Paused) && idleInterlock != FCfgMcodeOutput::INT_MCODE_NONE &&
        !OutputLinesAreConsistentWithMcode(idleInterlock, result) &&
        FeedHoldOrSafetyOn(GetInputStatusDebounced()))
        throw FMessage(FMessageId::ERR_DEVICE_BLOCKED);
    DoWriteOutputLines(changes);
    FState::Guard report(m_pState->m_mtxReport);
    m_pState->m_grpOutputLines = result;
}

void FController::ExecuteMcode(int mcode)
{
    if (const FCfgMcodeOutput* output = FindMcodeOutput(mcode))
        DoSetOutputLines(output->m_bactOutput);
}

bool FController::OutputLinesAreConsistentWithMcode(int mcode) const
{
    return OutputLinesAreConsistentWithMcode(mcode, GetOutputLines());
}

bool FController::OutputLinesAreConsistentWithMcode(int mcode, const FBitGroup& lines)
{
    const FCfgMcodeOutput* output = FindMcodeOutput(mcode);
    return !output || lines.IsConsistentWith(output->m_bactOutput);
}

void FController::SetOutputLinesAfterOperationalError()
{
    const FCfgMain& main = FSys::CfgMain();
    int mcode = FCfgMcodeOutput::INT_MCODE_NONE;
    switch (main.m_iAutoMcodeExecMode)
    {
    case AUTO_MCODE_ON_ERROR:
        mcode = main.m_iMcodeNumberOnError;
        break;
    case AUTO_MCODE_STOP:
        mcode = main.m_iMcodeNumberStop;
        break;
    case AUTO_MCODE_NON_FEEDRATE:
        mcode = main.m_iMcodeNumberNonFeedrate;
        break;
    default:
        break;
    }
    if (mcode != FCfgMcodeOutput::INT_MCODE_NONE)
        ExecuteMcode(mcode);
    else
        // Unchanged lines still pass the interlock checks and reach the board.
        DoSetOutputLines(FBitAction(FCfgMcodeOutput::INT_OUTPUT_LINES));
}

// ---- Spindle ----

void FController::SetSpindleSpeed(double speed)
{
    PostMessage(FMsgSetSpindleSpeed(speed));
}

void FController::DoSetSpindleSpeed(double speed, bool announce)
{
    {
        FState::Guard report(m_pState->m_mtxReport);
        m_pState->m_dRequestedSpindleSpeed = speed;
    }
    DoWriteSpindleSpeed(speed);
    if (announce)
        Notify(FMsgUpdateReqSpindleSpeed(speed));
}

bool FController::SpindleMonitoringIsOn() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_bSpindleMonitoring;
}

double FController::GetRequestedSpindleSpeed() const
{
    FState::Guard report(m_pState->m_mtxReport);
    return m_pState->m_dRequestedSpindleSpeed;
}
