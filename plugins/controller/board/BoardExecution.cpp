// The execution thread: takes command sets, keeps the board's buffer filled,
// completes every command in order, and holds or stops the run.
#include "BoardController.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdMachine.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex/utilities/SProcess.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
// While moves are in the board, the thread polls its status this often.
constexpr auto RUN_POLL = std::chrono::milliseconds(1);
constexpr auto IDLE_POLL = std::chrono::milliseconds(10);
// Commands taken ahead of the board, so that its buffer never waits for a set.
constexpr int LOOKAHEAD_COMMANDS = 64;
// A hold or stop that has not come to rest after this long has lost its board.
constexpr auto REST_BOUND = std::chrono::seconds(30);

bool IsMotion(const FCommand& command)
{
    const unsigned int id = command.GetID();
    return id == FCommand::ID_LINE || id == FCommand::ID_ARC || id == FCommand::ID_DWELL;
}

void SleepSeconds(double seconds)
{
    if (seconds > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
} // namespace

void FBoardController::WakeExecution()
{
    {
        std::lock_guard lock(m_mtxRun);
        ++m_uWakeSerial;
    }
    m_cvRun.notify_all();
}

void FBoardController::DoStart()
{
    {
        std::lock_guard lock(m_mtxRun);
        m_bRunRequested = true;
    }
    WakeExecution();
}

void FBoardController::ProcessQueuedCommands()
{
    uint64_t serial = 0;
    const Mode mode = GetMode();
    {
        std::lock_guard lock(m_mtxRun);
        m_bRunRequested = true;
        if (mode != Running)
            ++m_iTakeRequests;
        serial = ++m_uWakeSerial;
    }
    m_cvRun.notify_all();
    // The controller thread's execute-now loop goes on with the next set only
    // once these have run: wait for a pass that found nothing more to take.
    if (SProcess::CurrentThreadId() != GetControllerThreadId() || (mode != ExecutingNow && mode != Resuming))
        return;
    std::unique_lock lock(m_mtxRun);
    m_cvRun.wait(lock, [&] { return m_bQuit || m_uDrainedSerial >= serial || GetMode() != mode; });
}

void FBoardController::DoStopRun()
{
    {
        std::lock_guard lock(m_mtxRun);
        m_bStopRequested = true;
    }
    WakeExecution();
}

void FBoardController::DoFeedHold()
{
    {
        std::lock_guard lock(m_mtxRun);
        m_bHoldRequested = true;
    }
    WakeExecution();
}

int FBoardController::GetHardwareQueueDepth() const
{
    return m_iBufferedMoves.load();
}

bool FBoardController::IsHardwareIdle() const
{
    return m_bBoardIdle.load();
}

void FBoardController::ExecutionLoop()
{
    std::unique_lock lock(m_mtxRun);
    while (!m_bQuit)
    {
        const bool work = m_bRunRequested || m_bHoldRequested || m_bStopRequested || !m_dqPending.empty() ||
                          RunIsStopping();
        if (!work)
        {
            m_uDrainedSerial = m_uWakeSerial;
            m_bBoardIdle = true;
            m_cvRun.notify_all();
            // Stop only sets the mode: a run waiting for sets is looked at
            // now and then.
            m_cvRun.wait_for(lock, IDLE_POLL);
            continue;
        }
        const uint64_t serial = m_uWakeSerial;
        lock.unlock();
        const bool more = RunPass();
        lock.lock();
        if (!more && serial == m_uWakeSerial)
            m_bRunRequested = false;
        else if (more)
            m_cvRun.wait_for(lock, RUN_POLL, [&] { return m_bQuit || m_uWakeSerial != serial; });
    }
}

bool FBoardController::RunPass()
{
    bool hold = false;
    bool stop = false;
    {
        std::lock_guard lock(m_mtxRun);
        hold = std::exchange(m_bHoldRequested, false);
        stop = std::exchange(m_bStopRequested, false);
    }
    try
    {
        if (GetState() != Online)
        {
            ForgetPending();
            return false;
        }
        const Mode mode = GetMode();
        if (RunIsStopping() || (stop && !m_dqPending.empty()))
        {
            StopRun();
            return false;
        }
        if (hold || mode == Pausing)
        {
            HoldRun();
            return false;
        }
        const bool took = TakeSets();
        FillBoard();
        const FSimStatus status = ReadStatus();
        CheckBoardStatus(status);
        const bool progressed = RunFront(status);
        return took || progressed || !m_dqPending.empty();
    }
    catch (const FMessage& error)
    {
        HandleRunError(error);
        return false;
    }
}

bool FBoardController::RunIsStopping() const
{
    // Single operations and jogs end their own moves.
    const ControllerMotion motion = GetMotion();
    return GetMode() == Stopping && (motion == ControllerMotion::Run || motion == ControllerMotion::RunLines);
}

int FBoardController::UnsentCount() const
{
    int unsent = 0;
    for (const FPending& pending : m_dqPending)
        if (pending.m_iSequence < 0)
            ++unsent;
    return unsent;
}

bool FBoardController::TakeSets()
{
    bool took = false;
    while (UnsentCount() < LOOKAHEAD_COMMANDS)
    {
        if (m_dqPending.empty())
        {
            m_posPlanned = MachinePositionOf(ReadStatus());
            m_dBufferedSeconds = 0.0;
            m_iBufferedMoves = 0;
        }
        const Mode mode = GetMode();
        std::shared_ptr<FCommandSet> owned;
        const FCommandSet* set = nullptr;
        if (mode == Running)
            set = GetNextCommands();
        else
            set = (owned = TakeOwnedSet(mode)).get();
        if (set == nullptr)
            break;
        ProcessingCommands();
        AddPending(*set, owned);
        took = true;
        m_bBoardIdle = false;
    }
    return took;
}

// Outside Running the base hands out nothing: a set it asked for is taken
// from the queue's head and is this controller's. An execute-now set is taken
// one at a time (the base's loop looks at the head between them); a sequence
// during a pause or a resume's restart set is taken whole, and only while the
// run it interrupts waits in the backup context.
std::shared_ptr<FCommandSet> FBoardController::TakeOwnedSet(Mode mode)
{
    const bool interrupting = (mode == Paused || mode == Resuming) && HasBackupContext();
    {
        std::lock_guard lock(m_mtxRun);
        if (m_iTakeRequests <= 0 || (mode != ExecutingNow && !interrupting))
        {
            m_iTakeRequests = 0;
            return nullptr;
        }
        if (mode == ExecutingNow)
            --m_iTakeRequests;
    }
    std::shared_ptr<FCommandSet> set = GetNextCommandSet();
    if (!set)
    {
        std::lock_guard lock(m_mtxRun);
        m_iTakeRequests = 0;
    }
    return set;
}

void FBoardController::AddPending(const FCommandSet& set, const std::shared_ptr<FCommandSet>& owned)
{
    for (const FCommand* command : set)
        m_dqPending.push_back(FPending{command, IsMotion(*command), -1, 0.0, owned});
}

void FBoardController::FillBoard()
{
    for (FPending& pending : m_dqPending)
    {
        // A command of another kind runs once the moves before it are done.
        if (!pending.m_bMotion)
            return;
        if (pending.m_iSequence >= 0)
            continue;
        if (!HasRoomFor(m_dBufferedSeconds, m_iBufferedMoves.load()))
            return;
        SendMotion(pending);
        if (pending.m_iSequence < 0)
            return;
    }
}

void FBoardController::SendMotion(FPending& pending)
{
    const FCommand& command = *pending.m_pCommand;
    const std::array<int64_t, FSimProtocol::INT_AXES> zero = GetZeroCounts();
    // A board that cannot change the speed of buffered moves gets the
    // override in the feed of every move sent after it changed.
    const double factor = OverridesAtOnce() ? 1.0 : m_dOverride.load();
    double seconds = 0.0;
    FSimRequest request;
    FPosition end = m_posPlanned;
    switch (command.GetID())
    {
    case FCommand::ID_LINE:
        request =
            m_moves.MakeLine(static_cast<const FCmdLine&>(command), m_posPlanned, zero, factor, seconds);
        end = FBoardMoves::MachineEnd(static_cast<const FCmdLine&>(command), m_posPlanned);
        break;
    case FCommand::ID_ARC:
        request = m_moves.MakeArc(static_cast<const FCmdArc&>(command), m_posPlanned, zero, factor, seconds);
        end = FBoardMoves::MachineEnd(static_cast<const FCmdArc&>(command), m_posPlanned);
        break;
    default:
        request = FBoardMoves::MakeDwell(static_cast<const FCmdDwell&>(command), seconds);
        break;
    }
    if (command.GetID() == FCommand::ID_LINE && request.m_uAxisMask == 0)
    {
        // A move that moves no axis by a count (a restart set's move to
        // where the axes stand, say) is done once the moves before it are.
        pending.m_bMotion = false;
        return;
    }
    if (!std::isfinite(seconds))
        throw FMessage(FMessageId::ERR_FEEDRATE_ZERO);
    const FSimAnswer answer = Transact(request);
    if (answer.m_iCode == FSimProtocol::AnswerRefused)
    {
        // A full buffer takes the move at a later pass; anything else the
        // board will never take.
        if (answer.m_iRefusal == FSimProtocol::RefusalBufferFull)
            return;
        throw FMessage(FMessageId::ERR_BAD_DATA);
    }
    pending.m_iSequence = answer.m_iSequence;
    pending.m_dSeconds = seconds;
    m_posPlanned = end;
    m_dBufferedSeconds += seconds;
    ++m_iBufferedMoves;
}

bool FBoardController::RunFront(const FSimStatus& status)
{
    // Every move up to the last one the board finished is done; an idle
    // board has finished them all.
    size_t done = 0;
    const bool boardIdle = status.m_iState == FSimProtocol::StateIdle && status.m_iRunningSequence < 0;
    for (size_t i = 0; i < m_dqPending.size(); ++i)
    {
        const FPending& pending = m_dqPending[i];
        if (pending.m_iSequence < 0 && pending.m_bMotion)
            break;
        if (pending.m_iSequence == status.m_iLastSequence || (boardIdle && pending.m_iSequence >= 0))
            done = i + 1;
    }
    ReportPosition(MachinePositionOf(status), nullptr, false);

    bool progressed = false;
    while (!m_dqPending.empty())
    {
        FPending front = m_dqPending.front();
        if (front.m_bMotion)
        {
            if (done == 0)
                break;
            --done;
            m_dBufferedSeconds -= front.m_dSeconds;
            --m_iBufferedMoves;
        }
        else if (!ExecuteOther(*front.m_pCommand))
            return true; // the run is being held or stopped; the next pass sees it
        else if (done > 0)
            --done;
        m_dqPending.pop_front();
        if (front.m_bMotion)
            ReportPosition(MachinePositionOf(status), front.m_pCommand, true);
        CommandComplete(front.m_pCommand);
        progressed = true;
    }
    if (m_dqPending.empty())
        m_dBufferedSeconds = 0.0;
    return progressed;
}

bool FBoardController::ExecuteOther(const FCommand& command)
{
    if (command.GetID() != FCommand::ID_OUTPUT_LINE)
        return ProcessCommand(&command);
    const auto& output = static_cast<const FCmdOutputLine&>(command);
    if (output.DelayIsBefore())
        SleepSeconds(output.GetDelay());
    DoSetOutputLines(output.GetOutputLines());
    if (!output.DelayIsBefore())
        SleepSeconds(output.GetDelay());
    return true;
}

void FBoardController::CheckBoardStatus(const FSimStatus& status)
{
    if (status.m_iState == FSimProtocol::StateFault)
    {
        Stop(FMsgPause::InitiatedByEngine, "The board stopped with a fault.");
        return;
    }
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        ThrowIfLimitTripped(status, axis, FSysEnum::PolarityNegative);
        ThrowIfLimitTripped(status, axis, FSysEnum::PolarityPositive);
    }
}

