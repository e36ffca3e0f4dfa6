/*
 * Runs a real controller against the simulated machine and plays the host's part for the tests.
 * FBoardRig reads a setup, starts the simulation on it, makes the controller and attaches an
 * FReportLog. The log keeps a copy of each report and wakes the tests waiting on it; stop, restart
 * and context reports also queue an action, which the log's own thread carries out by calling back
 * into the controller. One mutex and one condition variable serve the reports, the action queue
 * and its flags. Tests build a rig, connect, home, then queue work.
 */
#include "BoardHarness.h"

#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdProgramFlow.h"
#include "tarvex/common/File.h"
#include "tarvex/config/CfgGroupSetup.h"
#include "tarvex/controller/ControllerFactory.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/messages/MsgUpdate.h"
#include "tarvex/services/Sys.h"
#include "tarvex/services/System.h"
#include "tarvex_test/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

// ---- The report log and UI manager ----

FReportLog::FReportLog() : m_thread([this] { UiManagerLoop(); }) {}

// Quitting goes before queued work: an action already running finishes before the join, those
// still waiting are dropped.
FReportLog::~FReportLog()
{
    {
        std::lock_guard lock(m_mtx);
        m_bQuit = true;
    }
    m_cv.notify_all();
    m_thread.join();
}

// Has to be called before the log is attached, because the posted actions use the pointer without
// testing it for null.
void FReportLog::SetController(FController* controller)
{
    std::lock_guard lock(m_mtx);
    m_pController = controller;
}

// The answers to a report are posted, not made here, so the controller is not called back from
// inside its own notification.
void FReportLog::Update(const SObservable&, const SMessage& message)
{
    const unsigned int id = FMsgUpdate::ReportId(message);
    {
        std::lock_guard lock(m_mtx);
        // The message is only lent for the call, so the log keeps a clone.
        m_lstReports.emplace_back(message.Clone());
    }
    m_cv.notify_all();
    switch (id)
    {
    case FMessageId::STOP:
        // The run is swapped out once the board has come to rest.
        Post(
            [this]
            {
                const auto deadline = std::chrono::steady_clock::now() + WAIT_BOUND;
                // Any mode but Pausing ends the wait, and so does the deadline; the swap-out
                // follows in either case.
                while (m_pController->GetMode() == FController::Pausing &&
                       std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                m_pController->SwapOut();
            });
        break;
    case FMessageId::RESTART:
        Post(
            [this]
            {
                // The restart set takes the axes from where they rest back to the
                // point of the pause, which is where they are.
                FCommandSet set;
                auto* line = new FCmdLine;
                line->SetEnd(FPosSparse(FMachine::Instance().GetCurrMach()));
                // The end comes from GetCurrMach, so it has to be marked as a machine position.
                line->SetEndIsMach(true);
                line->SetMoveMode(FSysEnum::MoveFeed);
                line->SetFeedrate(10.0);
                set.AddTail(line);
                set.ExecuteNow(true);
                m_pController->AddCommandSet(set);
            });
        break;
    case FMessageId::CONTEXT_RESTORED:
        Post([this] { m_pController->ContextRestored(); });
        break;
    default:
        break;
    }
}

void FReportLog::Post(std::function<void()> action)
{
    {
        std::lock_guard lock(m_mtx);
        m_dqActions.push_back(std::move(action));
    }
    // Tests waiting for reports sleep on the same condition variable as the loop, so waking just
    // one thread could wake the wrong one.
    m_cv.notify_all();
}

// Runs the actions one at a time in the order posted, holding the lock except while an action
// runs.
void FReportLog::UiManagerLoop()
{
    std::unique_lock lock(m_mtx);
    for (;;)
    {
        m_cv.wait(lock, [this] { return m_bQuit || !m_dqActions.empty(); });
        if (m_bQuit)
            return;
        std::function<void()> action = std::move(m_dqActions.front());
        m_dqActions.pop_front();
        // Set before the lock is released, so that an empty queue is not taken for finished work
        // while the last action still runs.
        m_bBusy = true;
        // An action can make the controller report, which enters Update and takes this same mutex;
        // holding it here would deadlock.
        lock.unlock();
        action();
        lock.lock();
        m_bBusy = false;
        m_cv.notify_all();
    }
}

// True once the queue is empty and no action is running, false if that takes longer than
// WAIT_BOUND. Actions posted afterwards are not covered.
bool FReportLog::WaitForUiManager() const
{
    std::unique_lock lock(m_mtx);
    return m_cv.wait_for(lock, WAIT_BOUND, [this] { return m_dqActions.empty() && !m_bBusy; });
}

// Counts reports since the last Clear, including those that came before the call, so a report that
// is already in returns at once. To wait for a new one, ask for one more than Count gives.
bool FReportLog::WaitFor(unsigned int id, int count, std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_mtx);
    return m_cv.wait_for(lock, bound,
                         [&]
                         {
                             int seen = 0;
                             for (const auto& report : m_lstReports)
                                 if (FMsgUpdate::ReportId(*report) == id)
                                     ++seen;
                             return seen >= count;
                         });
}

