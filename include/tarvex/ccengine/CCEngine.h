#pragma once

#include "tarvex/ccengine/CfgCCEngine.h"
#include "tarvex/ccengine/ClosedShape.h"
#include "tarvex/ccengine/GougeEntry.h"
#include "tarvex/ccengine/LookaheadCache.h"
#include "tarvex/common/InternalCheck.h"

#include <memory>
#include <vector>

class FMoveGrid;

// The cutter-compensation engine: keeps a lookahead window of planar motions,
// offsets them by the tool radius to one side, resolves the joins between
// consecutive offsets (trim, extend, or bridge an outside corner), finds
// closed shapes in the programmed path and cuts out the loops where the
// offset path crosses itself.
//
// One instance per process. It has no lock of its own: the geometry thread
// serialises every call with its engine lock, and the first Instance() call
// happens in that thread's constructor.
class FCCEngine
{
public:
    static FCCEngine* Instance();
    static void Destroy();

    FCCEngine(const FCCEngine&) = delete;
    FCCEngine& operator=(const FCCEngine&) = delete;
    virtual ~FCCEngine();

    void Configure(const FCfgCCEngine& config);
    void SetCacheLimit(int limit);
    double GetJoinTolerance() const { return m_dJoinTolerance; }
    // Empties the window; the tool stands at `current`.
    void Reset(const FPoint& current);
    // Takes ownership. A motion retracing the last closed shape's last motion
    // throws 1504 (the motion is deleted).
    void AddMotion(FMotion* motion);
    // Radius and side (0 none, 1 left, 2 right); computed at ApplyOffset.
    void SetOffset(double radius, int side);
    void ApplyOffset();
    bool NeedsUpdate() const { return m_bNeedsUpdate; }
    bool IsFull() const { return m_cache.IsFull(); }
    // The window's first motion, now owned by the caller; null when empty.
    FMotion* TakeFirstMotion();
    // Puts a taken motion back at the front of the window.
    void ReturnMotion(FMotion* motion);

    const FLookaheadCache& GetCache() const { return m_cache; }
    // With `whole` set every ApplyOffset recomputes the whole window, pass by
    // pass, instead of the motions added or changed since the last one (the
    // results agree; the whole recomputation is the reference).
    void SetRecomputeWhole(bool whole) { m_bRecomputeWhole = whole; }
    // The programmed motions dropped so far (taken from the window
    // collapsed), oldest first; the list is emptied.
    std::vector<FGougeEntry> TakeGougeEntries();

private:
    using Iter = FLookaheadCache::iterator;
    using Focus = std::vector<Iter>;

    FCCEngine();

    void AddMotionSteps(FMotion* motion);
    void ApplyOffsetSteps();

    // Adding a motion.
    void CheckRetrace(FMotion* motion);
    Iter SplitFullCircle(FMotion* motion);
    void DetectShape(Iter last);
    void CloseShapeAt(Iter first, Iter last, const FPoint& closing);
    void OrientShape(Iter first, Iter last, const FPoint& closing);

    bool TryCloseShape(Iter candidate, Iter last);
    Iter AfterLastShape(Iter last);

