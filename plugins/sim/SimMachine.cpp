/*
 * Wraps the simulated board for use from several threads and drives its clock. A background thread
 * loops over Pass, which ticks the board in large batches or in step with the wall clock, while
 * callers reach the board under m_mutex. Transmit feeds words to the board and hands the answers
 * to the sink, after applying any injected corruption or delay. The condition variable m_changed
 * works both ways: it wakes the clock thread when a caller changes something and wakes waiting
 * callers after ticks have run. Configure starts the thread, and Shutdown or destruction ends it.
 */
#include "tarvex/sim/SimMachine.h"

#include "SimBoard.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
using FClock = std::chrono::steady_clock;
// Ticks run in one go at `max` before the lock is let go for the callers.
constexpr int INT_MAX_BATCH = 200;
} // namespace

// The lock, the clock thread and the link's delivery. m_mutex guards the
// board and every member up to m_bRun; m_sinkMutex guards the sink, is held
// by Transmit around its whole call (taken before m_mutex, never while it is
// held), and is re-entrant because the sink's receiver may send again from
// inside an answer.
class FSimMachine::FImpl
{
public:
    // A std::thread destroyed while still joinable terminates the program, so the thread is joined
    // here first.
    ~FImpl() { Stop(); }

    void Start();
    void Stop();
    void Run();
    // One pass of the clock loop, m_mutex held; false when the thread must end.
    bool Pass(std::unique_lock<std::mutex>& lock);
    int RunDueTicks(FClock::time_point now);
    void RunTicks(int count);
    void Deliver(const std::vector<std::vector<uint32_t>>& answers);
    std::vector<std::vector<uint32_t>> TakeDueLate(FClock::time_point now);

    mutable std::mutex m_mutex;
    // Mutable, like the mutex, because the const getters lock and the const Wait functions wait on
    // it.
    mutable std::condition_variable m_changed;
    FSimBoard m_board;
    bool m_bConfigured = false;
    int m_iClockMode = FSimSettings::ClockMax;
    double m_dFactor = 1.0;
    // Real-time pacing: ticks run since the pacing started at m_paceStart.
    FClock::time_point m_paceStart;
    int64_t m_iPacedTicks = 0;
    // False means the next paced pass sets a new starting point; whatever changes the clock mode
    // or factor must clear it.
    bool m_bPacing = false;
    int m_iCorrupt = 0; // answers still to corrupt
    int m_iLateMs = 0;
    // Delayed answers in the order they were made, each with the time it falls due.
    std::deque<std::pair<FClock::time_point, std::vector<uint32_t>>> m_late;
    bool m_bRun = false;

    std::thread m_thread;
    std::recursive_mutex m_sinkMutex;
    AnswerSink m_sink;
};

// Does nothing while the thread runs, so Configure may be called repeatedly. The new thread blocks
// on m_mutex until this function lets go of it.
void FSimMachine::FImpl::Start()
{
    std::lock_guard lock(m_mutex);
    if (m_bRun)
        return;
    m_bRun = true;
    m_thread = std::thread([this] { Run(); });
}

void FSimMachine::FImpl::Stop()
{
    {
        // The flag changes under the lock so that the clock thread cannot miss it between testing
        // m_bRun and starting to wait.
        std::lock_guard lock(m_mutex);
        m_bRun = false;
    }
    m_changed.notify_all();
    // Join with m_mutex released: the thread needs that lock to see the flag and leave Pass. A
    // second call finds nothing to join and returns.
    if (m_thread.joinable())
        m_thread.join();
}

void FSimMachine::FImpl::Run()
{
    std::unique_lock lock(m_mutex);
    while (Pass(lock))
    {
    }
}

