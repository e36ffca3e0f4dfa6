// Connection, lines, spindle and the slots both boards answer alike.
#include "BoardController.h"

#include "BoardLink.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/common/BitAction.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"
#include "tarvex/utilities/SCommData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

namespace
{
// The comm module every board talks through.
const char COMM_MODULE[] = "SimLink";
// The largest angle of one arc section the boards take at once.
constexpr double ARC_SECTION_ANGLE = std::numbers::pi / 2.0;
// A spindle index pulse is waited for at most this long (wall time).
constexpr auto INDEX_BOUND = std::chrono::seconds(2);
constexpr auto INDEX_POLL = std::chrono::milliseconds(1);
// Along a move the position is reported at most this often (wall time).
constexpr int POSITION_REPORT_MS = 20;
} // namespace

FBoardController::FBoardController(std::string name)
    : m_strName(std::move(name)), m_thread([this] { ExecutionLoop(); })
{
    m_info.m_strName = m_strName;
}

FBoardController::~FBoardController()
{
    Shutdown();
}

// The flag is set under m_mtxRun so that the execution thread cannot test it, miss the
// notification and then go to sleep. The execution thread is joined before StopThread because it
// still posts requests while it runs. The joinable test lets a second call, such as the
// destructor's after an explicit one, skip the join.
void FBoardController::Shutdown()
{
    {
        std::lock_guard lock(m_mtxRun);
        m_bQuit = true;
    }
    m_cvRun.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    StopThread();
}

// Returns a copy taken under the lock, so the values of all axes come from the same ReadCounters.
std::array<int64_t, FSimProtocol::INT_AXES> FBoardController::GetZeroCounts() const
{
    std::lock_guard lock(m_mtxCounters);
    return m_aiZeroCounts;
}

// Before DoGoOnline has built the link there is nothing to talk through, and the call throws. A
// refusal by the board is returned like any other answer; callers that cannot accept one use
// Command.
FSimAnswer FBoardController::Transact(const FSimRequest& request)
{
    if (m_pLink == nullptr)
        throw FMessage(FMessageId::ERR_CANNOT_CONNECT);
    return m_pLink->Transact(request);
}

// Turns a refusal into ERR_BAD_DATA, which IsCommunicationError counts as a communication error.
// Other answer codes are passed on unchecked.
FSimAnswer FBoardController::Command(const FSimRequest& request)
{
    FSimAnswer answer = Transact(request);
    if (answer.m_iCode == FSimProtocol::AnswerRefused)
        throw FMessage(FMessageId::ERR_BAD_DATA);
    return answer;
}

FSimStatus FBoardController::ReadStatus()
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestStatus;
    const FSimAnswer answer = Transact(request);
    if (answer.m_iCode != FSimProtocol::AnswerStatus)
        throw FMessage(FMessageId::ERR_BAD_DATA);
    // Locked only after the exchange, so waiting for the board does not block readers of the
    // counters.
    std::lock_guard lock(m_mtxCounters);
    m_lastStatus = answer.m_status;
    return answer.m_status;
}

// Subtracts each axis's zero count before converting. At 1000 counts per unit, a board counter of
// 12000 with a zero count of 2000 gives 10 units.
FPosition FBoardController::MachinePositionOf(const FSimStatus& status) const
{
    std::lock_guard lock(m_mtxCounters);
    FPosition position;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        position.SetValue(axis, m_moves.FromCounts(axis, status.m_aiPosition[axis] - m_aiZeroCounts[axis]));
    return position;
}

// Limits reports to one per POSITION_REPORT_MS, except that the end of a move is always reported.
// With a report at 0 ms, a call at 12 ms only stores the coordinates and one at 25 ms reports
// again. Stored positions do not move m_tpLastReport, so frequent calls cannot hold reports off
// for good. UpdatePosition runs after the lock is released.
void FBoardController::ReportPosition(const FPosition& position, const FCommand* command, bool endOfMove)
{
    {
        std::lock_guard lock(m_mtxReport);
        const auto now = std::chrono::steady_clock::now();
        if (!endOfMove && now - m_tpLastReport < std::chrono::milliseconds(POSITION_REPORT_MS))
        {
            SetMachineCoordinates(position);
            return;
        }
        m_tpLastReport = now;
    }
    UpdatePosition(position, command, endOfMove, false, FMsgUpdatePosition::TriggerMotion);
}

// ---- Connection ----

