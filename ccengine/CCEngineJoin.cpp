#include "tarvex/ccengine/CCEngine.h"

#include "PlaneAngles.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"

#include <algorithm>
#include <iterator>

// Resolving the joins of the window: each kept offset move meets the next
// one at their intersection, a sharp corner, or through a bridge of tangent
// extensions and a straight link.

namespace
{
// An inserted motion made from an arc whose offset is a straight link: its
// junction is not where the arc's own geometry says.
// A link may close a gap of a few join tolerances (offsets that only touch);
// any wider gap at an inside corner means the offsets never meet.
constexpr double LINK_GAP_TOLERANCES = 4.0;
// Turns this close to a half turn count as reversals (radians).
constexpr double REVERSAL_TOLERANCE = 1e-6;

// Direction of travel at a move's ends.
double StartDirection(const FMove& move)
{
    return move.IsArc() ? static_cast<const FArc&>(move).TangentAt(move.GetStart())
                        : static_cast<const FLine&>(move).Direction();
}

double EndDirection(const FMove& move)
{
    return move.IsArc() ? static_cast<const FArc&>(move).TangentAt(move.GetEnd())
                        : static_cast<const FLine&>(move).Direction();
}

// An arc whose offset lies nearer its centre than the move.
bool IsShrunkArc(const FMotion& motion)
{
    return motion.GetMove()->IsArc() && motion.GetOffsetMove()->IsArc() &&
           static_cast<const FArc&>(*motion.GetOffsetMove()).GetRadius() <
               static_cast<const FArc&>(*motion.GetMove()).GetRadius();
}

bool IsArcWithLineOffset(const FMotion& motion)
{
    return motion.IsInserted() && motion.GetMove()->IsArc() && !motion.GetOffsetMove()->IsArc();
}

// Both moves and both offset moves are arcs of one circle and one direction.
bool OnOneCircle(const FMotion& m, const FMotion& n)
{
    if (!m.GetMove()->IsArc() || !n.GetMove()->IsArc() || !m.GetOffsetMove()->IsArc() ||
        !n.GetOffsetMove()->IsArc())
        return false;
    const FArc& a = static_cast<const FArc&>(*m.GetOffsetMove());
    const FArc& b = static_cast<const FArc&>(*n.GetOffsetMove());
    return IsEqual(a.GetCenter().GetX(), b.GetCenter().GetX()) &&
           IsEqual(a.GetCenter().GetY(), b.GetCenter().GetY()) && IsEqual(a.GetRadius(), b.GetRadius()) &&
           a.IsClockwise() == b.IsClockwise();
}
} // namespace

// A join next to a closed shape leaves the shape's closing corner where the
// closing put it (moving it would reopen the shape, and the next closing
// would move it back): the other motion alone goes to the point, linked to
// the corner.
void FCCEngine::TrimBoth(FMotion& m, FMotion& n, const FPoint& point)
{
    const bool endFixed = &m == m_pFixedEnd;
    const bool startFixed = &n == m_pFixedStart;
    if (!endFixed)
    {
        m.GetOffsetMove()->SetEnd(point);
        Touch(m);
    }
    if (!startFixed)
    {
        n.GetOffsetMove()->SetStart(point);
        Touch(n);
    }
    if ((endFixed || startFixed) && !m.OffsetsMeet(n))
        FMotion::InheritShape(m, **InsertConnector(std::next(m.m_itWindow), m, n));
}

bool FCCEngine::IsOutsideCorner(double turn) const
{
    return m_iSide == 1 ? IsLess(turn, -DBL_PI / 2) : IsGreater(turn, DBL_PI / 2);
}

FCCEngine::Iter FCCEngine::InsertConnector(Iter before, const FMotion& from, const FMotion& to)
{
    FMotion* link = new FMotion(from);
    link->SetOffsetMove(new FLine(from.GetOffsetMove()->GetEnd(), to.GetOffsetMove()->GetStart()));
    link->SetInserted(true);
    return Place(before, link);
}