    // Computing the window.
    void ComputeOffsets(const Focus& focus);
    void ResolveJoins(const Focus& focus);
    void CollectJoinStarts(const Focus& focus, Focus& starts);
    Iter Join(Iter m, Iter n, bool collapsedBetween);
    bool IntersectOffsetsNearJunction(const FMotion& m, const FMotion& n, FPoint& point) const;
    Iter Connect(Iter m, Iter n, const FPoint* point);
    Iter BridgeWithLeads(Iter m, Iter n, bool outside);
    Iter InsertLeads(Iter m, Iter n, Iter before);
    // Returns whether the shape's last kept motion now meets its first.
    bool JoinShape(Iter first);
    void CloseShape(Iter first, Iter last);
    Iter LastKeptOfShape(Iter first);
    bool ClosesItsShape(Iter motion);
    void BridgeShapeCorner(Iter first, Iter last, const FPoint* point);
    void CloseWithLeads(Iter first, Iter last);
    double EndTurn(const FMotion& m, const FMotion& n) const;
    bool IsInsideTurn(double turn) const;
    bool IsReversal(double turn) const;
    void DropAtJoin(FMotion& motion, FMotion::DropCause cause);
    bool GougeCheck(const Focus& focus);
    bool FindCrossing(const FMotion& b, const FMotion& a, FPoint& point) const;
    int CrossingCheck();
    int ScanForCrossings(Iter a, std::vector<std::unique_ptr<FClosedShape>>& loops);
    int CrossingCheckAround(const Focus& focus);
    int ScanCandidates(Iter a, std::vector<std::unique_ptr<FClosedShape>>& loops);
    bool ExamineCrossing(Iter b, Iter a, bool inside, Iter shapeFirst,
                         std::vector<std::unique_ptr<FClosedShape>>& loops);
    int CleanShape(Iter last, std::vector<std::unique_ptr<FClosedShape>>& loops);
    void CutChildLoops(FClosedShape& outer);

    // Shared by the steps.
    // A straight inserted link from `from`'s offset end to `to`'s offset
    // start, a copy of `from`, placed before `before`.
    Iter InsertConnector(Iter before, const FMotion& from, const FMotion& to);
    void TrimBoth(FMotion& m, FMotion& n, const FPoint& point);

    // The window's bookkeeping: every motion enters through Place, every
    // change goes through Touch (or Drop), so the next look can start from
    // what changed.
    Iter Place(Iter before, FMotion* motion);
    void Renumber();
    void Touch(FMotion& motion);
    void Drop(FMotion& motion, FMotion::DropCause cause);
    void Forget(FMotion& motion);
    void IndexMove(const FMotion& motion);
    void IndexOffset(const FMotion& motion);
    // What this pass looks at: the whole window, or what changed (in window
    // order); the changed motions are marked as looked at.
    Focus TakeFocus();
    Iter KeptBefore(Iter i);
    Iter KeptFrom(Iter i);
    Iter ShapeFirstOf(Iter i);
    bool IsOutsideCorner(double turn) const;
    void Checkpoint(FSourceLocation where = FSourceLocation::current()) const;
    // Hands the recent checkpoints to the tracker, oldest first.
    void TraceCheckpoints() const;

    FPoint m_ptCurrent;
    double m_dJoinTolerance = 0.0;
    bool m_bDetectClosedShapes = true;
    bool m_bDetectGouges = true;
    FLookaheadCache m_cache;
    double m_dRadius = 0.0;
    int m_iSide = 0;
    // The move of the last motion of the most recently detected shape.
    std::unique_ptr<FMove> m_pPendingShapeEnd;
    bool m_bNeedsUpdate = false;
    // A join pass dropped a motion: its neighbours need another pass.
    bool m_bJoinDropped = false;
    bool m_bRecomputeWhole = false;
    // While a motion is joined to the first motion of a closed shape, or the
    // last motion of one to the next, that motion's offset start (or end)
    // belongs to the shape's closing corner.
    const FMotion* m_pFixedStart = nullptr;
    const FMotion* m_pFixedEnd = nullptr;
    std::vector<FMotion*> m_apDirty;
    // Offset moves that take part in the crossing check, and programmed moves
    // that may close a shape.
    std::unique_ptr<FMoveGrid> m_pOffsetGrid;
    std::unique_ptr<FMoveGrid> m_pMoveGrid;

    // Where the tool stood before the last motion taken, for ReturnMotion.
    FPoint m_ptBeforeTake;
    FCommand* m_pLastKeptCommand = nullptr;
    FCommand* m_pKeptBeforeTake = nullptr;
    std::vector<FGougeEntry> m_aGouges;
    const FMotion* m_pLastEntryMotion = nullptr;

    struct FCheckpoint
    {
        const char* m_szFile = "";
        int m_iLine = 0;
    };
    static constexpr size_t CHECKPOINTS = 32;
    mutable FCheckpoint m_aCheckpoints[CHECKPOINTS];
    mutable size_t m_uCheckpoint = 0;
};