void FBoardController::DoGoOnline()
{
    // The sender and link are built once; going online again uses the same pair.
    if (GetCommSender() == nullptr)
    {
        std::unique_ptr<FCommSender> sender = FCommFactory::MakeSender(COMM_MODULE);
        if (!sender)
            throw FMessage(FMessageId::ERR_CANNOT_CONNECT);
        auto link = std::make_unique<FBoardLink>([this](const SCommData& block) { SendData(block); });
        // Ownership moves to SetCommLink just below, so the plain pointer has to be taken first.
        // It is valid only while that link exists.
        m_pLink = link.get();
        SetCommLink(std::move(sender), std::move(link));
    }
    PreInitializationComplete();
}

void FBoardController::OnPreInitializationComplete()
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestConnect;
    const FSimAnswer answer = Transact(request);
    // Another board on the link is no board of ours: connecting fails.
    if (answer.m_iCode != FSimProtocol::AnswerConnect || answer.m_identity.m_iBoardType != BoardType())
    {
        InitializationError();
        return;
    }
    m_info.m_iBoardType = answer.m_identity.m_iBoardType;
    m_info.m_uFirmware = answer.m_identity.m_uFirmware;
    m_info.m_iBufferMs = answer.m_identity.m_iBufferMs;
    m_info.m_iBufferSlots = answer.m_identity.m_iBufferSlots;
    m_bHiSpeed = answer.m_identity.m_bHiSpeed;
    // A board that reports no slots still counts as having one.
    m_iBufferSlots = std::max(answer.m_identity.m_iBufferSlots, 1);
    // The order matters: ReadCounters sets the zero counts that MachinePositionOf subtracts, so it
    // must run before the first position is reported.
    ReadCounters(answer.m_identity);
    ConfigureAxes();
    ReportPosition(MachinePositionOf(ReadStatus()), nullptr, true);
    PostInitializationComplete();
}

// Ties the board's counters to the machine's position. With a counter of 5000 and the machine at 3
// units of 1000 counts, the zero count becomes 5000 - 3000 = 2000, and the same counter then reads
// back as 3. When the counters are known and the board was not reset, nothing changes, so movement
// since the last connection shows up in the position.
void FBoardController::ReadCounters(const FSimIdentity& identity)
{
    FMachine& machine = FMachine::Instance();
    std::lock_guard lock(m_mtxCounters);
    if (identity.m_bWasReset || !m_bCountersKnown)
    {
        // The counters count from wherever the board woke up: the machine
        // keeps the position it had, and a reset board knows no machine zero.
        if (identity.m_bWasReset)
            machine.SetMachineZeroSet(false);
        const FPosition position = machine.GetCurrMach();
        for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
            m_aiZeroCounts[axis] =
                identity.m_aiCounter[axis] - m_moves.ToCounts(axis, position.GetValue(axis));
        m_bCountersKnown = true;
    }
}

double FBoardController::CountsPerUnit(int axis) const
{
    return FSimProtocol::CountsPerUnit(BoardType(), FSys::CfgAxis(axis), FSys::CfgAxisServo(axis));
}

FSimRequest FBoardController::MakeAxisSetup(int axis) const
{
    const FCfgAxis& cfg = FSys::CfgAxis(axis);
    const double countsPerUnit = CountsPerUnit(axis);
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestAxisSetup;
    request.m_iAxis = axis;
    // The configured feedrate is per minute and the board's velocity per second: 6000 units a
    // minute at 1000 counts per unit gives 6000 / 60 * 1000 = 100000 counts a second. The ramp
    // rate below is scaled by the counts alone.
    request.m_fVelocityMax = static_cast<float>(cfg.m_dFeedrateMaxRamp / 60.0 * countsPerUnit);
    request.m_fAccel = static_cast<float>(cfg.m_dRamprate * countsPerUnit);
    return request;
}

void FBoardController::ConfigureAxes()
{
    // A refused setup throws out of the loop, leaving the later axes without their setup.
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        Command(MakeAxisSetup(axis));
    if (OverridesAtOnce())
        DoSetFeedrateOverride(m_dOverride.load());
}

void FBoardController::DoConfigure()
{
    // The factors are worked out before locking, so the lock covers only the switch to the new
    // set.
    std::array<double, FSimProtocol::INT_AXES> countsPerUnit{};
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        countsPerUnit[axis] = CountsPerUnit(axis);
    std::lock_guard lock(m_mtxCounters);
    m_moves.Configure(countsPerUnit);
}