// Step 2 of computing: each kept motion of the focus is joined to the next
// kept one (and the kept one before it to it), in window order, closing a
// shape first when the next one begins it. Joins of motions that already
// meet change nothing, so the whole window and the changed part give the
// same result.
void FCCEngine::ResolveJoins(const Focus& focus)
{
    Checkpoint();
    m_bJoinDropped = false;
    Focus starts;
    CollectJoinStarts(focus, starts);
    const Iter first = KeptFrom(m_cache.begin());
    // A shape that begins the window is never anyone's next motion.
    if (first != m_cache.end() && (*first)->GetShapeRole() == FMotion::RoleFirst &&
        (m_bRecomputeWhole || (!starts.empty() && starts.front() == first)))
        JoinShape(first);
    for (const Iter m : starts)
    {
        if ((*m)->IsCollapsed())
            continue;
        Iter n = std::next(m);
        const Iter kept = KeptFrom(n);
        const bool collapsedBetween = kept != n;
        n = kept;
        if (n == m_cache.end())
            continue;
        m_pFixedStart = (*n)->GetShapeRole() == FMotion::RoleFirst && JoinShape(n) ? *n : nullptr;
        m_pFixedEnd = ClosesItsShape(m) ? *m : nullptr;
        Join(m, n, collapsedBetween);
        m_pFixedStart = m_pFixedEnd = nullptr;
    }
}

// The motions whose joins to their next kept motions the focus touches: each
// one and the kept one before it, and for a motion of a closed shape the
// motion before the shape's first (whose join closes the shape).
void FCCEngine::CollectJoinStarts(const Focus& focus, Focus& starts)
{
    const auto add = [&](Iter i)
    {
        if (i != m_cache.end())
            starts.push_back(i);
    };
    for (const Iter i : focus)
    {
        add(KeptBefore(i));
        if (!(*i)->IsCollapsed())
            add(i);
        if (m_bRecomputeWhole || (*i)->GetShapeRole() == FMotion::RoleNone)
            continue;
        const Iter shapeFirst = ShapeFirstOf(i);
        if (shapeFirst == m_cache.end())
            continue;
        const Iter before = KeptBefore(shapeFirst);
        add(before == m_cache.end() ? shapeFirst : before);
    }
    std::sort(starts.begin(), starts.end(), [](Iter a, Iter b) { return (*a)->m_uOrder < (*b)->m_uOrder; });
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
}

// Returns the motion after which the walk goes on.
FCCEngine::Iter FCCEngine::Join(Iter mi, Iter ni, bool collapsedBetween)
{
    Checkpoint();
    FMotion& m = **mi;
    FMotion& n = **ni;
    if (m.IsEntry() && !m.IsInserted())
    {
        const FMove* link = m.GetOffsetMove();
        if (!link || !link->GetStart().IsSame(m_ptCurrent) ||
            !link->GetEnd().IsSame(n.GetOffsetMove()->GetStart()))
        {
            m.SetOffsetMove(new FLine(m_ptCurrent, n.GetOffsetMove()->GetStart()));
            Touch(m);
        }
        return mi;
    }
    if (m.OffsetsMeet(n))
        return mi;
    FMove& offset = *m.GetOffsetMove();
    FMove& nextOffset = *n.GetOffsetMove();
    FPoint p;
    const bool plain = collapsedBetween || IsArcWithLineOffset(m) || IsArcWithLineOffset(n);
    const bool found = plain ? offset.IntersectOne(nextOffset, p) : IntersectOffsetsNearJunction(m, n, p);
    if (!found)
    {
        if (offset.Overlaps(nextOffset) && &m != m_pFixedEnd)
            offset.SetEnd(nextOffset.GetStart());
        else if (offset.Overlaps(nextOffset))
            nextOffset.SetStart(offset.GetEnd());
        else if (OnOneCircle(m, n) && &n != m_pFixedStart)
            nextOffset.SetStart(offset.GetEnd());
        else if (OnOneCircle(m, n))
            offset.SetEnd(nextOffset.GetStart());
        else
            return Connect(mi, ni, nullptr);
        Touch(m);
        Touch(n);
        return mi;
    }
    const double turn = m.OffsetTurn(n, p);
    if (IsEqual(std::fabs(turn), DBL_PI))
        TrimBoth(m, n, p);
    else if (IsEqual(turn, 0.0))
    {
        const bool moveNextStart = m_iSide == 1 ? offset.IsArc() && !nextOffset.IsArc() : !nextOffset.IsArc();
        if (moveNextStart)
            nextOffset.SetStart(offset.GetEnd());
        else
            offset.SetEnd(nextOffset.GetStart());
        Touch(m);
        Touch(n);
    }
    else if (IsOutsideCorner(turn))
        return Connect(mi, ni, &p);
    else
        TrimBoth(m, n, p);
    return mi;
}

