/*
 * Turns one checked command into a self-contained motion record. The command's ID decides which
 * concrete class is read, and Filled completes the sparse ends, so a user of the record needs no
 * case for an unspecified axis. The positions and numbers are held by value in the result.
 */
#include "ToolpathMotion.h"

#include "tarvex/commands/CmdArc.h"
#include "tarvex/commands/CmdInputSeek.h"
#include "tarvex/commands/CmdLine.h"

namespace
{
// The commands' ends are FPosSparse members, never a class derived from it,
// so their accessors are called directly rather than through the vtable.
FPosition Filled(const FPosSparse& end, const FPosSparse& begin)
{
    // The end wins, then the begin, then zero. With an end of X 2 alone and a begin of X 1, Y 3,
    // the result is X 2, Y 3 and 0 on the other axes.
    FPosition position;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        position.FPosition::SetValue(axis, end.IsSpecified(axis)     ? end.FPosSparse::GetValue(axis)
                                           : begin.IsSpecified(axis) ? begin.FPosSparse::GetValue(axis)
                                                                     : 0.0);
    return position;
}
} // namespace

std::optional<FToolpathMotion> FToolpathMotion::Of(const FCommand& command, FSysEnum::MotionMode mode)
{
    FToolpathMotion motion;
    motion.m_iLine = command.GetLineNumber();
    switch (command.GetID())
    {
    case FCommand::ID_LINE:
    {
        // The cast is unchecked: it relies on the ID matching the command's class.
        const auto& move = static_cast<const FCmdLine&>(command);
        const bool feed = move.GetMoveMode() == FSysEnum::MoveFeed;
        // Only a feed move can become a thread; a rapid made while threading mode is in force
        // stays a rapid.
        motion.m_iKind = !feed ? KindRapid : mode == FSysEnum::MotionModeThreading ? KindThread : KindFeed;
        motion.m_bMachine = move.GetEndIsMach();
        motion.m_posBegin = Filled(move.GetBegin(), FPosSparse());
        motion.m_posEnd = Filled(move.GetEnd(), move.GetBegin());
        motion.m_dFeedrate = feed ? move.GetFeedrate() : 0.0;
        return motion;
    }
    case FCommand::ID_ARC:
    {
        // The centre and the box are worked out on demand, so the arc is copied.
        FCmdArc arc = static_cast<const FCmdArc&>(command);
        motion.m_iKind =
            arc.GetRotation() == FEnum::RotationClockwise ? KindArcClockwise : KindArcCounterClockwise;
        // The machine flag keeps its default of false for arcs, so the picture does not leave them
        // out.
        motion.m_posBegin = arc.GetBegin();
        motion.m_posEnd = Filled(arc.GetEnd(), FPosSparse(arc.GetBegin()));
        motion.m_posCentre = arc.GetCenterPoint();
        motion.m_iPlane = arc.GetPlane();
        arc.GetBounds(motion.m_posArcMin, motion.m_posArcMax);
        motion.m_dFeedrate = arc.GetFeedrate();
        return motion;
    }
    case FCommand::ID_INPUT_SEEK:
    {
        const auto& seek = static_cast<const FCmdInputSeek&>(command);
        motion.m_iKind = KindSeek;
        motion.m_bMachine = seek.GetEndIsMach();
        motion.m_posBegin = Filled(seek.GetBegin(), FPosSparse());
        motion.m_posEnd = Filled(seek.GetEnd(), seek.GetBegin());
        motion.m_dFeedrate = seek.GetFeedrate();
        return motion;
    }
    default:
        return std::nullopt;
    }
}
