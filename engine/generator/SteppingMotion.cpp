// Lines, arcs and input seeks: the end transformation, position limits,
// actuators and feedrates.
#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"
#include "tarvex/commands/CmdModal.h"
#include "tarvex/generator/CommandGenerator.h"
#include "tarvex/machine/Machine.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"

#include <cmath>

namespace
{
// Tolerance within which two coordinates or two scale factors count as equal, so that rounding
// left by conversions and offsets does not pass for motion.
constexpr double SAME_VALUE = 1e-7;

int FirstAxis(FEnum::Plane plane)
{
    return plane == FEnum::PlaneXY ? FEnum::AxisX : plane == FEnum::PlaneZX ? FEnum::AxisZ : FEnum::AxisY;
}

int SecondAxis(FEnum::Plane plane)
{
    return plane == FEnum::PlaneXY ? FEnum::AxisY : plane == FEnum::PlaneZX ? FEnum::AxisX : FEnum::AxisZ;
}

bool Moves(const FPosSparse& begin, const FPosSparse& end, int axis)
{
    return end.IsSpecified(axis) && std::abs(end.GetValue(axis) - begin.GetValue(axis)) > SAME_VALUE;
}

// Whether the line turns the fourth axis and moves no linear axis. Only such
// a line is fed in degrees per minute (the rotary feedrate, F as written); a
// turn together with linear axes is fed along the linear path, in setup
// units per minute, as RS274/NGC feeds it.
bool TurnsRotaryAlone(const FPosSparse& begin, const FPosSparse& end)
{
    return Moves(begin, end, FEnum::AxisA) && !Moves(begin, end, FEnum::AxisX) &&
           !Moves(begin, end, FEnum::AxisY) && !Moves(begin, end, FEnum::AxisZ);
}
} // namespace

// Turns the programmed end into program coordinates and moves the run state there axis by axis.
// Axes the command leaves out stay unspecified and keep their position. An absolute 5 with a local
// offset of 10 becomes 15 before scaling; a relative 5 from a current 10 also becomes 15, with
// neither local offset nor scaling.
FPosSparse FCommandGenerator::TransformEnd(const FPosSparse& end, const FCommand& command)
{
    const FModeSettings& modal = Modal();
    // Neither the command nor the modal settings change while its axes are
    // moved, so what applies is decided once for the line.
    const bool local = modal.m_bAbsolute && command.GetApplyLocalOffset();
    const bool scale = modal.m_bAbsolute && command.GetScale() && !modal.ScalingIsDefault();
    FPosSparse result = end;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        if (!end.IsSpecified(axis))
            continue;
        double value = end.GetValue(axis);
        if (modal.m_bAbsolute)
        {
            if (local)
                value += modal.m_offLocal.GetValue(axis);
            if (scale)
                value = modal.Scale(axis, value);
        }
        else
            value += m_pCycle->GetCurrProg(axis);
        result.SetValue(axis, value);
        m_pCycle->SetCurrProg(axis, value);
    }
    return result;
}