void FBoardController::DoGoOffline()
{
    // The execution thread sees the state and drops what it had sent.
    WakeExecution();
}

// Connects again after the reset because the answer to a connect request carries the fresh
// counters. Clearing m_bCountersKnown makes ReadCounters take new zero counts even if the identity
// does not report a reset. The inner block releases the lock before ReadCounters takes it.
void FBoardController::DoResetHardware()
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestReset;
    Command(request);
    FSimRequest connect;
    connect.m_iCode = FSimProtocol::RequestConnect;
    const FSimAnswer answer = Transact(connect);
    {
        std::lock_guard lock(m_mtxCounters);
        m_bCountersKnown = false;
    }
    ReadCounters(answer.m_identity);
    ConfigureAxes();
}

// Separates trouble in the exchange with the board from errors of the machine, such as
// ERR_THREAD_RPM, which gives false.
bool FBoardController::IsCommunicationError(const FMessage& error)
{
    switch (error.GetID())
    {
    case FMessageId::ERR_CANNOT_CONNECT:
    case FMessageId::ERR_CONNECTION_LOST:
    case FMessageId::ERR_RESPONSE_TIMEOUT:
    case FMessageId::ERR_BAD_DATA:
        return true;
    default:
        return false;
    }
}

void FBoardController::OnDeferredRequest()
{
    // Posted by the execution thread when a run has ended: the board's own
    // word on where the axes came to rest.
    if (GetState() == Online)
        ReportPosition(MachinePositionOf(WaitForBoardIdle()), nullptr, true);
}

// ---- Lines and spindle ----

FBitGroup FBoardController::ReadInputLines()
{
    const FSimStatus status = ReadStatus();
    const int count = std::clamp(InputLineCount(), 0, FSimProtocol::INT_LINES);
    // A count of 4 gives the mask 0xF and a count of 0 gives 0. Shifting a 32-bit value by 32 is
    // undefined, hence the separate case. Lines beyond the count read as off.
    const uint32_t readable = count >= 32 ? ~0u : (1u << count) - 1u;
    FBitGroup lines(FSimProtocol::INT_LINES);
    lines.SetFromMask(status.m_uInputs & readable);
    return lines;
}

void FBoardController::DoWriteOutputLines(const FBitAction& changes)
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestOutputs;
    for (int line = 0; line < std::min(changes.GetSize(), FSimProtocol::INT_LINES); ++line)
    {
        if (changes.IsUnchanged(line))
            continue;
        request.m_uOutputMask |= 1u << line;
        if (changes.IsOn(line))
            request.m_uOutputValues |= 1u << line;
    }
    Command(request);
}

// Splits the signed speed into a magnitude and a direction: -1200 is sent as 1200 rpm with
// direction -1, and 0 as direction 0.
void FBoardController::DoWriteSpindleSpeed(double speed)
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestSpindle;
    request.m_fSpindleRpm = static_cast<float>(std::fabs(speed));
    request.m_iSpindleDirection = speed > 0.0 ? 1 : speed < 0.0 ? -1 : 0;
    Command(request);
}

double FBoardController::ReadSpindleSpeed()
{
    return ReadStatus().m_fSpindleRpm;
}

void FBoardController::SetSpindleMonitoring(bool on)
{
    // The board counts index pulses whether or not anyone watches; switching
    // monitoring on only needs a spindle that turns.
    if (on && GetRequestedSpindleSpeed() != 0.0 && ReadSpindleSpeed() == 0.0)
        throw FMessage(FMessageId::ERR_THREAD_RPM);
}

void FBoardController::DoSetFeedrateOverride(double feedrateOverride)
{
    // Stored even when nothing is sent, so that ConfigureAxes can use the latest value.
    m_dOverride = feedrateOverride;
    if (OverridesAtOnce() && GetState() == Online)
    {
        FSimRequest request;
        request.m_iCode = FSimProtocol::RequestOverride;
        request.m_fOverride = static_cast<float>(feedrateOverride);
        Command(request);
    }
}

// Sends one request per word at consecutive addresses: three words from address 16 go to 16, 17
// and 18. If the board refuses one, the call throws and the words before it stay written. An empty
// list sends nothing.
void FBoardController::WriteEeprom(int address, const std::vector<uint32_t>& words)
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestEepromWrite;
    for (uint32_t word : words)
    {
        request.m_iAddress = address++;
        request.m_uValue = word;
        Command(request);
    }
}

