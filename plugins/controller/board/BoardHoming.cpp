// Homing, jogs and switch seeks: single moves of one axis that the controller
// thread runs to their end.
#include "BoardController.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorMachine.h"
#include "tarvex/messages/MsgMachineRequests.h"
#include "tarvex/services/Sys.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

namespace
{
// Single moves poll the board at this period (wall time: jogs and engine
// waits run in real time even when the board's clock runs free).
constexpr auto MOVE_POLL = std::chrono::milliseconds(2);
// A single move that has not ended after this long has lost its board.
constexpr auto MOVE_BOUND = std::chrono::minutes(2);
// The longest homing seek, in axis lengths: a switch not met by then is dead.
constexpr double HOMING_REACH = 1.5;

FSysEnum::Polarity Opposite(FSysEnum::Polarity direction)
{
    return direction == FSysEnum::PolarityPositive ? FSysEnum::PolarityNegative : FSysEnum::PolarityPositive;
}
} // namespace

FSimStatus FBoardController::WaitForBoardIdle()
{
    const auto deadline = std::chrono::steady_clock::now() + MOVE_BOUND;
    for (;;)
    {
        const FSimStatus status = ReadStatus();
        if (status.m_iState == FSimProtocol::StateIdle || status.m_iState == FSimProtocol::StateFault)
            return status;
        if (std::chrono::steady_clock::now() > deadline)
            throw FMessage(FMessageId::ERR_RESPONSE_TIMEOUT);
        std::this_thread::sleep_for(MOVE_POLL);
    }
}

int FBoardController::LimitInput(int axis, FSysEnum::Polarity direction) const
{
    for (int line = 0; line < FSimProtocol::INT_LINES; ++line)
    {
        const FCfgInput& input = FSys::CfgInput(line);
        if ((input.m_iFunction == FCfgInput::FunctionAxisLimit ||
             input.m_iFunction == FCfgInput::FunctionAxisInput) &&
            input.m_iAxis == axis && input.m_iDirection == direction)
            return line;
    }
    return -1;
}

int FBoardController::HomeSwitchInput(int axis, FSysEnum::Polarity& towardHome) const
{
    // Machine zero lies at the travel's end toward 0: the low end of an axis
    // that runs from 0 up, the high end of one that runs up to 0.
    towardHome =
        FSys::CfgAxis(axis).m_iAxisSign == 1 ? FSysEnum::PolarityNegative : FSysEnum::PolarityPositive;
    const int limit = LimitInput(axis, towardHome);
    if (limit >= 0)
        return limit;
    // An axis input without a direction is a home switch of its own, at the
    // negative end.
    if (towardHome == FSysEnum::PolarityNegative)
        for (int line = 0; line < FSimProtocol::INT_LINES; ++line)
        {
            const FCfgInput& input = FSys::CfgInput(line);
            if (input.m_iFunction == FCfgInput::FunctionAxisInput && input.m_iAxis == axis &&
                input.m_iDirection == FSysEnum::PolarityNone)
                return line;
        }
    return -1;
}

void FBoardController::ThrowIfLimitTripped(const FSimStatus& status, int axis, FSysEnum::Polarity direction)
{
    const uint32_t bit = direction == FSysEnum::PolarityPositive ? FSimProtocol::SwitchLimitPositive(axis)
                                                                 : FSimProtocol::SwitchLimitNegative(axis);
    if (status.m_uSwitches & bit)
        throw FMsgErrorLimit(LimitInput(axis, direction), false, SpindleMonitoringIsOn());
}

FSimRequest FBoardController::MakeAxisMove(int code, int axis, FSysEnum::Polarity direction,
                                           double feedrate) const
{
    std::array<bool, FSimProtocol::INT_AXES> moving{};
    moving[axis] = true;
    FSimRequest request;
    request.m_iCode = code;
    request.m_iAxis = axis;
    request.m_iDirection = direction == FSysEnum::PolarityPositive ? 1 : -1;
    const double countsPerUnit = m_moves.CountsPerUnit(axis);
    request.m_fFeed = static_cast<float>(std::fabs(feedrate) / 60.0 * countsPerUnit);
    request.m_fAccel = static_cast<float>(m_moves.AccelOf(moving) * countsPerUnit);
    return request;
}

bool FBoardController::SeekSwitch(FEnum::Axis axis, FSysEnum::Polarity direction, int inputLine,
                                  FSysEnum::SwitchState state, double extraDistance, double distance,
                                  double feedrate, bool& found, double& travelled)
{
    found = false;
    travelled = 0.0;
    if (axis < FEnum::AxisX || axis > FEnum::AxisA || inputLine < 0 || inputLine >= FSimProtocol::INT_LINES)
        return false;
    FSimRequest request = MakeAxisMove(FSimProtocol::RequestSeek, axis, direction, feedrate);
    request.m_iDistance = static_cast<int32_t>(std::llabs(m_moves.ToCounts(axis, distance)));
    request.m_iExtra = static_cast<int32_t>(std::llabs(m_moves.ToCounts(axis, extraDistance)));
    request.m_iInput = inputLine;
    request.m_bInputState = state == FSysEnum::SwitchTripped;
    const int32_t start = ReadStatus().m_aiPosition[axis];
    if (Transact(request).m_iCode != FSimProtocol::AnswerAck)
        return false;
    const FSimStatus status = WaitForBoardIdle();
    found = status.m_bSeekFound;
    // The caller adds the travel to the position it holds and reports it.
    travelled = m_moves.FromCounts(axis, status.m_aiPosition[axis] - start);
    return true;
}