// A snapshot that does not wait; a count of zero says something only after a later report has been
// awaited.
int FReportLog::Count(unsigned int id) const
{
    std::lock_guard lock(m_mtx);
    int seen = 0;
    for (const auto& report : m_lstReports)
        if (FMsgUpdate::ReportId(*report) == id)
            ++seen;
    return seen;
}

// In order of arrival, so tests can compare which report came first.
std::vector<unsigned int> FReportLog::Ids() const
{
    std::lock_guard lock(m_mtx);
    std::vector<unsigned int> ids;
    for (const auto& report : m_lstReports)
        ids.push_back(FMsgUpdate::ReportId(*report));
    return ids;
}

// Searches from the newest back. The caller owns the clone, which outlives a Clear; null when no
// such report is logged.
std::unique_ptr<SMessage> FReportLog::Last(unsigned int id) const
{
    std::lock_guard lock(m_mtx);
    for (auto it = m_lstReports.rbegin(); it != m_lstReports.rend(); ++it)
        if (FMsgUpdate::ReportId(**it) == id)
            return std::unique_ptr<SMessage>((*it)->Clone());
    return nullptr;
}

// Drops the reports but not the actions they have already queued.
void FReportLog::Clear()
{
    std::lock_guard lock(m_mtx);
    m_lstReports.clear();
}

// ---- The rig ----

FSimSettings PoweredUpAtOrigin(int clockMode, double factor)
{
    FSimSettings settings;
    settings.m_adPowerUp = {0.0, 0.0, 0.0, 0.0};
    settings.m_dSwitchOffset = SWITCH_OFFSET;
    settings.m_iClockMode = clockMode;
    settings.m_dClockFactor = factor;
    return settings;
}

void ReadExampleSetup(const std::string& name)
{
    FFile file(std::string(TARVEX_EXAMPLE_MACHINES) + "/" + name);
    if (!file.Open(false))
        throw std::runtime_error("cannot open the setup " + name);
    file.ReadAll();
    FSys::ReadCfgSetup(&file);
    file.Close(false);
    FSys::CfgSetup().Configure();
}

// One folder for the whole process, made on first use, as the engine is initialized with it just
// once.
std::string FBoardRig::DataFolder()
{
    static const FTempFolder folder;
    return folder.Text();
}

// The static's initializer runs once even when threads race for it; if it throws, the next call
// tries again.
void FBoardRig::StartEngine()
{
    static const bool started = []
    {
        // The host path's folder is bin/ of the build tree, so the plug-in
        // folders beside it are the build's.
        FSystem::Initialize(DataFolder(), std::string(TARVEX_BUILD_BIN) + "/board_tests");
        return true;
    }();
    (void)started;
}

FBoardRig::FBoardRig(const std::string& controllerName, const std::string& setupName,
                     const FSimSettings& settings, const std::function<void()>& adjustSetup)
{
    StartEngine();
    // The machine is a singleton that outlives a rig, so it is dropped to keep an earlier test's
    // state out of this one.
    FMachine::Destroy();
    // The simulated machine reads the setup's records on its own thread:
    // it stops while they are read again, and Configure starts it anew.
    Sim().Shutdown();
    ReadExampleSetup(setupName);
    if (adjustSetup)
    {
        // Runs after the file is read so that its values win, and Configure is repeated because
        // the first pass saw the unadjusted records.
        adjustSetup();
        FSys::CfgSetup().Configure();
    }
    Sim().Configure(settings);
    m_pController = FControllerFactory::MakeController(controllerName);
    if (!m_pController)
        throw std::runtime_error("no controller " + controllerName);
    m_log.SetController(m_pController.get());
    // Attached before Configure, so anything reported while configuring is logged too.
    m_pController->Attach(m_log);
    m_pController->Configure();
}