// Resolves the line's end, picks its actuator and feedrate, and may split or gang it. The
// compensation and machine zero checks come before the run state is touched, so a line they refuse
// leaves the position as it was. When taken comes back true, StepSet must not send the set.
FCommandGenerator::Step FCommandGenerator::StepLine(std::unique_ptr<FCommandSet>& set,
                                                    FCommandSet::Position at, FCmdLine& line, bool& taken)
{
    FModeSettings& modal = Modal();
    const FPosSparse& end = line.GetEnd();
    if (CompensationActive())
    {
        if (line.GetEndIsMach() && (end.IsSpecified(FEnum::AxisX) || end.IsSpecified(FEnum::AxisY)))
            ThrowError(FMessageId::ERR_MACHINE_MOVE_WITH_COMP, FMsgErrorProgram::Fatal, *set, &line);
        if (!line.GetEndIsMach() && line.GetPositionLimits() != FCmdLine::LimitNone)
            ThrowError(FMessageId::ERR_NOT_WITH_COMP, FMsgErrorProgram::Fatal, *set, &line);
    }
    // Thrown as a plain message, not as a program error: HandleThrown reports it and posts
    // CONTINUE instead of cancelling the load.
    if (line.GetEndIsMach() && !FMachine::Instance().MachineZeroSet())
        throw FMessage(FMessageId::ERR_NO_MACHINE_ZERO);

    // Taken before the end is resolved, because TransformEnd moves the current position that this
    // reads.
    FPosSparse begin(m_pCycle->GetCurrProg());
    line.SetBegin(begin);
    if (line.GetEndIsMach())
        LimitMachineEnd(line);
    else
        line.SetEnd(TransformEnd(end, line));

    const FPosSparse& newEnd = line.GetEnd();
    // The actuator has to be settled before SetLineFeed, which chooses between the rotary and the
    // linear feedrate by it.
    line.SetActuator(TurnsRotaryAlone(begin, newEnd) && FSys::CfgMain().m_bUseRotaryFeedrate &&
                             FSys::CfgAxis(FEnum::AxisA).m_iActuator == FSysEnum::ActuatorRotary
                         ? FSysEnum::ActuatorRotary
                         : FSysEnum::ActuatorLinear);
    // The mean height stands for the whole line: Z from 2 to 4 with a centre distance of 10 gives
    // 3 + 10 = 13.
    if (newEnd.IsSpecified(FEnum::AxisZ))
        line.SetRotaryCtrToProgZ((begin.GetValue(FEnum::AxisZ) + newEnd.GetValue(FEnum::AxisZ)) / 2 +
                                 FMachine::Instance().GetRotaryCtrToProgZeroZ());
    SetLineFeed(*set, line);
    modal.m_bCompJustInitiated = false;
    modal.m_bCompBeingCancelled = false;
    if (newEnd.AllSpecified() && FSys::CfgMain().BoxcarMode())
        SplitFourAxisLine(*set, at, line);
    // Only a line that ends its set is ganged. After a split the second half is the tail, so the
    // set goes out on its own.
    if (&line == set->GetTail())
        taken = GangCommands(set);
    return Step::Next;
}

// Applies one-way limits to an end in machine coordinates. With LimitDownOnly and the axis at 5, a
// target of 8 is replaced by 5, while a target of 3 is kept and becomes the machine position of
// the run state.
void FCommandGenerator::LimitMachineEnd(FCmdLine& line)
{
    FPosSparse end = line.GetEnd();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        if (!end.IsSpecified(axis))
            continue;
        double current = m_pCycle->m_posMach.GetValue(axis);
        double target = end.GetValue(axis);
        bool keep = (line.GetPositionLimits() == FCmdLine::LimitDownOnly && target >= current) ||
                    (line.GetPositionLimits() == FCmdLine::LimitUpOnly && target <= current);
        if (keep)
            end.SetValue(axis, current);
        else
            m_pCycle->m_posMach.SetValue(axis, target);
    }
    line.SetEnd(end);
}

void FCommandGenerator::SetLineFeed(const FCommandSet& set, FCmdLine& line)
{
    const FModeSettings& modal = Modal();
    // Reported without a throw, so the line stays in the set with no move mode or feedrate
    // assigned here, and stepping goes on.
    if (modal.m_iMotionMode == FSysEnum::MotionModeUnset)
    {
        ReportThroughUpdate(FMessageId::ERR_NO_MOTION_MODE, FMsgErrorProgram::Error, set, &line);
        return;
    }
    line.SetMoveMode(modal.m_iMotionMode == FSysEnum::MotionModeRapid ? FSysEnum::MoveRapid
                                                                      : FSysEnum::MoveFeed);
    if (line.GetMoveMode() != FSysEnum::MoveFeed || modal.m_iMotionMode == FSysEnum::MotionModeThreading)
        return;
    line.SetFeedrate(line.GetActuator() == FSysEnum::ActuatorRotary ? modal.GetRotaryFeedrate()
                                                                    : modal.GetFeedrate());
    line.SetFeedrateOverridable(modal.m_bFeedrateOverride);
}

