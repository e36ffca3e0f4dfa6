#include "tarvex/controller/Controller.h"

#include "ControllerState.h"

#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/config/CfgMcodeOutput.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgUpdates.h"
#include "tarvex/services/Sys.h"

#include <algorithm>

namespace
{
bool HasInputOfFunction(int function)
{
    for (int line = 0; line < FController::INPUT_LINE_COUNT; ++line)
        if (FSys::CfgInput(line).m_iFunction == function)
            return true;
    return false;
}

bool AnyOnOfFunction(const FBitGroup& lines, int function)
{
    for (int line = 0; line < FController::INPUT_LINE_COUNT && line < lines.GetSize(); ++line)
        if (lines.Get(line) && FSys::CfgInput(line).m_iFunction == function)
            return true;
    return false;
}
} // namespace

bool FController::FState::IdleInputProcessingRequired() const
{
    return HasInputOfFunction(FCfgInput::FunctionCycleStart) ||
           FSys::CfgMain().m_iMcodeNumberIdleInterlock != FCfgMcodeOutput::INT_MCODE_NONE;
}

// Called with the idle lock held (Configure, messages 45 and 46).
void FController::CreateIdleTimer()
{
    FState& state = *m_pState;
    FState::Guard idle(state.m_mtxIdle);
    unsigned long intervalMs = 0;
    if (state.IdleInputProcessingRequired())
        intervalMs = IDLE_TIMER_INTERVAL;
    else if (ConverseWhenIdle())
        intervalMs = IDLE_CONVERSATION_INTERVAL;
    if (intervalMs == 0)
        return;
    state.m_pIdleTimer = std::make_unique<STimer>(*this, intervalMs, false, 0);
    state.m_pIdleTimerSource = state.m_pIdleTimer.get();
}

bool FController::FState::IdleProcessingAllowed() const
{
    const Mode mode = m_iMode;
    return m_bIdleEnabled && (mode == Idle || mode == Paused) && m_iState == Online && !m_bConfiguring;
}

void FController::FState::HandleIdleTick()
{
    if (!IdleProcessingAllowed())
        return;
    Guard idle(m_mtxIdle);
    if (!IdleProcessingAllowed())
        return;
    try
    {
        if (!IdleInputProcessingRequired())
        {
            if (m_self.ConverseWhenIdle())
                m_self.DoIdleConversation();
            return;
        }
        ProcessIdleInputs();
    }
    catch (const FMessage& error)
    {
        if (error.GetID() == FMessageId::ERR_CANNOT_CONNECT)
        {
            m_bCommError = true;
            m_self.HandleGoOffline();
            if (m_bThreadPassActive)
                m_self.EndThreadPass();
        }
        m_self.Notify(error);
    }
}

// Steps 2 to 5: count, debounce, the idle interlock, the start input.
void FController::FState::ProcessIdleInputs()
{
    const FBitGroup inputs = m_self.ReadInputLines();
    for (int line = 0; line < INPUT_LINE_COUNT; ++line)
    {
        if (line < inputs.GetSize() && inputs.Get(line))
            ++m_aiDebounce[line];
        else
            m_aiDebounce[line] = 0;
    }
    const FBitGroup debounced = m_self.GetInputStatusDebounced();
    const int interlock = FSys::CfgMain().m_iMcodeNumberIdleInterlock;
    if (interlock != FCfgMcodeOutput::INT_MCODE_NONE &&
        !m_self.OutputLinesAreConsistentWithMcode(interlock) &&
        (AnyOnOfFunction(debounced, FCfgInput::FunctionFeedHold) ||
         AnyOnOfFunction(debounced, FCfgInput::FunctionSafety)))
    {
        m_self.ExecuteMcode(interlock);
        m_self.Notify(FMessage(FMessageId::ERR_SWITCH_TRIPPED_IDLE));
    }
    if (m_bStartLineEnabled && AnyOnOfFunction(debounced, FCfgInput::FunctionCycleStart))
    {
        m_bStartLineEnabled = false;
        m_self.Notify(FMsgUpdateStartRequest());
    }
}

void FController::FState::ResetDebounce()
{
    for (auto& counter : m_aiDebounce)
        counter = 0;
}

// A threshold of 0 does not debounce: a line is on as soon as it reads on.
FBitGroup FController::GetInputStatusDebounced() const
{
    const int threshold = std::max(1, m_pState->m_iDebounceThreshold.load());
    FBitGroup debounced(INPUT_LINE_COUNT);
    for (int line = 0; line < INPUT_LINE_COUNT; ++line)
        debounced.Set(line, m_pState->m_aiDebounce[line] >= threshold);
    return debounced;
}

int FController::GetDebounceThreshold() const
{
    return m_pState->m_iDebounceThreshold;
}
