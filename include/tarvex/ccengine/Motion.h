#pragma once

#include "tarvex/ccengine/Move.h"

#include <cstdint>
#include <list>
#include <memory>

class FCommand;

// One programmed move (or an engine-made link) in the compensation window:
// the move as programmed, its compensated offset move, and the flags the
// engine keeps while it resolves joins, closed shapes and gouges. Owned by
// whoever holds it, normally the engine's lookahead cache; used only on the
// geometry thread.
class FMotion
{
public:
    // Place of a motion in a closed shape.
    enum ShapeRole
    {
        RoleNone = 0,
        RoleFirst = 1,
        RoleInner = 2,
        RoleLast = 3,
    };
    // Why the engine dropped a programmed motion (for the gouge list).
    enum DropCause
    {
        DropNone = 0,
        DropArcTooSmall = 1,
        DropNoOffset = 2,
        DropBackwards = 3,
        DropBetweenCrossings = 4,
        DropOutsideShape = 5,
        DropBridge = 6,
        // At an inside corner whose offsets never meet.
        DropNoMeeting = 7,
    };

    // Copies the move; its start becomes the motion's start point.
    explicit FMotion(const FMove& move);
    FMotion(const FMotion& other);
    FMotion& operator=(const FMotion&) = delete;
    virtual ~FMotion();

    FCommand* GetCommand() const { return m_pCommand; }
    // The command is not owned.
    void SetCommand(FCommand* command) { m_pCommand = command; }
    bool IsInserted() const { return m_bInserted; }
    void SetInserted(bool inserted) { m_bInserted = inserted; }
    bool IsCollapsed() const { return m_bCollapsed; }
    void Collapse(DropCause cause);
    DropCause GetDropCause() const { return m_eDropCause; }
    int GetShapeRole() const { return m_iShapeRole; }
    void SetShapeRole(int role) { m_iShapeRole = role; }
    bool IsClockwiseShape() const { return m_bClockwiseShape; }
    void SetClockwiseShape(bool clockwise) { m_bClockwiseShape = clockwise; }
    // The motion that was last in the window when this one was added; only
    // ever compared with null (null: the entry motion of the window).
    const FMotion* GetPrevious() const { return m_pPrevious; }
    void SetPrevious(const FMotion* previous) { m_pPrevious = previous; }
    bool IsEntry() const { return m_pPrevious == nullptr; }
    const FPoint& GetStartPoint() const { return m_ptStart; }

    FMove* GetMove() const { return m_pMove.get(); }
    FMove* GetOffsetMove() const { return m_pOffsetMove.get(); }
    // Takes ownership; null removes the offset move.
    void SetOffsetMove(FMove* move) { m_pOffsetMove.reset(move); }

    // The offset move by `distance` to the chosen side, once: entry motions
    // get theirs from the join, arcs too small for the radius are dropped, and
    // a move the offset cannot shift (a degenerate one) gets none.
    void ComputeOffset(double distance, bool left);
    // Turn from this offset move (or move) to the next one's at `junction`,
    // in [-pi, pi].
    double OffsetTurn(const FMotion& next, const FPoint& junction) const;
    double MoveTurn(const FMotion& next, const FPoint& junction) const;
    // An arc's sweep, negative when clockwise; 0 for a line. Of the offset
    // move when `ofOffset`, else of the move.
    double SignedSweep(bool ofOffset) const;
    // False when a trim has turned the offset move round against the move.
    bool OffsetSameDirection() const;
    bool OffsetsMeet(const FMotion& next) const;
    bool MovesMeet(const FMotion& next) const;
    // This move ends at `point`; the returned copy (owned by the caller)
    // starts there. Offset moves are dropped on both, to be computed again.
    FMotion* SplitAt(const FPoint& point);
    // Inserted copies whose offset move is the tangent extension of this
    // offset move before its start (lead-in) or after its end (lead-out).
    FMotion* NewLeadInMotion(double distance) const;
    FMotion* NewLeadOutMotion(double distance) const;
    // A motion made inside a shape belongs to it as an inner motion;
    // otherwise (and after a shape's last motion) to none.
    static void InheritShape(const FMotion& source, FMotion& target);

    // Signed sweep of an FMove (0 for a line).
    static double SignedSweepOf(const FMove& move);

private:
    FPoint m_ptStart;
    bool m_bInserted = false;
    bool m_bCollapsed = false;
    int m_iShapeRole = RoleNone;
    bool m_bClockwiseShape = true;
    const FMotion* m_pPrevious = nullptr;
    FCommand* m_pCommand = nullptr;
    std::unique_ptr<FMove> m_pMove;
    std::unique_ptr<FMove> m_pOffsetMove;
    DropCause m_eDropCause = DropNone;

    // The engine's bookkeeping while the motion is in its window: a number
    // that grows along the window, whether the motion waits for the engine's
    // next look, and its place in the window's list.
    friend class FCCEngine;
    std::uint64_t m_uOrder = 0;
    bool m_bDirty = false;
    std::list<FMotion*>::iterator m_itWindow;
};
