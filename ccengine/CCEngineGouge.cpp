#include "MoveGrid.h"
#include "tarvex/ccengine/CCEngine.h"

#include "tarvex/common/Numeric.h"

#include <algorithm>
#include <iterator>
#include <map>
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

void FCCEngine::IndexOffset(const FMotion& motion)
{
    if (TakesPart(motion))
        m_pOffsetGrid->Put(&motion,
                           FBox::Of(*motion.GetOffsetMove()).Grown(2 * m_dJoinTolerance + DBL_STD_TOLERANCE));
    else
        m_pOffsetGrid->Remove(&motion);
}

// Step 3 of computing: returns whether anything changed.
bool FCCEngine::GougeCheck(const Focus& focus)
{
    Checkpoint();
    bool changed = false;
    // Every change since the last look is in the focus: the grid of offset
    // moves follows it, whether or not the crossing check runs this time.
    if (!m_bRecomputeWhole)
        for (const Iter i : focus)
            IndexOffset(**i);
    for (const Iter i : focus)
    {
        FMotion* motion = *i;
        if (motion->IsCollapsed())
            continue;
        if (!motion->GetOffsetMove() ? !motion->IsEntry() : motion->IsEntry() && motion->IsInserted())
        {
            Drop(*motion, FMotion::DropNoOffset);
            changed = true;
        }
        else if (motion->GetOffsetMove() && !motion->IsEntry() && !motion->OffsetSameDirection())
        {
            Drop(*motion, FMotion::DropBackwards);
            changed = true;
        }
    }
    if (m_bDetectGouges && !changed)
        changed = (m_bRecomputeWhole ? CrossingCheck() : CrossingCheckAround(focus)) > 0;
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
    const Iter shapeFirst = am.GetShapeRole() == FMotion::RoleLast ? ShapeFirstOf(a) : m_cache.end();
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
        else if (ExamineCrossing(b, a, inside, shapeFirst, loops))
            ++found;
        if (b == m_cache.begin())
            break;
    }
    return found;
}

// A crossing of b and a (or b closing a's shape): outside a shape the motions
// between them are dropped, inside it the loop from b to a is recorded.
bool FCCEngine::ExamineCrossing(Iter b, Iter a, bool inside, Iter shapeFirst,
                                std::vector<std::unique_ptr<FClosedShape>>& loops)
{
    if (!TakesPart(**b))
        return false;
    FPoint p;
    if (b != shapeFirst && !FindCrossing(**b, **a, p))
        return false;
    if (!inside)
        for (Iter c = std::next(b); c != a; ++c)
            Drop(**c, FMotion::DropBetweenCrossings);
    else
    {
        loops.push_back(std::make_unique<FClosedShape>());
        loops.back()->insert(loops.back()->end(), b, std::next(a));
    }
    return true;
}

// The crossing check around what changed: each changed offset move against
// those before it, and the later ones it may meet against theirs.
int FCCEngine::CrossingCheckAround(const Focus& focus)
{
    Checkpoint();
    const double margin = 2 * m_dJoinTolerance + DBL_STD_TOLERANCE;
    std::map<std::uint64_t, Iter> agenda;
    std::vector<const FMotion*> found;
    for (const Iter i : focus)
    {
        // A change inside a shape can change what its last motion's scan
        // finds (a first motion dropped, a role moved).
        if ((*i)->GetShapeRole() != FMotion::RoleNone)
        {
            Iter last = i;
            while (std::next(last) != m_cache.end() && (*last)->GetShapeRole() != FMotion::RoleLast)
                ++last;
            if ((*last)->GetShapeRole() == FMotion::RoleLast && TakesPart(**last))
                agenda.emplace((*last)->m_uOrder, last);
        }
        if (!TakesPart(**i))
            continue;
        agenda.emplace((*i)->m_uOrder, i);
        m_pOffsetGrid->Query(FBox::Of(*(*i)->GetOffsetMove()).Grown(margin), found);
        for (const FMotion* later : found)
            if (later->m_uOrder > (*i)->m_uOrder)
                agenda.emplace(later->m_uOrder, later->m_itWindow);
    }
    int gouges = 0;
    std::vector<std::unique_ptr<FClosedShape>> loops;
    const FMotion* loopsShapeLast = nullptr;
    for (auto next = agenda.begin(); next != agenda.end(); ++next)
    {
        const Iter a = next->second;
        FMotion& motion = **a;
        if (loopsShapeLast && motion.m_uOrder > loopsShapeLast->m_uOrder)
            loops.clear();
        if (a == m_cache.begin() || std::prev(a) == m_cache.begin() || !TakesPart(motion))
            continue;
        const size_t before = loops.size();
        gouges += ScanCandidates(a, loops);
        if (loops.size() > before && motion.GetShapeRole() != FMotion::RoleLast)
        {
            // The shape is cleaned when its last motion is looked at.
            Iter last = a;
            while (std::next(last) != m_cache.end() && (*last)->GetShapeRole() != FMotion::RoleLast)
                ++last;
            loopsShapeLast = *last;
            agenda.emplace((*last)->m_uOrder, last);
        }
        if (motion.GetShapeRole() == FMotion::RoleLast && !loops.empty())
        {
            gouges += CleanShape(a, loops);
            loops.clear();
            loopsShapeLast = nullptr;
        }
    }
    return gouges;
}