// Queued actions call the controller, so they are waited for before it is destroyed. The
// simulation is shared between rigs, hence the clearing of faults.
FBoardRig::~FBoardRig()
{
    m_log.WaitForUiManager();
    m_pController->Detach(m_log);
    m_pController.reset();
    Sim().ClearFaults();
}

bool FBoardRig::Connect()
{
    // Ready reports from earlier connections stay in the log: with one there already, the wait is
    // for a second.
    const int before = m_log.Count(FMessageId::CONTROLLER_READY);
    m_pController->GoOnline(false, "");
    return m_log.WaitFor(FMessageId::CONTROLLER_READY, before + 1) &&
           m_pController->GetState() == FController::Online;
}

// Homes with all four axis flags set and succeeds only when a new completion report is in and the
// mode is back to Idle.
bool FBoardRig::Home()
{
    const int before = m_log.Count(FMessageId::UPDATE_HOMING_COMPLETE);
    m_pController->Home(FMsgHome({true, true, true, true}, false));
    return m_log.WaitFor(FMessageId::UPDATE_HOMING_COMPLETE, before + 1) && WaitForMode(FController::Idle);
}

// Polls every millisecond, so a mode held only briefly between two looks can be missed. The mode
// is tested before the deadline, so one already reached succeeds whatever the bound.
bool FBoardRig::WaitForMode(FController::Mode mode, std::chrono::milliseconds bound) const
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (m_pController->GetMode() != mode)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Read from the simulation's own axes, not from what the controller reports, so tests can compare
// the two.
FPosition FBoardRig::TruePosition() const
{
    FSimMachine& sim = FSimMachine::Instance();
    return FPosition(sim.GetPosition(0), sim.GetPosition(1), sim.GetPosition(2), sim.GetPosition(3));
}

void FBoardRig::Queue(const std::vector<FPosition>& ends, double feedrate)
{
    for (size_t i = 0; i < ends.size(); ++i)
    {
        const int lineNumber = static_cast<int>(i) + 1;
        FCommandSet set;
        auto* line = new FCmdLine;
        line->SetEnd(FPosSparse(ends[i]));
        line->SetMoveMode(FSysEnum::MoveFeed);
        line->SetFeedrate(feedrate);
        line->SetLineNumber(lineNumber);
        set.AddTail(line);
        set.SetBeginLineNumber(lineNumber);
        set.SetLastLineNumber(lineNumber);
        m_pController->AddCommandSet(set);
    }
    FCommandSet end;
    auto* complete = new FCmdProgramComplete;
    complete->SetLineNumber(static_cast<int>(ends.size()) + 1);
    end.AddTail(complete);
    end.SetBeginLineNumber(static_cast<int>(ends.size()) + 1);
    end.SetLastLineNumber(static_cast<int>(ends.size()) + 1);
    m_pController->AddCommandSet(end);
}

// Keeps just the line entries, so a test can count the moves that ran without other logged events
// getting in.
std::vector<FSimLogEntry> FBoardRig::LoggedLines() const
{
    std::vector<FSimLogEntry> lines;
    for (const FSimLogEntry& entry : FSimMachine::Instance().GetLog())
        if (entry.m_iKind == FSimLogEntry::KindLine)
            lines.push_back(entry);
    return lines;
}

// Meant for streaming into an assertion, where it is evaluated only on failure and shows the state
// at that moment.
std::string FBoardRig::Describe() const
{
    std::string text = "reports:";
    for (unsigned int id : m_log.Ids())
        text += " " + std::to_string(id);
    text += "\nmode " + std::to_string(m_pController->GetMode()) + ", queued " +
            std::to_string(m_pController->GetQueueSize()) + ", handed out " +
            std::to_string(m_pController->GetHandedOutCount()) + "\nboard log:\n";
    for (const std::string& line : FSimMachine::Instance().GetLogLines())
        text += line + "\n";
    return text;
}