void FBoardController::HomeAxis(int axis)
{
    const FCfgAxis& cfg = FSys::CfgAxis(axis);
    FSysEnum::Polarity towardHome = FSysEnum::PolarityNegative;
    const int input = HomeSwitchInput(axis, towardHome);
    if (input < 0)
        throw FMessage(FMessageId::ERR_HOME_SWITCH_NOT_DEFINED);
    if (ReadStatus().m_uInputs & (1u << input))
        throw FMessage(FMessageId::ERR_HOME_SWITCH_TRIPPED);

    const double reach = HOMING_REACH * cfg.m_dAxisSize + cfg.m_dHomeSwitchDist;
    bool found = false;
    double travelled = 0.0;
    if (!SeekSwitch(static_cast<FEnum::Axis>(axis), towardHome, input, FSysEnum::SwitchTripped, 0.0, reach,
                    cfg.m_dFeedrateHome, found, travelled) ||
        !found)
        throw FMessage(FMessageId::ERR_HOMING_DISTANCE);
    // The axis backs off until the switch lets go, and the home switch
    // distance on. Machine zero is where it let go: the first count off the
    // switch, so that a jog to the travel's end there rests clear of it, and
    // the far end lies no further out than the travel.
    if (!SeekSwitch(static_cast<FEnum::Axis>(axis), Opposite(towardHome), input, FSysEnum::SwitchReleased,
                    cfg.m_dHomeSwitchDist, reach, cfg.m_dFeedrateHome, found, travelled) ||
        !found)
        throw FMessage(FMessageId::ERR_HOMING_DISTANCE);

    const int32_t released = ReadStatus().m_iSeekPosition;
    std::lock_guard lock(m_mtxCounters);
    m_aiZeroCounts[axis] = released;
}

bool FBoardController::DoHome(bool, const FMsgHome& message, bool& announce)
{
    announce = false;
    std::vector<int> axes;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (message.HomeAxis(axis) && FSys::CfgAxis(axis).AxisGetsHomed())
            axes.push_back(axis);
    std::stable_sort(axes.begin(), axes.end(),
                     [](int a, int b)
                     { return FSys::CfgAxis(a).m_iHomeOrder < FSys::CfgAxis(b).m_iHomeOrder; });

    FMachine& machine = FMachine::Instance();
    const bool wasZeroed = machine.MachineZeroSet();
    bool inTolerance = true;
    for (int axis : axes)
    {
        const std::array<int64_t, FSimProtocol::INT_AXES> before = GetZeroCounts();
        HomeAxis(axis);
        // A machine homed before must find its zero where it was.
        const double tolerance = FSys::CfgAxis(axis).m_dHomeTolerance;
        const double shift = m_moves.FromCounts(axis, GetZeroCounts()[axis] - before[axis]);
        if (wasZeroed && tolerance > 0.0 && std::fabs(shift) > tolerance)
            inTolerance = false;
    }
    const FPosition position = MachinePositionOf(ReadStatus());
    machine.SetMachineZeroSet(true);
    ReportPosition(position, nullptr, true);
    announce = true;
    return inTolerance;
}

void FBoardController::DoJog(FEnum::Axis axis, FSysEnum::Polarity direction, double feedrate)
{
    if (axis < FEnum::AxisX || axis > FEnum::AxisA || direction == FSysEnum::PolarityNone)
        return;
    FSimRequest request = MakeAxisMove(FSimProtocol::RequestJog, axis, direction, feedrate);
    ThrowIfLimitTripped(ReadStatus(), axis, direction);
    // Once the machine knows its zero, a jog ends at the travel's end.
    if (FMachine::Instance().MachineZeroSet() && FSys::CfgAxis(axis).m_bHasEnvLimit)
    {
        const double position = FMachine::Instance().GetCurrMach().GetValue(axis);
        const double toLimit = FSys::CfgAxis(axis).GetTravelToLimit(position, direction);
        request.m_iDistance = static_cast<int32_t>(std::llabs(m_moves.ToCounts(axis, toLimit)));
        if (request.m_iDistance == 0)
            return;
    }
    Command(request);

    const auto deadline = std::chrono::steady_clock::now() + MOVE_BOUND;
    FSimStatus status = ReadStatus();
    while (status.m_iState == FSimProtocol::StateJogging)
    {
        if (!IsJogActive() || std::chrono::steady_clock::now() > deadline)
        {
            FSimRequest stop;
            stop.m_iCode = FSimProtocol::RequestJogStop;
            Command(stop);
            status = WaitForBoardIdle();
            break;
        }
        ReportPosition(MachinePositionOf(status), nullptr, false);
        std::this_thread::sleep_for(MOVE_POLL);
        status = ReadStatus();
    }
    ReportPosition(MachinePositionOf(status), nullptr, true);
    ThrowIfLimitTripped(status, axis, direction);
}
