// The safe move: a point reached axis by axis, axes toward home first and
// away from home last, in the homing order, so the tool leaves the work
// before it crosses it and reaches the work after.
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/commands/CmdSafeMove.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/services/Sys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Positions closer than this are the same point.
constexpr double SAME_POSITION = 1e-9;

// The axes in homing order (order, then axis number). An order outside the
// usual 0 to 3 still sorts, so no axis is ever left where it was.
std::array<int, FEnum::AXIS_COUNT> AxesInHomeOrder()
{
    std::array<int, FEnum::AXIS_COUNT> axes{};
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        axes[axis] = axis;
    std::stable_sort(axes.begin(), axes.end(),
                     [](int a, int b)
                     { return FSys::CfgAxis(a).m_iHomeOrder < FSys::CfgAxis(b).m_iHomeOrder; });
    return axes;
}
} // namespace

bool FCommandGenerator::CheckSafeMoveAxis(const FPosition& from, const FPosSparse& to, int axis) const
{
    // Until a controller answers: an axis takes its own actuator when it
    // really turns.
    return to.IsSpecified(axis) && std::abs(to.GetValue(axis) - from.GetValue(axis)) > SAME_POSITION;
}

std::unique_ptr<FCommandSet> FCommandGenerator::SafeMove(const FPosition& current, const FPosSparse& target,
                                                         bool rapid, double linearFeedrate,
                                                         double rotaryFeedrate)
{
    auto moves = std::make_unique<FCommandSet>();
    const auto takesPart = [&](int axis)
    { return FSys::CfgAxis(axis).m_bUseAxis && target.IsSpecified(axis); };
    const auto towardHome = [&](int axis)
    { return FSys::IsTowardHome(axis, current.GetValue(axis), target.GetValue(axis)); };
    const auto alone = [&](int axis)
    {
        FPosSparse end;
        end.SetValue(axis, target.GetValue(axis));
        auto* line = new FCmdLine;
        line->SetEnd(end);
        moves->AddTail(line);
    };
    const std::array<int, FEnum::AXIS_COUNT> order = AxesInHomeOrder();

    // Step 1: the axes that go toward home, one at a time.
    for (int axis : order)
        if (takesPart(axis) && !FSys::CfgAxis(axis).m_bSafeInterpolate && towardHome(axis))
            alone(axis);
    // Step 2: the interpolated axes together, in one line even when none is.
    FPosSparse interpolated;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (takesPart(axis) && FSys::CfgAxis(axis).m_bSafeInterpolate)
            interpolated.SetValue(axis, target.GetValue(axis));
    auto* together = new FCmdLine;
    together->SetEnd(interpolated);
    moves->AddTail(together);
    // Step 3: the axes that go away from home, last homed first.
    for (auto axis = order.rbegin(); axis != order.rend(); ++axis)
        if (takesPart(*axis) && !FSys::CfgAxis(*axis).m_bSafeInterpolate && !towardHome(*axis))
            alone(*axis);

    // Steps 4 to 6: no override, the actuator and feedrate of each line from
    // where the line before left the tool, the setup's units.
    FPosition working = current;
    for (FCommand* command : *moves)
    {
        auto& line = static_cast<FCmdLine&>(*command);
        line.SetMoveMode(rapid ? FSysEnum::MoveRapid : FSysEnum::MoveFeed);
        line.SetFeedrateOverridable(false);
        bool rotary = false;
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            rotary = rotary || (line.GetEnd().IsSpecified(axis) &&
                                FSys::CfgAxis(axis).m_iActuator == FSysEnum::ActuatorRotary &&
                                CheckSafeMoveAxis(working, line.GetEnd(), axis));
        line.SetActuator(rotary ? FSysEnum::ActuatorRotary : FSysEnum::ActuatorLinear);
        line.SetFeedrate(rotary ? rotaryFeedrate : linearFeedrate);
        line.SetUnits(FSys::CfgMain().GetUnitsSetup());
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            if (line.GetEnd().IsSpecified(axis))
                working.SetValue(axis, line.GetEnd().GetValue(axis));
    }
    return moves;
}

FCommandGenerator::Step FCommandGenerator::StepSafeMove(FCommandSet& set, FCommandSet::Position at,
                                                        FCommandSet::Position& next, const FCmdSafeMove& move)
{
    const bool program = move.InProgramCoords();
    // Both ends in the same frame: the point's.
    const FPosition current = program ? m_pCycle->GetCurrProg() : m_pCycle->m_posMach;
    std::unique_ptr<FCommandSet> moves = SafeMove(current, move.GetPointPosition(), true, 0.0, 0.0);

    auto expansion = std::make_unique<FCommandSet>();
    auto* mode = new FCmdMoveMode(FSysEnum::MotionModeRapid);
    mode->SetMotionType(FSysEnum::MotionRapid);
    expansion->AddTail(mode);
    FPosition previous = current;
    while (!moves->IsEmpty())
    {
        std::unique_ptr<FCommand> command(moves->RemoveHead());
        auto& line = static_cast<FCmdLine&>(*command);
        // A line that moves nothing (the middle line without interpolated
        // axes, an axis already at its target) would only be a stop.
        bool travels = false;
        FPosSparse end = line.GetEnd();
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            if (end.IsSpecified(axis))
            {
                travels = travels || std::abs(end.GetValue(axis) - previous.GetValue(axis)) > SAME_POSITION;
                // The point is already where the program means it: no
                // local offset or scaling again, and in relative positioning
                // the line goes by the difference.
                const double absolute = end.GetValue(axis);
                if (program && !Modal().m_bAbsolute)
                    end.SetValue(axis, absolute - previous.GetValue(axis));
                previous.SetValue(axis, absolute);
            }
        if (!travels)
            continue;
        line.SetEnd(end);
        line.SetEndIsMach(!program);
        line.SetApplyLocalOffset(false);
        line.SetScale(false);
        expansion->AddTail(command.release());
    }
    // What comes after the return moves as the program's motion mode says.
    expansion->AddTail(new FCmdMoveMode(Modal().m_iMotionMode));
    for (FCommand* command : *expansion)
    {
        command->SetLineNumber(move.GetLineNumber());
        command->SetMacroLineNumber(move.GetMacroLineNumber());
        command->SetUnits(FSys::CfgMain().GetUnitsSetup());
    }
    ReplaceByExpansion(set, at, next, *expansion);
    return Step::Next;
}