bool FBoardController::UsbIsHiSpeed()
{
    return m_bHiSpeed.load();
}

void FBoardController::DoSetUsbDataRate(bool hiSpeed)
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestUsbRate;
    request.m_bHiSpeed = hiSpeed;
    Command(request);
    // Reached only when the board accepted the change; a refusal throws in Command and keeps the
    // old rate.
    m_bHiSpeed = hiSpeed;
}

// ---- Threading: the board has no spindle-synchronised moves; a pass starts
// at the spindle's index so that every pass cuts the same helix ----

void FBoardController::DoThreadInitiate(double, double)
{
    if (ReadSpindleSpeed() <= 0.0)
        throw FMessage(FMessageId::ERR_THREAD_RPM);
}

void FBoardController::DoThreadTerminate()
{
    WaitForBoardIdle();
}

// Watches the board's pulse counter instead of the pulse itself, so one that falls between two
// polls is still noticed. Comparing for inequality also works when the counter wraps. A spindle
// that stops makes the call throw after INDEX_BOUND instead of waiting for ever.
void FBoardController::DoStartThreadPass(double)
{
    const uint32_t index = ReadStatus().m_uSpindleIndex;
    const auto deadline = std::chrono::steady_clock::now() + INDEX_BOUND;
    while (ReadStatus().m_uSpindleIndex == index)
    {
        if (std::chrono::steady_clock::now() > deadline)
            throw FMessage(FMessageId::ERR_THREAD_RPM);
        std::this_thread::sleep_for(INDEX_POLL);
    }
}

void FBoardController::DoEndThreadPass()
{
    WaitForBoardIdle();
}

// ---- Slots answered from the machine's model ----

bool FBoardController::CheckSafeMoveAxis(const FPosition& from, const FPosSparse& to, int axis)
{
    // Tested before the configuration is read, because axis is used there as an index.
    if (axis < 0 || axis >= FSimProtocol::INT_AXES || !to.IsSpecified(axis))
        return false;
    const FCfgAxis& cfg = FSys::CfgAxis(axis);
    if (cfg.m_iActuator != FSysEnum::ActuatorRotary)
        return false;
    // A rotary move may take its own feedrate when it stays in its travel.
    const double target = FMachine::Instance().ProgramToMachine(to.GetValue(axis), axis);
    // Both sides are machine coordinates: the target was converted above, and from must already be
    // one. An axis that does not move gives false, and one without an envelope limit accepts any
    // target.
    return std::fabs(target - from.GetValue(axis)) > 0.0 &&
           (!cfg.m_bHasEnvLimit || cfg.IsWithinTravelLimits(target));
}

int FBoardController::GetPostScanSleepMs()
{
    // Long enough for a full buffer to run out.
    if (m_info.m_iBufferMs > 0)
        return m_info.m_iBufferMs;
    // Used when the board reported no buffer time. The setting is in seconds, so 0.25 gives 250
    // ms.
    return static_cast<int>(std::lround(FSys::CfgMain().m_dBufferSec * 1000.0));
}

const FControllerInfo* FBoardController::GetControllerInfo()
{
    // Points into this controller, so it is valid only as long as the controller; connecting fills
    // in the board's values.
    return &m_info;
}

void FBoardController::GetArcSectionParameters(const FCmdArc& arc, double& angleStep, double& closeTolerance)
{
    FCmdArc copy = arc;
    const double radius = copy.GetRadius();
    // The axis with the most counts per unit sets the tolerance: 1000 counts per unit at radius 10
    // give 1 / (1000 * 10) = 0.0001 radians. A zero radius or unconfigured axes give 0 instead of
    // a division by zero.
    double finest = 0.0;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        finest = std::max(finest, m_moves.CountsPerUnit(axis));
    angleStep = ARC_SECTION_ANGLE;
    // One count along the circle: closer than that the ends are one angle.
    closeTolerance = radius > 0.0 && finest > 0.0 ? 1.0 / (finest * radius) : 0.0;
}

FRunningTime FBoardController::EstimateRunningTime(const FCommand& command)
{
    return m_moves.Estimate(command);
}

void FBoardController::OnMotionStart(ControllerMotion)
{
    std::lock_guard lock(m_mtxRun);
    // Clears a stop left from an earlier motion, which would otherwise count against the new one.
    m_bStopRequested = false;
}

void FBoardController::OnMotionStop()
{
    PostMessage(FMessage(FMessageId::RESPONSE_RECEIVED));
}
