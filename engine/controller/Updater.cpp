/*
 * Each timer tick reaches Update, which while enabled sends the controller's observers the machine
 * position, a clone of the command in progress and the commands finished since the last message.
 * SetCommandProcessing and CommandProcessed feed that state under m_mtxCommands, which UpdateNow
 * takes too.
 */
#include "tarvex/controller/Updater.h"

#include "tarvex/commands/Command.h"
#include "tarvex/controller/Controller.h"
#include "tarvex/messages/MsgUpdatesCommand.h"
#include "tarvex/utilities/STimer.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int MS_PER_SECOND = 1000;
}

FUpdater::FUpdater(FController& controller, int framesPerSecond) : m_controller(controller)
{
    // A rate of zero or less becomes 1, which avoids a division by zero; a rate of 30 gives 1000 /
    // 30 = 33 ms.
    const int rate = std::max(1, framesPerSecond);
    m_pTimer = std::make_unique<STimer>(*this, static_cast<unsigned long>(MS_PER_SECOND / rate), false, 0);
}

// The timer goes first: its last tick may still be in Update.
FUpdater::~FUpdater()
{
    m_pTimer.reset();
}

unsigned long FUpdater::GetIntervalMs() const
{
    return m_pTimer->GetInterval();
}

void FUpdater::SetCommandProcessing(const FCommand* command)
{
    std::lock_guard<std::mutex> guard(m_mtxCommands);
    m_pCommandProcessing.reset();
    if (!command)
        return;
    m_pCommandProcessing.reset(command->Clone());
    m_pCommandProcessing->SetUniqueID(
        static_cast<unsigned long>(reinterpret_cast<uintptr_t>(m_pCommandProcessing.get())));
}

void FUpdater::CommandProcessed()
{
    std::lock_guard<std::mutex> guard(m_mtxCommands);
    if (m_pCommandProcessing)
        m_lstProcessed.push_back(std::move(m_pCommandProcessing));
}

void FUpdater::Enable()
{
    m_bEnabled = true;
}

void FUpdater::Disable()
{
    m_bEnabled = false;
    // Commands finished since the last tick still go out, although ticks are now ignored.
    UpdateNow();
}

void FUpdater::Update(const SObservable&, const SMessage&)
{
    if (m_bEnabled)
        UpdateNow();
}

void FUpdater::UpdateNow()
{
    FMsgUpdateControllerStatus status(m_controller.GetCurrentMachinePosition());
    {
        std::lock_guard<std::mutex> guard(m_mtxCommands);
        if (m_pCommandProcessing)
            status.SetCurrentComand(m_pCommandProcessing->Clone());
        for (auto& command : m_lstProcessed)
            status.AppendCommand(command.release());
        m_lstProcessed.clear();
    }
    // Notified after the lock is released, so an observer may set commands without a deadlock.
    m_controller.Notify(status);
}
