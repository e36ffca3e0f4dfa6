/*
 * Turns lines, arcs and dwells into board requests in counts and works out how long they take.
 * MakeLine and MakeArc find the end in machine coordinates and pass it to FillPath, which sets the
 * ends, axis mask, feed and acceleration and gets the duration from RampedSeconds. Estimate runs
 * the same builders with no zero offset and an unscaled feedrate, and keeps only the time. Scales
 * and axis limits come from Configure, so it has to run before the results mean anything for a
 * real machine.
 */
#include "BoardMoves.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdWait.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/services/Sys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double SECONDS_PER_MINUTE = 60.0;
// Serves both as the floor for configured rates and as the size below which a length, speed or
// scale counts as zero.
constexpr double TINY = 1e-9;

// The two axes of an arc's plane, first and second as the board takes them.
std::array<int, 2> PlaneAxes(FEnum::Plane plane)
{
    // MakeArc writes the centre in this order, so in the ZX plane the Z coordinate comes first.
    switch (plane)
    {
    case FEnum::PlaneZX:
        return {FEnum::AxisZ, FEnum::AxisX};
    case FEnum::PlaneYZ:
        return {FEnum::AxisY, FEnum::AxisZ};
    default:
        return {FEnum::AxisX, FEnum::AxisY};
    }
}

// Converts to machine coordinates first, then overwrites only the axes the end names; the others
// keep their value in `from`.
FPosition ToMachine(const FPosSparse& end, bool endIsMachine, const FPosition& from)
{
    const FPosSparse machine = endIsMachine ? end : FMachine::Instance().ProgramToMachine(end);
    FPosition result = from;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (machine.IsSpecified(axis))
            result.SetValue(axis, machine.GetValue(axis));
    return result;
}
} // namespace

void FBoardMoves::Configure(const std::array<double, FSimProtocol::INT_AXES>& countsPerUnit)
{
    m_adCountsPerUnit = countsPerUnit;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        const FCfgAxis& cfg = FSys::CfgAxis(axis);
        // The floor keeps a configured ramp rate of 0 from becoming a zero divisor in
        // RampedSeconds.
        m_adAccel[axis] = std::max(cfg.m_dRamprate, TINY);
        m_adRapid[axis] = std::max(cfg.m_dFeedrateMaxRamp, TINY);
    }
}

int64_t FBoardMoves::ToCounts(int axis, double value) const
{
    // Rounds to the nearest count: at 200 counts per unit, 1.2345 is 246.9 and becomes 247.
    return std::llround(value * m_adCountsPerUnit[axis]);
}

double FBoardMoves::FromCounts(int axis, int64_t counts) const
{
    const double perUnit = m_adCountsPerUnit[axis];
    // An axis without a positive scale reports 0 instead of dividing by zero.
    return perUnit > TINY ? static_cast<double>(counts) / perUnit : 0.0;
}

FPosition FBoardMoves::MachineEnd(const FCmdLine& line, const FPosition& from)
{
    return ToMachine(line.GetEnd(), line.GetEndIsMach(), from);
}

FPosition FBoardMoves::MachineEnd(const FCmdArc& arc, const FPosition& from)
{
    // An arc's end is always taken as program coordinates, whereas a line carries a flag for
    // machine coordinates.
    return ToMachine(arc.GetEnd(), false, from);
}

// Speeding up and slowing down together cover speed * speed / accel. At 600 per minute the speed
// is 10 per second; with an acceleration of 100 the ramps need a length of 1. A length of 10 then
// takes 10 / 10 + 10 / 100 = 1.1 s, while a length of 0.25 never reaches full speed and takes 2 *
// sqrt(0.25 / 100) = 0.1 s.
double FBoardMoves::RampedSeconds(double length, double feedrate, double accel)
{
    const double speed = feedrate / SECONDS_PER_MINUTE;
    // Tested before the speed, so a move of no length takes no time even at feedrate 0.
    if (length <= TINY)
        return 0.0;
    // A real length at no speed never ends; infinity says so without a division by zero.
    if (speed <= TINY)
        return std::numeric_limits<double>::infinity();
    // A triangle when the move is too short to reach full speed.
    if (length < speed * speed / accel)
        return 2.0 * std::sqrt(length / accel);
    return length / speed + speed / accel;
}

double FBoardMoves::AccelOf(const std::array<bool, FSimProtocol::INT_AXES>& moving) const
{
    double accel = std::numeric_limits<double>::max();
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (moving[axis])
            accel = std::min(accel, m_adAccel[axis]);
    // With no axis moving the minimum is still the starting value; axis 0 stands in so that
    // callers get a usable number.
    return accel == std::numeric_limits<double>::max() ? m_adAccel[0] : accel;
}

// The slowest moving axis caps the whole path: with X at 6000 and Z at 1500, a rapid in both runs
// at 1500.
double FBoardMoves::RapidOf(const std::array<bool, FSimProtocol::INT_AXES>& moving) const
{
    double rapid = std::numeric_limits<double>::max();
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (moving[axis])
            rapid = std::min(rapid, m_adRapid[axis]);
    return rapid == std::numeric_limits<double>::max() ? m_adRapid[0] : rapid;
}

