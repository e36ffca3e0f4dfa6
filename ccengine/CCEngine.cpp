#include "tarvex/ccengine/CCEngine.h"

#include "MoveGrid.h"
#include "PlaneAngles.h"
#include "tarvex/ccengine/Arc.h"
#include "tarvex/ccengine/Line.h"
#include "tarvex/common/Message.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/utilities/STracker.h"

#include <algorithm>
#include <iterator>

namespace
{
std::unique_ptr<FCCEngine>& TheEngine()
{
    static std::unique_ptr<FCCEngine> engine;
    return engine;
}

// Join passes per ApplyOffset; a pass follows only when the gouge check
// changed something.
constexpr int MAX_JOIN_PASSES = 10;
} // namespace

double JoinTolerance()
{
    return FCCEngine::Instance()->GetJoinTolerance();
}

FCCEngine* FCCEngine::Instance()
{
    std::unique_ptr<FCCEngine>& engine = TheEngine();
    if (!engine)
        engine.reset(new FCCEngine);
    return engine.get();
}

void FCCEngine::Destroy()
{
    TheEngine().reset();
}

FCCEngine::~FCCEngine() = default;

// A checkpoint costs the engine one store; the tracker gets the recent ones
// (with the source file) when an error leaves the engine, ahead of the dump
// the geometry thread writes then.
void FCCEngine::Checkpoint(FSourceLocation where) const
{
    m_aCheckpoints[m_uCheckpoint % CHECKPOINTS].m_szFile = where.file_name();
    m_aCheckpoints[m_uCheckpoint % CHECKPOINTS].m_iLine = where.line();
    ++m_uCheckpoint;
}

void FCCEngine::TraceCheckpoints() const
{
    const size_t count = m_uCheckpoint < CHECKPOINTS ? m_uCheckpoint : CHECKPOINTS;
    for (size_t i = m_uCheckpoint - count; i < m_uCheckpoint; ++i)
    {
        const FCheckpoint& point = m_aCheckpoints[i % CHECKPOINTS];
        const std::string path(point.m_szFile);
        STracker::CaptureLine(point.m_iLine, path.substr(path.find_last_of("/\\") + 1), false);
    }
}

void FCCEngine::Configure(const FCfgCCEngine& config)
{
    m_dJoinTolerance = config.GetJoinTolerance();
    m_bDetectClosedShapes = config.GetDetectClosedShapes();
    m_bDetectGouges = config.GetDetectGouges();
}

void FCCEngine::SetCacheLimit(int limit)
{
    m_cache.SetLimit(limit);
}

void FCCEngine::Reset(const FPoint& current)
{
    Checkpoint();
    m_dRadius = 0.0;
    m_iSide = 0;
    for (FMotion* motion : m_apDirty)
        motion->m_bDirty = false;
    m_apDirty.clear();
    m_pOffsetGrid->Clear();
    m_pMoveGrid->Clear();
    m_cache.DeleteAll();
    m_ptCurrent = current;
    m_ptBeforeTake = current;
    m_pPendingShapeEnd.reset();
    m_bNeedsUpdate = false;
    m_pLastKeptCommand = nullptr;
    m_pKeptBeforeTake = nullptr;
    m_pLastEntryMotion = nullptr;
}

void FCCEngine::SetOffset(double radius, int side)
{
    m_dRadius = radius;
    m_iSide = side;
}

void FCCEngine::AddMotion(FMotion* motion)
{
    try
    {
        AddMotionSteps(motion);
    }
    catch (...)
    {
        TraceCheckpoints();
        throw;
    }
}

void FCCEngine::AddMotionSteps(FMotion* motion)
{
    Checkpoint();
    m_bNeedsUpdate = true;
    motion->SetPrevious(m_cache.empty() ? nullptr : m_cache.back());
    CheckRetrace(motion);
    const Iter last = SplitFullCircle(motion);
    if (m_bDetectClosedShapes)
        DetectShape(last);
}

// Step 1 of adding: a move that runs back over the last motion of the shape
// just closed has no defined offset, so it is refused.
void FCCEngine::CheckRetrace(FMotion* motion)
{
    Checkpoint();
    const FMove& move = *motion->GetMove();
    if (!m_pPendingShapeEnd || IsEqual(move.Length(), 0.0))
        return;
    const FMove& end = *m_pPendingShapeEnd;
    bool retraces = false;
    if (!move.IsArc() && !end.IsArc())
    {
        const double reversed = ReduceToHalfTurn(static_cast<const FLine&>(move).Direction() -
                                                 static_cast<const FLine&>(end).Direction() - DBL_PI);
        retraces = IsEqual(reversed, 0.0) && end.LocatePoint(move.GetStart()) != FMove::LocOff;
    }
    else if (move.IsArc() && end.IsArc())
    {
        const FArc& arc = static_cast<const FArc&>(move);
        const FArc& endArc = static_cast<const FArc&>(end);
        retraces = arc.IsClockwise() != endArc.IsClockwise() && arc.GetCenter().IsSame(endArc.GetCenter()) &&
                   arc.GetRadius() == endArc.GetRadius();
    }
    m_pPendingShapeEnd.reset();
    if (retraces)
    {
        delete motion;
        throw FMessage(FMessageId::ERR_COMP_RETRACED_SHAPE);
    }
}