bool FSimMachine::FImpl::Pass(std::unique_lock<std::mutex>& lock)
{
    if (!m_bRun)
        return false;
    const bool fast = m_iClockMode == FSimSettings::ClockMax && m_board.HasWork() && !m_board.IsJogging();
    if (fast)
    {
        // Ticks run here are not tied to wall time, so a later paced stretch must count from a new
        // start.
        m_bPacing = false;
        RunTicks(INT_MAX_BATCH);
        // The lock is dropped between batches so that callers can get in and waiters can test
        // their conditions while the board is busy.
        lock.unlock();
        m_changed.notify_all();
        std::this_thread::yield();
        lock.lock();
        return true;
    }
    // At `max` an idle board lets its clock stand; a jog goes in real time.
    const bool paced = m_iClockMode != FSimSettings::ClockMax || m_board.IsJogging();
    if (paced && RunDueTicks(FClock::now()) > 0)
        m_changed.notify_all();
    if (!paced)
        m_bPacing = false;
    // Waiting releases m_mutex. Paced mode looks again after about a millisecond; a standing clock
    // looks every 50 ms or as soon as it is notified. An early wake does no harm, since the next
    // pass works everything out afresh.
    m_changed.wait_for(lock, paced ? std::chrono::milliseconds(1) : std::chrono::milliseconds(50));
    return true;
}

// Works out how many ticks wall time calls for since m_paceStart, less those already counted. At
// factor 2 after 12.7 ms, 25 ticks are called for; with 20 counted, 5 run now. Measuring from a
// fixed start keeps rounding from adding up.
int FSimMachine::FImpl::RunDueTicks(FClock::time_point now)
{
    if (!m_bPacing)
    {
        m_bPacing = true;
        m_paceStart = now;
        m_iPacedTicks = 0;
    }
    // The factor counts in ClockFactor mode only; a jog under ClockMax is paced at 1.
    const double factor = m_iClockMode == FSimSettings::ClockFactor ? m_dFactor : 1.0;
    const double wallMs = std::chrono::duration<double, std::milli>(now - m_paceStart).count();
    const auto due = static_cast<int64_t>(wallMs * factor) - m_iPacedTicks;
    const int count = static_cast<int>(std::clamp<int64_t>(due, 0, INT_MAX_BATCH));
    // With 500 ticks due, 200 run but all 500 are counted, so the other 300 are skipped for good.
    m_iPacedTicks += due > INT_MAX_BATCH ? due : count; // a host that stalls does not build a backlog
    RunTicks(count);
    return count;
}

void FSimMachine::FImpl::RunTicks(int count)
{
    for (int i = 0; i < count; ++i)
        m_board.Tick();
}

std::vector<std::vector<uint32_t>> FSimMachine::FImpl::TakeDueLate(FClock::time_point now)
{
    std::vector<std::vector<uint32_t>> due;
    // Stops at the first answer not yet due, which keeps the order: if the delay was cut
    // meanwhile, a later answer with an earlier time still waits behind the front one.
    while (!m_late.empty() && m_late.front().first <= now)
    {
        due.push_back(std::move(m_late.front().second));
        m_late.pop_front();
    }
    return due;
}

// Call without m_mutex held, because the sink may call back into the machine and that mutex is not
// recursive. With no sink set, the answers are dropped.
void FSimMachine::FImpl::Deliver(const std::vector<std::vector<uint32_t>>& answers)
{
    std::lock_guard lock(m_sinkMutex);
    if (!m_sink)
        return;
    for (const auto& answer : answers)
        m_sink(answer);
}

// Created on first use; the language makes that initialisation happen once even when threads race
// for it.
FSimMachine& FSimMachine::Instance()
{
    static FSimMachine machine;
    return machine;
}

FSimMachine::FSimMachine() : m_pImpl(std::make_unique<FImpl>()) {}

// Defined here, where FImpl is complete, because unique_ptr needs the full type to delete it.
FSimMachine::~FSimMachine() = default;

void FSimMachine::Configure(const FSimSettings& settings)
{
    {
        std::lock_guard lock(m_pImpl->m_mutex);
        m_pImpl->m_board.Configure(settings);
        m_pImpl->m_iClockMode = settings.m_iClockMode;
        m_pImpl->m_dFactor = settings.m_dClockFactor;
        // Injected link faults and answers still waiting belong to the old setup and are dropped
        // together with the pacing. The sink stays in place.
        m_pImpl->m_bPacing = false;
        m_pImpl->m_iCorrupt = 0;
        m_pImpl->m_iLateMs = 0;
        m_pImpl->m_late.clear();
        m_pImpl->m_bConfigured = true;
    }
    // Outside the block above, since Start takes m_mutex itself and would deadlock if it were
    // still held.
    m_pImpl->Start();
    m_pImpl->m_changed.notify_all();
}