FSimStatus FBoardController::RestBoard(int code)
{
    FSimRequest request;
    request.m_iCode = code;
    Transact(request);
    const auto deadline = std::chrono::steady_clock::now() + REST_BOUND;
    for (;;)
    {
        const FSimStatus status = ReadStatus();
        // At rest: idle, or holding (the board reports moving until a hold
        // has brought the path to rest).
        if (status.m_iState == FSimProtocol::StateIdle || status.m_iState == FSimProtocol::StateFault ||
            status.m_iState == FSimProtocol::StateHolding)
            return status;
        if (std::chrono::steady_clock::now() > deadline)
            throw FMessage(FMessageId::ERR_RESPONSE_TIMEOUT);
        std::this_thread::sleep_for(RUN_POLL);
    }
}

void FBoardController::HoldRun()
{
    RestBoard(FSimProtocol::RequestFeedHold);
    // The held moves are dropped from the board: the sets they came from go
    // back to the queue, and the next start sends their ends again from
    // where the axes came to rest.
    const FSimStatus status = RestBoard(FSimProtocol::RequestStop);
    RunFront(status);
    ForgetPending();
    PauseComplete();
    OnStopMotion();
}

void FBoardController::StopRun()
{
    const FSimStatus status = RestBoard(FSimProtocol::RequestStop);
    ReportPosition(MachinePositionOf(status), nullptr, true);
    DropRun();
}

void FBoardController::DropRun()
{
    ForgetPending();
    // The motion has come to rest; the run's sets, queued and in hand, go
    // with it (no sequence completes): a stopped run is loaded again to run
    // again.
    OnStopMotion();
    Unload(true);
}

void FBoardController::ForgetPending()
{
    m_dqPending.clear();
    m_dBufferedSeconds = 0.0;
    m_iBufferedMoves = 0;
}

void FBoardController::HandleRunError(const FMessage& error)
{
    ForgetPending();
    if (IsCommError(error))
    {
        // SendData has already taken the controller offline for a failed
        // send; to the run that is its lost connection.
        const bool sendFailed = error.GetID() == FMessageId::ERR_CANNOT_CONNECT;
        if (!sendFailed)
            HandleCommErrorBasic();
        Notify(FMessage(sendFailed ? FMessageId::ERR_CONNECTION_LOST : error.GetID()));
        DropRun();
        return;
    }
    Notify(error);
    if (GetMode() == Stopping || GetMode() == Pausing)
        return;
    Stop(FMsgPause::InitiatedByEngine, "");
}
