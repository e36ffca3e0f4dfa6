/*
 * Pairs a source move with its offset and compares neighbouring pairs. The constructor clones the
 * move; ComputeOffset then builds the offset, or marks the motion collapsed when an arc would
 * shrink away. OffsetTurn and the two lead methods dereference the offset unchecked, so they need
 * one to be present, while the sweep, direction and meeting tests accept its absence.
 */
#include "tarvex/ccengine/Motion.h"

#include "PlaneAngles.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"

#include <cmath>

FMotion::FMotion(const FMove& move) : m_ptStart(move.GetStart()), m_pMove(move.Clone()) {}

// Both moves are cloned, so trimming the copy leaves the original's geometry alone.
FMotion::FMotion(const FMotion& other)
    : m_ptStart(other.m_ptStart), m_bInserted(other.m_bInserted), m_bCollapsed(other.m_bCollapsed),
      m_iShapeRole(other.m_iShapeRole), m_bClockwiseShape(other.m_bClockwiseShape),
      m_pPrevious(other.m_pPrevious), m_pCommand(other.m_pCommand), m_pMove(other.m_pMove->Clone()),
      m_pOffsetMove(other.m_pOffsetMove ? other.m_pOffsetMove->Clone() : nullptr),
      m_eDropCause(other.m_eDropCause)
{
}

FMotion::~FMotion() = default;

void FMotion::Collapse(DropCause cause)
{
    // The first cause wins; a later call changes nothing.
    if (m_bCollapsed)
        return;
    m_bCollapsed = true;
    m_eDropCause = cause;
}

void FMotion::ComputeOffset(double distance, bool left)
{
    if (m_pOffsetMove || IsEntry())
        return;
    m_pOffsetMove.reset(m_pMove->Clone());
    if (m_pMove->IsArc())
    {
        const FArc& arc = static_cast<const FArc&>(*m_pMove);
        // Left of a counter-clockwise arc and right of a clockwise one lie towards the centre.
        // Radius 5 offset inwards by 5 leaves no arc, so the motion collapses and keeps the plain
        // clone as its offset.
        const bool shrinks = arc.IsClockwise() != left;
        if (shrinks && arc.GetRadius() <= distance)
        {
            Collapse(DropArcTooSmall);
            return;
        }
    }
    m_pOffsetMove->Offset(distance, left);
    // Ends that did not move under a nonzero distance mean no offset was made, so the motion is
    // left without one.
    if (!IsEqual(distance, 0.0) && m_pOffsetMove->GetStart().IsSame(m_pMove->GetStart()) &&
        m_pOffsetMove->GetEnd().IsSame(m_pMove->GetEnd()))
        m_pOffsetMove.reset();
}

double FMotion::OffsetTurn(const FMotion& next, const FPoint& junction) const
{
    return ReduceToHalfTurn(m_pOffsetMove->TurnAngle(*next.m_pOffsetMove, junction));
}

double FMotion::MoveTurn(const FMotion& next, const FPoint& junction) const
{
    return ReduceToHalfTurn(m_pMove->TurnAngle(*next.m_pMove, junction));
}

double FMotion::SignedSweepOf(const FMove& move)
{
    if (!move.IsArc())
        return 0.0;
    const FArc& arc = static_cast<const FArc&>(move);
    return arc.IsClockwise() ? -arc.Sweep() : arc.Sweep();
}

double FMotion::SignedSweep(bool ofOffset) const
{
    const FMove* move = ofOffset ? m_pOffsetMove.get() : m_pMove.get();
    return move ? SignedSweepOf(*move) : 0.0;
}

// A line whose ends a join moved sideways (by up to the join tolerance) turns
// by more than the standard tolerance without running backwards: lines count
// as reversed only when they point more than a quarter turn away, or when
// nothing is left of them.
bool FMotion::OffsetSameDirection() const
{
    // An inserted lead or a motion without an offset has nothing to reverse against.
    if (m_bInserted || !m_pOffsetMove)
        return true;
    if (m_pMove->IsArc() || m_pOffsetMove->IsArc())
        return m_pOffsetMove->SameDirection(*m_pMove);
    // Trimmed down to a point, it has no direction left to keep.
    if (m_pOffsetMove->GetStart().IsNear(m_pOffsetMove->GetEnd(), DBL_STD_TOLERANCE))
        return false;
    // Directions of 170 and -170 degrees differ by 340, which reduces to -20: nearly parallel, not
    // reversed.
    const double turn = static_cast<const FLine&>(*m_pOffsetMove).Direction() -
                        static_cast<const FLine&>(*m_pMove).Direction();
    return std::fabs(ReduceToHalfTurn(turn)) < DBL_PI / 2;
}

bool FMotion::OffsetsMeet(const FMotion& next) const
{
    return m_pOffsetMove && next.m_pOffsetMove &&
           m_pOffsetMove->GetEnd().IsNear(next.m_pOffsetMove->GetStart(), JoinTolerance());
}

bool FMotion::MovesMeet(const FMotion& next) const
{
    // An inserted motion carries a copy of its source's move, so its ends say nothing about a
    // joint.
    return !m_bInserted && !next.m_bInserted && m_pMove->GetEnd().IsNear(next.m_ptStart, JoinTolerance());
}

FMotion* FMotion::SplitAt(const FPoint& point)
{
    // The copy comes first because it needs the original end. Both halves lose their offsets,
    // which no longer fit, and the caller owns the returned half.
    FMotion* second = new FMotion(*this);
    m_pMove->SetEnd(point);
    second->m_pMove->SetStart(point);
    m_pOffsetMove.reset();
    second->m_pOffsetMove.reset();
    second->m_pPrevious = this;
    return second;
}

FMotion* FMotion::NewLeadInMotion(double distance) const
{
    FMotion* lead = new FMotion(*this);
    lead->m_pOffsetMove.reset(m_pOffsetMove->NewLeadIn(distance));
    lead->m_bInserted = true;
    return lead;
}

FMotion* FMotion::NewLeadOutMotion(double distance) const
{
    FMotion* lead = new FMotion(*this);
    lead->m_pOffsetMove.reset(m_pOffsetMove->NewLeadOut(distance));
    lead->m_bInserted = true;
    return lead;
}

void FMotion::InheritShape(const FMotion& source, FMotion& target)
{
    // Only a first or inner role passes on, as inner; otherwise the target's clockwise flag stays
    // untouched.
    if (source.m_iShapeRole == RoleFirst || source.m_iShapeRole == RoleInner)
    {
        target.m_iShapeRole = RoleInner;
        target.m_bClockwiseShape = source.m_bClockwiseShape;
    }
    else
        target.m_iShapeRole = RoleNone;
}