// Of the two points where the offset moves meet, the one that belongs to the
// programmed junction.
bool FCCEngine::IntersectOffsetsNearJunction(const FMotion& m, const FMotion& n, FPoint& point) const
{
    const FMove& om = *m.GetOffsetMove();
    const FMove& on = *n.GetOffsetMove();
    FPoint p1, p2;
    if (!om.Intersect(on, p1, p2))
        return false;
    if (p1.IsNear(p2, DBL_STD_TOLERANCE))
    {
        point = p1;
        return true;
    }
    if (m.IsInserted() || n.IsInserted())
    {
        const bool on1 = om.LocatePoint(p1) == FMove::LocOn && on.LocatePoint(p1) == FMove::LocOn;
        const bool on2 = om.LocatePoint(p2) == FMove::LocOn && on.LocatePoint(p2) == FMove::LocOn;
        if (on1 != on2)
        {
            point = on1 ? p1 : p2;
            return true;
        }
        const FPoint& near = m.GetMove()->IsArc() ? on.GetStart() : om.GetEnd();
        point = near.DistanceTo(p1) < near.DistanceTo(p2) ? p1 : p2;
        return true;
    }
    const bool arcOfM = om.IsArc();
    const FArc& arc = static_cast<const FArc&>(arcOfM ? om : on);
    const FMove& other = arcOfM ? on : om;
    FPoint q1, q2;
    if (!m.GetMove()->Intersect(*n.GetMove(), q1, q2) || q1.IsNear(q2, DBL_STD_TOLERANCE))
    {
        point = arc.ChoosePoint(other, p1, p2, !arcOfM);
        return true;
    }
    // Which side of the bisector of the moves' two meeting points the
    // junction lies on decides.
    const FPoint& junction = q1.IsNear(m.GetMove()->GetEnd(), m_dJoinTolerance) ? q1 : q2;
    const FPoint& centre = arc.GetCenter();
    const double bisector = (DirectionOf(centre, q1) + DirectionOf(centre, q2)) / 2;
    const double side1 = ReduceToHalfTurn(DirectionOf(centre, p1) - bisector);
    const double sideJ = ReduceToHalfTurn(DirectionOf(centre, junction) - bisector);
    point = (side1 < 0) != (sideJ < 0) ? p2 : p1;
    return true;
}

// An outside corner, or offsets that do not meet: trim when the point lies on
// either offset, drop m when both offsets end short of it, else bridge.
FCCEngine::Iter FCCEngine::Connect(Iter mi, Iter ni, const FPoint* point)
{
    Checkpoint();
    FMotion& m = **mi;
    FMotion& n = **ni;
    if (m.IsInserted() && n.IsInserted())
    {
        const Iter link = InsertConnector(std::next(mi), m, n);
        FMotion::InheritShape(m, **link);
        return link;
    }
    if (point && m.GetOffsetMove()->LocatePoint(*point) != FMove::LocOff)
    {
        const int onM = m.GetOffsetMove()->LocatePoint(*point);
        const int onN = n.GetOffsetMove()->LocatePoint(*point);
        if (onM == FMove::LocOn || onN == FMove::LocOn)
        {
            TrimBoth(m, n, *point);
            return mi;
        }
        if (onM == FMove::LocBeyondEnd && onN == FMove::LocBeyondEnd)
        {
            DropAtJoin(m, FMotion::DropBridge);
            return mi;
        }
    }
    const double turn = EndTurn(m, n);
    return BridgeWithLeads(mi, ni, point != nullptr || !(IsInsideTurn(turn) || IsReversal(turn)));
}

void FCCEngine::DropAtJoin(FMotion& motion, FMotion::DropCause cause)
{
    Drop(motion, cause);
    m_bJoinDropped = true;
}

// The turn from m's offset end to n's offset start.
double FCCEngine::EndTurn(const FMotion& m, const FMotion& n) const
{
    return ReduceToHalfTurn(StartDirection(*n.GetOffsetMove()) - EndDirection(*m.GetOffsetMove()));
}

// Turning towards the compensated side; a reversal is neither inside nor
// outside.
bool FCCEngine::IsInsideTurn(double turn) const
{
    if (IsEqual(std::fabs(turn), DBL_PI, REVERSAL_TOLERANCE))
        return false;
    return m_iSide == 1 ? turn > 0 : turn < 0;
}

bool FCCEngine::IsReversal(double turn) const
{
    return IsEqual(std::fabs(turn), DBL_PI, REVERSAL_TOLERANCE);
}