// As ScanForCrossings, over the motions before a whose offsets may meet a's
// (found in the grid) instead of every motion back to the boundary.
int FCCEngine::ScanCandidates(Iter a, std::vector<std::unique_ptr<FClosedShape>>& loops)
{
    FMotion& am = **a;
    const bool inside = am.GetShapeRole() == FMotion::RoleInner || am.GetShapeRole() == FMotion::RoleLast;
    const Iter shapeFirst = am.GetShapeRole() == FMotion::RoleLast ? ShapeFirstOf(a) : m_cache.end();
    std::vector<const FMotion*> found;
    m_pOffsetGrid->Query(FBox::Of(*am.GetOffsetMove()).Grown(2 * m_dJoinTolerance + DBL_STD_TOLERANCE),
                         found);
    std::vector<Iter> candidates;
    const std::uint64_t nearest = (*std::prev(a, 2))->m_uOrder;
    for (const FMotion* b : found)
        if (b->m_uOrder <= nearest)
            candidates.push_back(b->m_itWindow);
    if (shapeFirst != m_cache.end() && (*shapeFirst)->m_uOrder <= nearest &&
        std::find(candidates.begin(), candidates.end(), shapeFirst) == candidates.end())
        candidates.push_back(shapeFirst);
    if (candidates.empty())
        return 0;
    std::sort(candidates.begin(), candidates.end(),
              [](Iter x, Iter y) { return (*x)->m_uOrder > (*y)->m_uOrder; });
    // Walk back from two before a to the boundary (or past the farthest
    // candidate), finding the neighbour passed over on the way.
    const std::uint64_t farthest = (*candidates.back())->m_uOrder;
    const FMotion* passed = nullptr;
    std::uint64_t boundary = 0;
    for (Iter b = std::prev(a, 2);; --b)
    {
        FMotion& bm = **b;
        if (inside ? bm.GetShapeRole() == FMotion::RoleNone : bm.GetShapeRole() != FMotion::RoleNone)
        {
            boundary = bm.m_uOrder + 1;
            break;
        }
        if (!passed && !bm.IsCollapsed())
            passed = &bm;
        if (b == m_cache.begin() || (passed && bm.m_uOrder <= farthest))
            break;
    }
    int crossings = 0;
    for (const Iter b : candidates)
        if ((*b)->m_uOrder >= boundary && *b != passed && ExamineCrossing(b, a, inside, shapeFirst, loops))
            ++crossings;
    return crossings;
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
        Drop(**i, FMotion::DropOutsideShape);
    for (Iter i = last; *i != outer->back(); --i)
        Drop(**i, FMotion::DropOutsideShape);
    FMotion& head = *outer->front();
    FMotion& tail = *outer->back();
    // Only a role that moves is a change.
    if (head.GetShapeRole() != FMotion::RoleFirst)
    {
        head.SetShapeRole(FMotion::RoleFirst);
        Touch(head);
    }
    if (tail.GetShapeRole() != FMotion::RoleLast)
    {
        tail.SetShapeRole(FMotion::RoleLast);
        Touch(tail);
    }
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
            Drop(**c, FMotion::DropBetweenCrossings);
        (*it)->GetOffsetMove()->SetEnd(p);
        cut->back()->GetOffsetMove()->SetStart(p);
        Touch(**it);
        Touch(*cut->back());
        it = stop;
    }
}