void FBoardMoves::FillPath(FSimRequest& request, const FPosition& from, const FPosition& to,
                           const Counts& zero, double length, double feedrate, double& seconds) const
{
    std::array<bool, FSimProtocol::INT_AXES> moving{};
    double countsSquared = 0.0;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        // Both ends are rounded as absolute positions, so rounding does not add up over a chain of
        // moves. The zero offset would cancel in the difference and is added only to the end sent.
        const int64_t start = ToCounts(axis, from.GetValue(axis));
        const int64_t end = ToCounts(axis, to.GetValue(axis));
        request.m_aiEnd[axis] = static_cast<int32_t>(end + zero[axis]);
        // An axis whose change rounds to no count stays out of the mask and does not limit the
        // acceleration.
        moving[axis] = end != start;
        if (moving[axis])
        {
            request.m_uAxisMask |= 1u << axis;
            countsSquared += static_cast<double>(end - start) * static_cast<double>(end - start);
        }
    }
    const double accel = AccelOf(moving);
    seconds = RampedSeconds(length, feedrate, accel);
    // The board runs the path in counts: the same duration over the path's
    // length in counts.
    const double countsPerUnitOfPath = length > TINY ? std::sqrt(countsSquared) / length : 0.0;
    // A line of 3 in X and 4 in Y at 100 counts per unit is 500 counts over a length of 5, so 100
    // counts per unit of path; 600 per minute becomes 1000 counts per second.
    request.m_fFeed = static_cast<float>(feedrate / SECONDS_PER_MINUTE * countsPerUnitOfPath);
    request.m_fAccel = static_cast<float>(accel * countsPerUnitOfPath);
    // Each move ends at rest, as RampedSeconds assumes.
    request.m_fEndVelocity = 0.0F;
}

FSimRequest FBoardMoves::MakeLine(const FCmdLine& line, const FPosition& from, const Counts& zero,
                                  double feedFactor, double& seconds) const
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestLine;
    request.m_iLine = line.GetLineNumber();
    const FPosition to = MachineEnd(line, from);
    std::array<bool, FSimProtocol::INT_AXES> moving{};
    // This test only picks the axes that cap a rapid; FillPath decides again, in counts, which
    // axes move.
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        moving[axis] = std::fabs(to.GetValue(axis) - from.GetValue(axis)) > TINY;
    const bool rapid = line.GetMoveMode() == FSysEnum::MoveRapid;
    // A rapid takes its speed from the axis limits, so feedFactor does not change it.
    const double feedrate = rapid ? RapidOf(moving) : line.GetFeedrate() * feedFactor;
    FillPath(request, from, to, zero, from.DistanceTo(to), feedrate, seconds);
    return request;
}

FSimRequest FBoardMoves::MakeArc(const FCmdArc& arc, const FPosition& from, const Counts& zero,
                                 double feedFactor, double& seconds) const
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestArc;
    request.m_iLine = arc.GetLineNumber();
    FCmdArc copy = arc;
    const FPosition centre = FMachine::Instance().ProgramToMachine(copy.GetCenterPoint());
    const std::array<int, 2> axes = PlaneAxes(arc.GetPlane());
    // The centre is an absolute board position like the ends, so it carries the zero offset too.
    for (int i = 0; i < 2; ++i)
        request.m_aiCentre[i] =
            static_cast<int32_t>(ToCounts(axes[i], centre.GetValue(axes[i])) + zero[axes[i]]);
    request.m_iPlane = arc.GetPlane();
    request.m_bClockwise = arc.GetRotation() == FEnum::RotationClockwise;
    FillPath(request, from, MachineEnd(arc, from), zero, arc.GetLength(), arc.GetFeedrate() * feedFactor,
             seconds);
    return request;
}

FSimRequest FBoardMoves::MakeDwell(const FCmdDwell& dwell, double& seconds)
{
    FSimRequest request;
    request.m_iCode = FSimProtocol::RequestDwell;
    request.m_iLine = dwell.GetLineNumber();
    // A negative delay counts as none. The request is rounded to whole milliseconds while
    // `seconds` stays exact: 0.2504 s is sent as 250.
    seconds = std::max(dwell.GetDelay(), 0.0);
    request.m_iDwellMs = static_cast<int32_t>(std::lround(seconds * 1000.0));
    return request;
}

FRunningTime FBoardMoves::Estimate(const FCommand& command) const
{
    double seconds = 0.0;
    const Counts zero{};
    switch (command.GetID())
    {
    case FCommand::ID_LINE:
    {
        const auto& line = static_cast<const FCmdLine&>(command);
        // A line may name only some axes of its start; the rest are taken from the machine's
        // current position.
        FPosition from = FMachine::Instance().GetCurrMach();
        const FPosSparse& begin = line.GetBegin();
        for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
            if (begin.IsSpecified(axis))
                from.SetValue(axis, FMachine::Instance().ProgramToMachine(begin.GetValue(axis), axis));
        MakeLine(line, from, zero, 1.0, seconds);
        if (line.GetMoveMode() == FSysEnum::MoveRapid)
            return FRunningTime(0.0, seconds);
        return FRunningTime(seconds, 0.0);
    }
    case FCommand::ID_ARC:
    {
        const auto& arc = static_cast<const FCmdArc&>(command);
        MakeArc(arc, FMachine::Instance().ProgramToMachine(arc.GetBegin()), zero, 1.0, seconds);
        return FRunningTime(seconds, 0.0);
    }
    case FCommand::ID_DWELL:
        MakeDwell(static_cast<const FCmdDwell&>(command), seconds);
        return FRunningTime(0.0, seconds);
    default:
        return FRunningTime();
    }
}