// The tangent extensions of m's end and n's start, placed after m and before
// `before`, trimmed to their meeting point or linked where they do not meet.
// Returns the lead-out.
FCCEngine::Iter FCCEngine::InsertLeads(Iter mi, Iter ni, Iter before)
{
    FMotion& m = **mi;
    std::unique_ptr<FMotion> out(m.NewLeadOutMotion(m_dRadius));
    std::unique_ptr<FMotion> in((*ni)->NewLeadInMotion(m_dRadius));
    if (m.GetShapeRole() == FMotion::RoleLast)
    {
        out->SetShapeRole(FMotion::RoleNone);
        in->SetShapeRole(FMotion::RoleNone);
    }
    else
    {
        FMotion::InheritShape(m, *out);
        FMotion::InheritShape(m, *in);
    }
    const Iter lo = Place(std::next(mi), out.release());
    const Iter li = Place(before, in.release());
    FPoint q;
    if (IntersectOffsetsNearJunction(**lo, **li, q) &&
        (*lo)->GetOffsetMove()->LocatePoint(q) == FMove::LocOn &&
        (*li)->GetOffsetMove()->LocatePoint(q) == FMove::LocOn)
        TrimBoth(**lo, **li, q);
    else
        FMotion::InheritShape(**lo, **InsertConnector(std::next(lo), **lo, **li));
    return lo;
}

// An outside corner always gets its tangent extensions: a straight link
// between the plain offset ends would cut the corner. Where the offsets of an
// inside corner never meet, m cannot be reached and is dropped (a gap within
// the tolerances, as at a tangent join, and a reversal are simply linked).
FCCEngine::Iter FCCEngine::BridgeWithLeads(Iter mi, Iter ni, bool outside)
{
    FMotion& m = **mi;
    FMotion& n = **ni;
    if (outside)
        return InsertLeads(mi, ni, ni);
    const double plainGap = m.GetOffsetMove()->GetEnd().DistanceTo(n.GetOffsetMove()->GetStart());
    if (!IsReversal(EndTurn(m, n)) && plainGap > LINK_GAP_TOLERANCES * m_dJoinTolerance)
    {
        // An arc shrunk towards its centre is what the tool cannot reach;
        // otherwise m goes, and the next pass joins its neighbours.
        FMotion* dropped = !n.IsInserted() && IsShrunkArc(n) ? &n : !m.IsInserted() ? &m : nullptr;
        if (dropped)
        {
            DropAtJoin(*dropped, FMotion::DropNoMeeting);
            return mi;
        }
    }
    const Iter link = InsertConnector(std::next(mi), m, n);
    if (m.GetShapeRole() == FMotion::RoleLast)
    {
        (*link)->SetShapeRole(FMotion::RoleLast);
        (*link)->SetClockwiseShape(m.IsClockwiseShape());
        m.SetShapeRole(FMotion::RoleInner);
        Touch(m);
    }
    else
        FMotion::InheritShape(m, **link);
    return link;
}

// Closing a shape: its last kept motion joined to its first.
bool FCCEngine::JoinShape(Iter fi)
{
    Checkpoint();
    Iter li = LastKeptOfShape(fi);
    if (li == m_cache.end() || !(*fi)->GetOffsetMove() || !(*li)->GetOffsetMove())
        return false;
    if (!(*li)->OffsetsMeet(**fi))
    {
        CloseShape(fi, li);
        li = LastKeptOfShape(fi);
    }
    return li != m_cache.end() && !(*fi)->IsCollapsed() && (*li)->OffsetsMeet(**fi);
}

// The motion is the last kept one of a closed shape that meets its first.
bool FCCEngine::ClosesItsShape(Iter mi)
{
    if ((*mi)->GetShapeRole() == FMotion::RoleNone)
        return false;
    const Iter first = ShapeFirstOf(mi);
    return first != m_cache.end() && first != mi && LastKeptOfShape(first) == mi &&
           (*mi)->OffsetsMeet(**first);
}

// The last kept motion of the shape that `fi` begins (its last motion, or a
// kept one before it); the end when there is none but fi.
FCCEngine::Iter FCCEngine::LastKeptOfShape(Iter fi)
{
    Iter lastKept = m_cache.end();
    for (Iter li = fi; li != m_cache.end(); ++li)
    {
        if (!(*li)->IsCollapsed())
            lastKept = li;
        if ((*li)->GetShapeRole() == FMotion::RoleLast)
            return lastKept == fi ? m_cache.end() : lastKept;
    }
    return m_cache.end();
}