// Does nothing unless every axis moves. Otherwise Z moves on its own, first when it heads toward
// home and last when it heads away. From 0 in all axes to X1 Y2 Z3 A90, the middle point is Z3
// alone in the first case and X1 Y2 A90 in the second.
void FCommandGenerator::SplitFourAxisLine(FCommandSet& set, FCommandSet::Position at, FCmdLine& line)
{
    const FPosSparse begin = line.GetBegin();
    const FPosSparse end = line.GetEnd();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (std::abs(end.GetValue(axis) - begin.GetValue(axis)) <= SAME_VALUE)
            return;
    bool zFirst = FSys::IsTowardHome(FEnum::AxisZ, begin.GetValue(FEnum::AxisZ), end.GetValue(FEnum::AxisZ));
    FPosSparse middle = begin;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if ((axis == FEnum::AxisZ) == zFirst)
            middle.SetValue(axis, end.GetValue(axis));
    auto* second = line.Clone();
    second->SetBegin(middle);
    second->SetEnd(end);
    line.SetEnd(middle);
    // The loop's next position was taken before this insert, so the second half is not stepped. It
    // needs no stepping, being a clone of a line that already has its feedrate and actuator.
    set.InsertAfter(at, second);
}

// An arc stays an arc, shrinks to a straight line when it was given by radius and has practically
// no chord, or becomes chords when it also moves along the axis normal to its plane. Compensation
// may neither start nor end on an arc: a line has to come between, and StepLine clears both flags.
FCommandGenerator::Step FCommandGenerator::StepArc(std::unique_ptr<FCommandSet>& set,
                                                   FCommandSet::Position at, FCommandSet::Position& next,
                                                   FCmdArc& arc, bool& taken)
{
    FModeSettings& modal = Modal();
    if (modal.m_bCompJustInitiated)
        ThrowError(FMessageId::ERR_ARC_STARTS_COMP, FMsgErrorProgram::Fatal, *set, &arc);
    if (modal.m_bCompBeingCancelled)
        ThrowError(FMessageId::ERR_ARC_CANCELS_COMP, FMsgErrorProgram::Fatal, *set, &arc);
    int first = FirstAxis(modal.m_iPlane);
    int second = SecondAxis(modal.m_iPlane);
    // A circle scaled by different factors would become an ellipse. Factors 2 and 2 pass, 2 and 1
    // are refused; this also lets the first axis's factor stand for both when the radius is scaled
    // below.
    if (std::abs(modal.m_adScale[first] - modal.m_adScale[second]) > SAME_VALUE)
        ThrowError(FMessageId::ERR_ARC_SCALED_UNEVENLY, FMsgErrorProgram::Fatal, *set, &arc);

    FPosition begin = m_pCycle->GetCurrProg();
    arc.SetBegin(begin);
    arc.SetPlane(modal.m_iPlane);
    arc.VerifyPlane(false);
    FPosition machineAtBegin = m_pCycle->m_posMach;
    arc.SetEnd(TransformEnd(arc.GetEnd(), arc));
    arc.ScaleRadius(modal.m_adScale[first]);
    arc.SetFeedrate(modal.GetFeedrate());
    arc.SetFeedrateOverridable(modal.m_bFeedrateOverride);

    FPosition filled = begin;
    filled.Apply(arc.GetEnd());
    if (arc.RadiusWasSet() && begin.DistanceTo(filled) < DBL_MIN_CHORD_LENGTH)
    {
        // No circle through one point: the move is the straight line it reduces to.
        auto* line = new FCmdLine;
        line->SetUnits(arc.GetUnits() == FCommand::UnitsNotSet ? modal.m_iUnits
                                                               : static_cast<FEnum::Units>(arc.GetUnits()));
        line->SetLineNumber(arc.GetLineNumber());
        line->SetBegin(FPosSparse(begin));
        line->SetEnd(FPosSparse(filled));
        line->SetMoveMode(FSysEnum::MoveFeed);
        line->SetActuator(FSysEnum::ActuatorLinear);
        line->SetFeedrate(arc.GetFeedrate());
        line->SetFeedrateOverridable(arc.FeedrateIsOverridable());
        // The three commands replace the arc without being stepped, since next already lies beyond
        // them. The line therefore gets its units, ends and feedrate here, and the last command
        // restores the modal motion mode for what follows.
        set->InsertBefore(at, new FCmdMoveMode(FSysEnum::MotionModeFeed));
        set->InsertBefore(at, line);
        set->InsertBefore(at, new FCmdMoveMode(modal.m_iMotionMode));
        delete set->RemoveAt(at);
        return Step::Next;
    }
    if (FMsgErrorProgram* invalid = arc.CheckValidity(FSys::CfgMain().m_dArcRadiusTolerance))
    {
        // CheckValidity hands over a heap object, so it is copied and deleted before the throw;
        // the handlers catch objects, not pointers.
        FMsgErrorProgram error(*invalid);
        delete invalid;
        throw error;
    }
    int normal = arc.GetHelixAxis();
    if (arc.GetEnd().IsSpecified(normal) &&
        std::abs(arc.GetEnd().GetValue(normal) - begin.GetValue(normal)) > SAME_VALUE)
    {
        // The chords move the run state again as they are stepped.
        m_pCycle->m_posMach = machineAtBegin;
        std::unique_ptr<FCommandSet> chords = GetHelixCommands(arc);
        // The mode in force is read here, before the chords are stepped, and restored behind them.
        chords->AddTail(new FCmdMoveMode(modal.m_iMotionMode));
        chords->GetTail()->SetUnits(FSys::CfgMain().GetUnitsSetup());
        ReplaceByExpansion(*set, at, next, *chords);
        return Step::Next;
    }
    modal.m_bCompJustInitiated = false;
    modal.m_bCompBeingCancelled = false;
    if (&arc == set->GetTail())
        taken = GangCommands(set);
    return Step::Next;
}