void FSimMachine::ConfigureFile(const std::string& simPath)
{
    Configure(FSimSettings::ReadFile(simPath));
}

bool FSimMachine::IsConfigured() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_bConfigured;
}

void FSimMachine::Shutdown()
{
    m_pImpl->Stop();
}

void FSimMachine::SetClock(int clockMode, double factor)
{
    {
        std::lock_guard lock(m_pImpl->m_mutex);
        m_pImpl->m_iClockMode = clockMode;
        // A factor of zero, below zero or NaN fails the test and becomes 1.0.
        m_pImpl->m_dFactor = factor > 0.0 ? factor : 1.0;
        // Without a new start the new factor would apply to time already past: 10 s at factor 1,
        // then a switch to 2, would make 20000 - 10000 = 10000 ticks due at once.
        m_pImpl->m_bPacing = false;
    }
    m_pImpl->m_changed.notify_all();
}

uint32_t FSimMachine::GetTimeMs() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetTimeMs();
}

uint32_t FSimMachine::GetBoardMs() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetBoardMs();
}

// Waits while another thread is inside Transmit, so once this returns that thread is no longer
// using the old sink.
void FSimMachine::SetAnswerSink(AnswerSink sink)
{
    std::lock_guard lock(m_pImpl->m_sinkMutex);
    m_pImpl->m_sink = std::move(sink);
}

// Returns false when the link is down; the words then never reach the board and the sink is not
// called. True means the board took the words, not that it accepted the request.
bool FSimMachine::Transmit(const std::vector<uint32_t>& words)
{
    // The sink lock first, for the whole call: answers reach the sink in the
    // order the board gave them, late ones before this call's own.
    std::lock_guard sinkLock(m_pImpl->m_sinkMutex);
    std::vector<std::vector<uint32_t>> now;
    {
        std::lock_guard lock(m_pImpl->m_mutex);
        FImpl& impl = *m_pImpl;
        if (!impl.m_board.IsLinkUp())
            return false;
        now = impl.TakeDueLate(FClock::now());
        for (auto& answer : impl.m_board.Receive(words))
        {
            // A corrupt answer has one bit of its line word flipped, which its check word gives away.
            if (impl.m_iCorrupt > 0)
            {
                // Counts answers, not calls: one Transmit that yields three answers uses up three.
                --impl.m_iCorrupt;
                answer[1] ^= 1U;
                impl.m_board.LogEvent("corrupt answer");
            }
            if (impl.m_iLateMs > 0)
                impl.m_late.emplace_back(FClock::now() + std::chrono::milliseconds(impl.m_iLateMs),
                                         std::move(answer));
            else
                now.push_back(std::move(answer));
        }
    }
    // The request may have given an idle board work, so the clock thread is woken instead of
    // sleeping out its wait.
    m_pImpl->m_changed.notify_all();
    // m_mutex is free again by now while the sink lock is still held; Deliver locks it a second
    // time, which the recursive mutex allows.
    m_pImpl->Deliver(now);
    return true;
}

bool FSimMachine::IsLinkUp() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.IsLinkUp();
}

void FSimMachine::AddEvent(const FSimEvent& event)
{
    std::lock_guard lock(m_pImpl->m_mutex);
    m_pImpl->m_board.AddEvent(event);
}

void FSimMachine::InjectFault(const FSimFault& fault)
{
    {
        std::lock_guard lock(m_pImpl->m_mutex);
        FSimBoard& board = m_pImpl->m_board;
        switch (fault.m_iKind)
        {
        case FSimFault::KindLinkDrop:
            board.SetLinkUp(false, "by fault");
            break;
        case FSimFault::KindCorruptWords:
            // Replaces any count still left over; it does not add to it.
            m_pImpl->m_iCorrupt = fault.m_iCount;
            break;
        case FSimFault::KindLateWords:
            m_pImpl->m_iLateMs = fault.m_iDelayMs;
            break;
        case FSimFault::KindBoardReset:
            board.Reset("by fault");
            break;
        case FSimFault::KindDeadSwitch:
            board.GetWorld().KillInput(fault.m_iInput, (board.GetInputs() >> fault.m_iInput & 1U) != 0);
            board.LogEvent("dead input " + std::to_string(fault.m_iInput));
            break;
        default:
            break;
        }
    }
    m_pImpl->m_changed.notify_all();
}

