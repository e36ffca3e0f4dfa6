#include "tarvex/ccengine/CCEngine.h"

#include "tarvex/common/Numeric.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

// The gouge check: offsets turned round by a trim are dropped, and where the
// offset path crosses itself the loop between the crossing moves is cut out
// (inside a closed shape, the loops are sorted into the kept outline and the
// pieces cut off it).

namespace
{
bool IsOnMove(const FMove& move, const FPoint& point)
{
    return move.LocatePoint(point) == FMove::LocOn;
}

// Kept motions whose offset takes part in the crossing check.
bool TakesPart(const FMotion& motion)
{
    return !motion.IsCollapsed() && motion.GetOffsetMove() && !(motion.IsEntry() && !motion.IsInserted());
}
} // namespace

// Step 3 of computing: returns whether anything changed.
bool FCCEngine::GougeCheck()
{
    Checkpoint();
    bool changed = false;
    for (FMotion* motion : m_cache)
    {
        if (motion->IsCollapsed())
            continue;
        if (!motion->GetOffsetMove() ? !motion->IsEntry() : motion->IsEntry() && motion->IsInserted())
        {
            motion->Collapse(FMotion::DropNoOffset);
            changed = true;
        }
        else if (motion->GetOffsetMove() && !motion->IsEntry() && !motion->OffsetSameDirection())
        {
            motion->Collapse(FMotion::DropBackwards);
            changed = true;
        }
    }
    if (m_bDetectGouges && !changed)
        changed = CrossingCheck() > 0;
    return changed;
}

bool FCCEngine::FindCrossing(const FMotion& b, const FMotion& a, FPoint& point) const
{
    const FMove& ob = *b.GetOffsetMove();
    const FMove& oa = *a.GetOffsetMove();
    if (ob.Overlaps(oa))
    {
        point = IsOnMove(oa, ob.GetStart()) ? ob.GetStart() : ob.GetEnd();
        return true;
    }
    FPoint u, v;
    if (!ob.IntersectOne(oa, u) || !oa.IntersectOne(ob, v))
        return false;
    if (u.IsNear(v, m_dJoinTolerance))
    {
        if (!IsOnMove(ob, u) || !IsOnMove(oa, v))
            return false;
        point = u;
        return true;
    }
    const bool uOnBoth = IsOnMove(ob, u) && IsOnMove(oa, u);
    const bool vOnBoth = IsOnMove(ob, v) && IsOnMove(oa, v);
    if (uOnBoth && vOnBoth)
    {
        // The crossing that leaves the shorter piece of b.
        const std::unique_ptr<FMove> toU(ob.Clone());
        const std::unique_ptr<FMove> toV(ob.Clone());
        toU->SetEnd(u);
        toV->SetEnd(v);
        point = toU->Length() < toV->Length() ? u : v;
        return true;
    }
    if (!uOnBoth && !vOnBoth)
        return false;
    point = uOnBoth ? u : v;
    return true;
}

// Step 4 of computing: every kept offset move against those before it.
int FCCEngine::CrossingCheck()
{
    Checkpoint();
    int gouges = 0;
    std::vector<std::unique_ptr<FClosedShape>> loops;
    size_t index = 0;
    for (Iter a = m_cache.begin(); a != m_cache.end(); ++a, ++index)
    {
        FMotion& motion = **a;
        if (motion.GetShapeRole() == FMotion::RoleNone || motion.GetShapeRole() == FMotion::RoleFirst)
            loops.clear();
        if (index < 2 || !TakesPart(motion))
            continue;
        gouges += ScanForCrossings(a, loops);
        if (motion.GetShapeRole() == FMotion::RoleLast && !loops.empty())
        {
            gouges += CleanShape(a, loops);
            loops.clear();
        }
    }
    return gouges;
}