// Step 2 of adding: a full circle has no end to join to, so it travels as two
// halves split opposite its start.
FCCEngine::Iter FCCEngine::SplitFullCircle(FMotion* motion)
{
    Checkpoint();
    const Iter placed = Place(m_cache.end(), motion);
    const FMove& move = *motion->GetMove();
    if (!move.IsArc() || !static_cast<const FArc&>(move).IsFullCircle())
        return placed;
    const FPoint& centre = static_cast<const FArc&>(move).GetCenter();
    const FPoint opposite(2 * centre.GetX() - move.GetEnd().GetX(), 2 * centre.GetY() - move.GetEnd().GetY());
    FMotion* second = motion->SplitAt(opposite);
    IndexMove(*motion);
    return Place(m_cache.end(), second);
}

// Step 3 of adding: the new motion closes a loop with an earlier one when it
// ends where that one started, or crosses it. Loops are sought after the last
// motion that already belongs to a shape, so that a window may hold many
// shapes; the earliest motion that closes one wins.
void FCCEngine::DetectShape(Iter last)
{
    Checkpoint();
    const FMove& move = *(*last)->GetMove();
    if (IsEqual(move.Length(), 0.0))
        return;
    if (m_bRecomputeWhole)
    {
        for (Iter k = AfterLastShape(last); k != last; ++k)
            if (TryCloseShape(k, last))
                return;
        return;
    }
    std::vector<const FMotion*> found;
    m_pMoveGrid->Query(FBox::Of(move).Grown(2 * m_dJoinTolerance + DBL_STD_TOLERANCE), found);
    std::vector<Iter> candidates;
    for (const FMotion* k : found)
        if (k != *last && k->m_uOrder < (*last)->m_uOrder)
            candidates.push_back(k->m_itWindow);
    if (candidates.empty())
        return;
    std::sort(candidates.begin(), candidates.end(),
              [](Iter a, Iter b) { return (*a)->m_uOrder < (*b)->m_uOrder; });
    // Only the motions after the last one with a shape role count; the walk
    // back to it goes no further than the earliest candidate.
    std::uint64_t after = 0;
    for (Iter k = last; k != candidates.front();)
    {
        --k;
        if ((*k)->GetShapeRole() != FMotion::RoleNone)
        {
            after = (*k)->m_uOrder + 1;
            break;
        }
    }
    for (const Iter k : candidates)
        if ((*k)->m_uOrder >= after && (*k)->GetShapeRole() == FMotion::RoleNone && TryCloseShape(k, last))
            return;
}

// The first motion after the last one before `last` that has a shape role
// (the window's first when there is none).
FCCEngine::Iter FCCEngine::AfterLastShape(Iter last)
{
    for (Iter k = last; k != m_cache.begin();)
    {
        --k;
        if ((*k)->GetShapeRole() != FMotion::RoleNone)
            return std::next(k);
    }
    return m_cache.begin();
}

bool FCCEngine::TryCloseShape(Iter k, Iter last)
{
    FMotion& m = **last;
    const FMove& move = *m.GetMove();
    FMotion& candidate = **k;
    // The entry motion's offset is only a link from the tool, and inserted
    // motions were never programmed: neither closes a shape.
    if (candidate.IsEntry() || candidate.IsInserted())
        return false;
    if (m.MovesMeet(candidate))
    {
        CloseShapeAt(k, last, candidate.GetStartPoint());
        m_pPendingShapeEnd.reset(move.Clone());
        return true;
    }
    const FMove& other = *candidate.GetMove();
    FPoint p;
    if (!move.IntersectOne(other, p) || move.LocatePoint(p) != FMove::LocOn ||
        other.LocatePoint(p) != FMove::LocOn || p.IsNear(move.GetStart(), m_dJoinTolerance))
        return false;
    // Touching k at its end closes the loop at the motion after k; a split
    // there would only leave a piece of no length.
    Iter first = k;
    if (p.IsNear(other.GetEnd(), m_dJoinTolerance))
        first = std::next(k);
    else if (!p.IsNear(other.GetStart(), m_dJoinTolerance))
    {
        FMotion* second = candidate.SplitAt(p);
        IndexMove(candidate);
        first = Place(std::next(k), second);
    }
    if (!p.IsNear(move.GetEnd(), m_dJoinTolerance))
    {
        FMotion* rest = m.SplitAt(p);
        IndexMove(m);
        Place(m_cache.end(), rest);
    }
    CloseShapeAt(first, last, p);
    m_pPendingShapeEnd.reset(m.GetMove()->Clone());
    return true;
}

