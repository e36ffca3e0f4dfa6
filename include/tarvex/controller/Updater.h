#pragma once

#include "tarvex/utilities/SObserver.h"

#include <atomic>
#include <list>
#include <memory>
#include <mutex>

class FCommand;
class FController;
class STimer;

// Sends the controller's status (update 738) to its observers at the
// viewport frame rate while motion runs: the machine position, the command
// being processed and the commands processed since the last status.
//
// Threads: the timer's thread runs `Update`; the controller's execution
// thread calls `SetCommandProcessing` and `CommandProcessed`; the controller
// thread calls `Enable` and `Disable`. m_mtxCommands guards the held command
// and the processed list; the enabled flag is atomic.
class FUpdater : public SObserver
{
public:
    // The timer ticks every 1000 / framesPerSecond ms (integer division); a
    // rate below 1 counts as 1 frame per second.
    FUpdater(FController& controller, int framesPerSecond);
    FUpdater(const FUpdater&) = delete;
    FUpdater& operator=(const FUpdater&) = delete;
    ~FUpdater() override;

    // Holds a clone of `command` (none for null) as the command in progress,
    // its unique identifier set to the clone's own address.
    void SetCommandProcessing(const FCommand* command);
    // The held command joins the processed commands.
    void CommandProcessed();
    void Enable();
    // Stops the periodic status and sends one last one.
    void Disable();
    bool IsEnabled() const { return m_bEnabled; }

    // The timer's tick: a status when enabled.
    void Update(const SObservable& source, const SMessage& message) override;

    unsigned long GetIntervalMs() const;

private:
    void UpdateNow();

    FController& m_controller;
    std::unique_ptr<STimer> m_pTimer;

    std::mutex m_mtxCommands; // guards the two members below
    std::unique_ptr<FCommand> m_pCommandProcessing;
    std::list<std::unique_ptr<FCommand>> m_lstProcessed;

    std::atomic<bool> m_bEnabled{false};
};
