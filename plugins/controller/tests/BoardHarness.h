#pragma once

#include "tarvex/commands/CommandSet.h"
#include "tarvex/common/Position.h"
#include "tarvex/controller/Controller.h"
#include "tarvex/sim/SimMachine.h"
#include "tarvex/utilities/SObserver.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Waits in these tests are bounded: a board that hangs fails its test.
constexpr std::chrono::milliseconds WAIT_BOUND{20000};

// Records every report of a controller, in order, and plays the UI manager's
// part in pauses and resumes on a thread of its own, as the UI manager does:
// 400 swaps the run out once the pause is complete, 402 sends a restart set,
// 21 calls ContextRestored.
//
// Threads: Update runs on whichever thread notifies; m_mtx guards the
// reports and the UI manager's queue; the UI manager thread runs the queued
// actions.
class FReportLog : public SObserver
{
public:
    FReportLog();
    ~FReportLog() override;

    void SetController(FController* controller);
    void Update(const SObservable& source, const SMessage& message) override;

    // True once `count` reports of `id` have arrived within the bound.
    bool WaitFor(unsigned int id, int count = 1, std::chrono::milliseconds bound = WAIT_BOUND) const;
    int Count(unsigned int id) const;
    std::vector<unsigned int> Ids() const;
    // The last report of `id` (a clone), or null.
    std::unique_ptr<SMessage> Last(unsigned int id) const;
    void Clear();
    // Waits until the UI manager has run every action queued so far.
    bool WaitForUiManager() const;

private:
    void Post(std::function<void()> action);
    void UiManagerLoop();

    FController* m_pController = nullptr;
    mutable std::mutex m_mtx; // guards the members below
    mutable std::condition_variable m_cv;
    std::vector<std::unique_ptr<SMessage>> m_lstReports;
    std::deque<std::function<void()>> m_dqActions;
    bool m_bBusy = false;
    bool m_bQuit = false;
    std::thread m_thread;
};

// One board controller connected to the simulated machine: the engine
// started from the build tree (so both controller modules, the comm module
// and the interpreter are loaded), a machine setup from the examples, the
// simulated machine configured from it.
class FBoardRig
{
public:
    FBoardRig(const std::string& controllerName, const std::string& setupName,
              const FSimSettings& settings = FSimSettings(),
              const std::function<void()>& adjustSetup = std::function<void()>());
    ~FBoardRig();

    FController& Controller() { return *m_pController; }
    FReportLog& Log() { return m_log; }
    FSimMachine& Sim() { return FSimMachine::Instance(); }

    // GoOnline and wait for 300 (or what else comes); true when online.
    bool Connect();
    // Homes every axis that gets homed and waits for 709.
    bool Home();
    bool WaitForMode(FController::Mode mode, std::chrono::milliseconds bound = WAIT_BOUND) const;
    // The simulated axes' true positions, machine coordinates.
    FPosition TruePosition() const;

    // A program of feed moves: set i is line i + 1 ending at ends[i]; the last
    // set is a program complete.
    void Queue(const std::vector<FPosition>& ends, double feedrate);
    // Lines of the board's log that record moves (kind line), as (program
    // line, end counts) pairs.
    std::vector<FSimLogEntry> LoggedLines() const;

    // What a failed run leaves behind: the reports' identifiers, the mode and
    // the board's log.
    std::string Describe() const;

    // Starts the engine once per process.
    static void StartEngine();
    static std::string DataFolder();

private:
    FReportLog m_log;
    std::unique_ptr<FController> m_pController;
};

// The simulated mill powered up at its origin, with the switches a little
// beyond the travel's ends, so that the travel counted from the homed zero
// lies between them.
constexpr double SWITCH_OFFSET = 0.2;
FSimSettings PoweredUpAtOrigin(int clockMode = FSimSettings::ClockMax, double factor = 1.0);

// Reads a setup of examples/machines into the engine's configuration.
void ReadExampleSetup(const std::string& name);