// The motions before a, back to where its shape (or the run outside shapes)
// began, passing over a's two neighbours; returns the crossings found.
int FCCEngine::ScanForCrossings(Iter a, std::vector<std::unique_ptr<FClosedShape>>& loops)
{
    FMotion& am = **a;
    const bool inside = am.GetShapeRole() == FMotion::RoleInner || am.GetShapeRole() == FMotion::RoleLast;
    int found = 0;
    bool neighbourPassed = false;
    Iter b = std::prev(a, 2);
    for (;; --b)
    {
        FMotion& bm = **b;
        if (inside ? bm.GetShapeRole() == FMotion::RoleNone : bm.GetShapeRole() != FMotion::RoleNone)
            break;
        if (!bm.IsCollapsed() && !neighbourPassed)
            neighbourPassed = true;
        else if (TakesPart(bm))
        {
            FPoint p;
            const bool closesShape =
                bm.GetShapeRole() == FMotion::RoleFirst && am.GetShapeRole() == FMotion::RoleLast;
            if (closesShape || FindCrossing(bm, am, p))
            {
                ++found;
                if (!inside)
                    for (Iter c = std::next(b); c != a; ++c)
                        (*c)->Collapse(FMotion::DropBetweenCrossings);
                else
                {
                    loops.push_back(std::make_unique<FClosedShape>());
                    loops.back()->insert(loops.back()->end(), b, std::next(a));
                }
            }
        }
        if (b == m_cache.begin())
            break;
    }
    return found;
}

// Keeps the outer loop of a shape whose offset crossed itself: the loops cut
// off it go, and so does everything of the shape outside it. Returns -1 when
// the outer loop closes where it should (its closing counted no gouge).
int FCCEngine::CleanShape(Iter last, std::vector<std::unique_ptr<FClosedShape>>& loops)
{
    Checkpoint();
    Iter first = last;
    std::unordered_map<const FMotion*, int> positions;
    int position = 0;
    for (;; --first, ++position)
    {
        positions[*first] = position;
        if ((*first)->GetShapeRole() == FMotion::RoleFirst)
            break;
        if (first == m_cache.begin())
            return 0;
    }
    // Loops reaching back before the shape's first motion cannot be its
    // outline; of the others the one starting nearest after the shape's first
    // motion (the longer on a tie) is.
    const auto startOf = [&](const FClosedShape& loop) { return position - positions.at(loop.front()); };
    std::vector<FClosedShape*> inShape;
    for (const auto& loop : loops)
        if (positions.count(loop->front()))
            inShape.push_back(loop.get());
    if (inShape.empty())
        return 0;
    FClosedShape* outer = inShape.front();
    for (FClosedShape* loop : inShape)
        if (startOf(*loop) < startOf(*outer) ||
            (startOf(*loop) == startOf(*outer) && loop->size() > outer->size()))
            outer = loop;
    for (FClosedShape* loop : inShape)
        if (loop != outer)
            outer->GetChildren().push_back(loop);
    CutChildLoops(*outer);
    for (Iter i = first; *i != outer->front(); ++i)
        (*i)->Collapse(FMotion::DropOutsideShape);
    for (Iter i = last; *i != outer->back(); --i)
        (*i)->Collapse(FMotion::DropOutsideShape);
    FMotion& head = *outer->front();
    FMotion& tail = *outer->back();
    head.SetShapeRole(FMotion::RoleFirst);
    tail.SetShapeRole(FMotion::RoleLast);
    FPoint p;
    if (!FindCrossing(head, tail, p) || (p.IsNear(head.GetOffsetMove()->GetStart(), m_dJoinTolerance) &&
                                         p.IsNear(tail.GetOffsetMove()->GetEnd(), m_dJoinTolerance)))
        return -1;
    return 0;
}

// Along the outer loop, each loop cut off at a motion (the longest of those
// starting there) is removed and its ends joined at their crossing.
void FCCEngine::CutChildLoops(FClosedShape& outer)
{
    for (auto it = outer.begin(); it != outer.end(); ++it)
    {
        FClosedShape* cut = nullptr;
        for (FClosedShape* child : outer.GetChildren())
            if (child->front() == *it && (!cut || child->size() > cut->size()))
                cut = child;
        if (!cut)
            continue;
        const auto stop = std::find(std::next(it), outer.end(), cut->back());
        FPoint p;
        if (stop == outer.end() || !FindCrossing(**it, *cut->back(), p))
            FailInternalCheck();
        for (auto c = std::next(it); c != stop; ++c)
            (*c)->Collapse(FMotion::DropBetweenCrossings);
        (*it)->GetOffsetMove()->SetEnd(p);
        cut->back()->GetOffsetMove()->SetStart(p);
        it = stop;
    }
}