FCommandGenerator::Step FCommandGenerator::StepInputSeek(FCommandSet& set, FCommand& command)
{
    auto& seek = static_cast<FCmdInputSeek&>(command);
    if (seek.GetEndIsMach() && !FMachine::Instance().MachineZeroSet())
        throw FMessage(FMessageId::ERR_NO_MACHINE_ZERO);
    if (CompensationActive())
        ThrowError(FMessageId::ERR_NOT_WITH_COMP, FMsgErrorProgram::Fatal, set, &command);
    CheckInputLine(set, command, seek.GetInputLine());
    seek.SetBegin(FPosSparse(m_pCycle->GetCurrProg()));
    if (!seek.GetEndIsMach())
        seek.SetEnd(TransformEnd(seek.GetEnd(), seek));
    else
        for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
            if (seek.GetEnd().IsSpecified(axis))
                m_pCycle->m_posMach.SetValue(axis, seek.GetEnd().GetValue(axis));

    const FModeSettings& modal = Modal();
    int axis = seek.GetAxis();
    bool rotaryAxis = axis == FEnum::AxisA && FSys::CfgAxis(FEnum::AxisA).m_iActuator == 1;
    bool convert = rotaryAxis && !FSys::CfgMain().m_bUseRotaryFeedrate;
    // Read after the run state has moved, so the radius belongs to the Z where the seek ends.
    double radius = m_pCycle->GetCurrProg(FEnum::AxisZ) + FMachine::Instance().GetRotaryCtrToProgZeroZ();
    if (convert && std::abs(radius) < SAME_VALUE)
        ThrowError(FMessageId::ERR_SEEK_AT_ROTARY_CENTRE, FMsgErrorProgram::Fatal, set, &command);
    double feedrate = rotaryAxis && !convert ? modal.GetRotaryFeedrate() : modal.GetFeedrate();
    if (convert)
        feedrate = FSys::GetRotaryFeedrateFromLinear(feedrate, std::abs(radius));
    // When the feedrate was converted, it is compared as a rotary one and converted back after the
    // limit. With no axis chosen the feedrate is its own threshold and passes unchanged.
    double threshold = axis >= 0 ? FSys::CfgAxis(axis).m_dFeedrateThresh : feedrate;
    if (feedrate > threshold)
    {
        ReportThroughUpdate(FMessageId::ERR_SEEK_TOO_FAST, FMsgErrorProgram::Warning, set, &command);
        feedrate = threshold;
    }
    seek.SetFeedrate(convert ? FSys::GetLinearFeedrateFromRotary(feedrate, std::abs(radius)) : feedrate);
    return Step::Next;
}