// The closing corner itself: trimmed, extended or bridged as any corner.
void FCCEngine::CloseShape(Iter fi, Iter li)
{
    FMotion& f = **fi;
    FMotion& l = **li;
    FPoint p;
    if (!IntersectOffsetsNearJunction(l, f, p))
    {
        if (l.GetOffsetMove()->Overlaps(*f.GetOffsetMove()))
        {
            l.GetOffsetMove()->SetEnd(f.GetOffsetMove()->GetStart());
            Touch(l);
        }
        else
            BridgeShapeCorner(fi, li, nullptr);
        return;
    }
    const double turn = l.OffsetTurn(f, p);
    if (IsEqual(std::fabs(turn), DBL_PI))
        TrimBoth(l, f, p);
    else if (IsEqual(turn, 0.0))
    {
        if (!f.GetOffsetMove()->IsArc())
            f.GetOffsetMove()->SetStart(l.GetOffsetMove()->GetEnd());
        else
            l.GetOffsetMove()->SetEnd(f.GetOffsetMove()->GetStart());
        Touch(l);
        Touch(f);
    }
    else if (IsOutsideCorner(turn))
        BridgeShapeCorner(fi, li, &p);
    else
        TrimBoth(l, f, p);
}

// The closing corner of a shape when it is an outside corner or the offsets
// do not meet.
void FCCEngine::BridgeShapeCorner(Iter fi, Iter li, const FPoint* point)
{
    Checkpoint();
    FMotion& f = **fi;
    FMotion& l = **li;
    if (f.IsInserted() && l.IsInserted())
    {
        FMotion::InheritShape(l, **InsertConnector(fi, l, f));
        return;
    }
    if (point && f.GetOffsetMove()->LocatePoint(*point) != FMove::LocOff)
    {
        const int onF = f.GetOffsetMove()->LocatePoint(*point);
        const int onL = l.GetOffsetMove()->LocatePoint(*point);
        if (onF == FMove::LocOn || onL == FMove::LocOn)
        {
            TrimBoth(l, f, *point);
            return;
        }
        if (onF == FMove::LocBeyondEnd && onL == FMove::LocBeyondEnd)
        {
            for (Iter i = fi;; ++i)
            {
                DropAtJoin(**i, FMotion::DropBridge);
                if (i == li)
                    break;
            }
            return;
        }
    }
    const std::unique_ptr<FLine> out(l.GetOffsetMove()->NewLeadOut(m_dRadius));
    const std::unique_ptr<FLine> in(f.GetOffsetMove()->NewLeadIn(m_dRadius));
    const double leadGap = out->GetEnd().DistanceTo(in->GetStart());
    const double plainGap = l.GetOffsetMove()->GetEnd().DistanceTo(f.GetOffsetMove()->GetStart());
    if (point && IsLess(leadGap, plainGap))
    {
        TrimBoth(l, f, *point);
        return;
    }
    const double turn = EndTurn(l, f);
    if (point || !(IsInsideTurn(turn) || IsReversal(turn)))
    {
        CloseWithLeads(fi, li);
        return;
    }
    if (!l.IsInserted() && !IsReversal(turn) && plainGap > LINK_GAP_TOLERANCES * m_dJoinTolerance)
    {
        DropAtJoin(l, FMotion::DropNoMeeting);
        return;
    }
    const Iter link = InsertConnector(std::next(li), l, f);
    if (l.GetShapeRole() == FMotion::RoleLast)
    {
        (*link)->SetShapeRole(FMotion::RoleLast);
        (*link)->SetClockwiseShape(l.IsClockwiseShape());
        l.SetShapeRole(FMotion::RoleInner);
        Touch(l);
    }
    else
        FMotion::InheritShape(l, **link);
}

// The closing corner's extensions all follow the shape's last motion: its
// lead-out, a link where needed, and the lead-in that ends at the first
// motion's offset start, which becomes the shape's last motion (it goes on
// carrying the last motion's command, so commands stay in program order).
void FCCEngine::CloseWithLeads(Iter fi, Iter li)
{
    FMotion& l = **li;
    const bool clockwise = l.IsClockwiseShape();
    const bool last = l.GetShapeRole() == FMotion::RoleLast;
    const Iter after = std::next(li);
    const Iter lo = InsertLeads(li, fi, after);
    const Iter in = std::prev(after);
    (*in)->SetCommand(l.GetCommand());
    for (Iter i = lo; i != after; ++i)
    {
        (*i)->SetShapeRole(FMotion::RoleInner);
        (*i)->SetClockwiseShape(clockwise);
    }
    if (last)
    {
        (*in)->SetShapeRole(FMotion::RoleLast);
        l.SetShapeRole(FMotion::RoleInner);
        Touch(l);
    }
}