void FSimMachine::ClearFaults()
{
    {
        std::lock_guard lock(m_pImpl->m_mutex);
        m_pImpl->m_board.SetLinkUp(true, "faults cleared");
        m_pImpl->m_iCorrupt = 0;
        m_pImpl->m_iLateMs = 0;
        m_pImpl->m_board.GetWorld().ReviveInputs();
        // The inputs are worked out again at once, because an idle board under ClockMax gets no
        // ticks that could do it later.
        m_pImpl->m_board.UpdateInputs();
    }
    m_pImpl->m_changed.notify_all();
}

// A line out of range is ignored. Otherwise the inputs are refreshed before the lock goes, so
// GetInputs cannot see a state from between the two steps.
void FSimMachine::SetInput(int line, bool on)
{
    if (line < 0 || line >= FSimProtocol::INT_LINES)
        return;
    {
        std::lock_guard lock(m_pImpl->m_mutex);
        m_pImpl->m_board.GetWorld().SetExternal(line, on);
        m_pImpl->m_board.UpdateInputs();
    }
    m_pImpl->m_changed.notify_all();
}

uint32_t FSimMachine::GetInputs() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetInputs();
}

uint32_t FSimMachine::GetOutputs() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetOutputs();
}

double FSimMachine::GetPosition(int axis) const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    // An axis out of range reads as 0.0.
    return axis >= 0 && axis < FSimProtocol::INT_AXES ? m_pImpl->m_board.GetPosition(axis) : 0.0;
}

int FSimMachine::GetBoardType() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetBoardType();
}

int FSimMachine::GetState() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetState();
}

double FSimMachine::GetSpindleRpm() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetWorld().GetSpindleRpm();
}

uint32_t FSimMachine::GetSpindleIndexCount() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetWorld().GetSpindleIndex();
}

uint64_t FSimMachine::GetSpindleEncoderCount() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    return m_pImpl->m_board.GetWorld().GetSpindleEncoder();
}

void FSimMachine::SetTool(int tool)
{
    std::lock_guard lock(m_pImpl->m_mutex);
    m_pImpl->m_board.GetWorld().SetTool(tool);
    m_pImpl->m_board.UpdateInputs();
}

std::vector<FSimLogEntry> FSimMachine::GetLog() const
{
    std::lock_guard lock(m_pImpl->m_mutex);
    // Returns a copy, so the caller can walk it while the board goes on logging.
    return m_pImpl->m_board.GetLog();
}

std::vector<std::string> FSimMachine::GetLogLines() const
{
    std::vector<std::string> lines;
    // GetLog takes and releases the lock itself, so formatting does not hold up the clock thread;
    // locking here as well would deadlock.
    for (const FSimLogEntry& entry : GetLog())
        lines.push_back(entry.Format());
    return lines;
}

void FSimMachine::ClearLog()
{
    std::lock_guard lock(m_pImpl->m_mutex);
    m_pImpl->m_board.ClearLog();
}

// Returns true as soon as the board is idle with no work left, or false if the bound passes first.
// A board already idle returns at once, so send the requests before waiting.
bool FSimMachine::WaitForIdle(std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_pImpl->m_mutex);
    return m_pImpl->m_changed.wait_for(lock, bound,
                                       [this] {
                                           return m_pImpl->m_board.GetState() == FSimProtocol::StateIdle &&
                                                  !m_pImpl->m_board.HasWork();
                                       });
}

// Waits for at least this many entries in the whole log, not for new ones; ClearLog starts the
// count again from zero.
bool FSimMachine::WaitForLogSize(size_t entries, std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_pImpl->m_mutex);
    return m_pImpl->m_changed.wait_for(lock, bound,
                                       [&] { return m_pImpl->m_board.GetLog().size() >= entries; });
}