void FCCEngine::CloseShapeAt(Iter first, Iter last, const FPoint& closing)
{
    (*first)->SetShapeRole(FMotion::RoleFirst);
    (*last)->SetShapeRole(FMotion::RoleLast);
    Touch(**first);
    Touch(**last);
    for (Iter i = std::next(first); i != last; ++i)
        if ((*i)->GetShapeRole() == FMotion::RoleNone)
        {
            (*i)->SetShapeRole(FMotion::RoleInner);
            Touch(**i);
        }
    OrientShape(first, last, closing);
}

// Step 4 of adding: the shape runs clockwise when its total turning, sweeps
// of its arcs and turns at its corners including the closing one, is
// negative.
void FCCEngine::OrientShape(Iter first, Iter last, const FPoint& closing)
{
    Checkpoint();
    std::vector<const FMotion*> counted;
    for (Iter i = first;; ++i)
    {
        if (!(*i)->IsCollapsed() && !IsEqual((*i)->GetMove()->Length(), 0.0))
            counted.push_back(*i);
        if (i == last)
            break;
    }
    double total = 0.0;
    for (size_t i = 0; i < counted.size(); ++i)
    {
        total += counted[i]->SignedSweep(false);
        if (i + 1 < counted.size())
            total += counted[i]->MoveTurn(*counted[i + 1], counted[i]->GetMove()->GetEnd());
    }
    if (!counted.empty())
        total += counted.back()->MoveTurn(*counted.front(), closing);
    const bool clockwise = total < 0.0;
    for (Iter i = first;; ++i)
    {
        (*i)->SetClockwiseShape(clockwise);
        if (i == last)
            break;
    }
}

void FCCEngine::ApplyOffset()
{
    try
    {
        ApplyOffsetSteps();
    }
    catch (...)
    {
        TraceCheckpoints();
        throw;
    }
}

void FCCEngine::ApplyOffsetSteps()
{
    Checkpoint();
    if (m_iSide != 0 && m_bNeedsUpdate)
    {
        for (int pass = 0; pass < MAX_JOIN_PASSES; ++pass)
        {
            Focus focus = TakeFocus();
            if (pass == 0)
                ComputeOffsets(focus);
            ResolveJoins(focus);
            // A motion dropped while joining leaves its neighbours to be
            // joined across it. The gouge check also looks at what the joins
            // changed.
            const bool dropped = m_bJoinDropped;
            if (!m_bRecomputeWhole)
                for (FMotion* motion : m_apDirty)
                    focus.push_back(motion->m_itWindow);
            if (!GougeCheck(focus) && !dropped)
                break;
        }
    }
    m_bNeedsUpdate = false;
}

// Step 1 of computing: every motion's plain offset, once (only motions added
// or split since the last look have none yet).
void FCCEngine::ComputeOffsets(const Focus& focus)
{
    Checkpoint();
    const bool left = m_iSide == 1;
    for (const Iter i : focus)
    {
        FMotion& motion = **i;
        motion.ComputeOffset(m_dRadius, left);
        if (!motion.GetOffsetMove() && !(motion.IsEntry() && !motion.IsInserted()))
            motion.Collapse(FMotion::DropNoOffset);
    }
}

FMotion* FCCEngine::TakeFirstMotion()
{
    if (m_cache.empty())
        return nullptr;
    FMotion* motion = m_cache.front();
    Forget(*motion);
    m_cache.pop_front();
    m_ptBeforeTake = m_ptCurrent;
    m_pKeptBeforeTake = m_pLastKeptCommand;
    m_pLastEntryMotion = nullptr;
    if (!motion->IsCollapsed())
    {
        // A motion added to an emptied window starts from where the tool left.
        const FMove* path = motion->GetOffsetMove() ? motion->GetOffsetMove() : motion->GetMove();
        m_ptCurrent = path->GetEnd();
        m_pLastKeptCommand = motion->GetCommand();
        return motion;
    }
    if (motion->IsInserted() || IsEqual(motion->GetMove()->Length(), 0.0))
        return motion;
    FGougeEntry entry;
    entry.m_pDropped = motion->GetCommand();
    entry.m_pJoinedBefore = m_pLastKeptCommand;
    for (const FMotion* next : m_cache)
        if (!next->IsCollapsed())
        {
            entry.m_pJoinedAfter = next->GetCommand();
            break;
        }
    entry.m_eCause = motion->GetDropCause();
    m_aGouges.push_back(entry);
    m_pLastEntryMotion = motion;
    return motion;
}

void FCCEngine::ReturnMotion(FMotion* motion)
{
    Place(m_cache.begin(), motion);
    m_ptCurrent = m_ptBeforeTake;
    m_pLastKeptCommand = m_pKeptBeforeTake;
    if (m_pLastEntryMotion == motion)
        m_aGouges.pop_back();
    m_pLastEntryMotion = nullptr;
}

std::vector<FGougeEntry> FCCEngine::TakeGougeEntries()
{
    std::vector<FGougeEntry> entries;
    entries.swap(m_aGouges);
    return entries;
}
