#pragma once

#include "tarvex/ccengine/Point.h"

class FLine;

// A planar primitive of a compensated path: a straight segment (FLine) or a
// circular arc (FArc). The compensation engine works only through this
// interface; operations that take another move look at its kind and use the
// rule for that pair.
//
// Location codes of LocatePoint: 0 off the move's line or circle, 1 on the
// move, 2 beyond the start, 3 beyond the end.
class FMove
{
public:
    enum Location
    {
        LocOff = 0,
        LocOn = 1,
        LocBeyondStart = 2,
        LocBeyondEnd = 3,
    };

    virtual ~FMove();
    // A heap copy of the same class, owned by the caller.
    virtual FMove* Clone() const = 0;
    virtual void SetStart(const FPoint& point) = 0;
    virtual const FPoint& GetStart() const = 0;
    virtual void SetEnd(const FPoint& point) = 0;
    virtual const FPoint& GetEnd() const = 0;
    // Direction of `next` at the junction minus this move's direction there
    // (radians, not reduced).
    virtual double TurnAngle(const FMove& next, const FPoint& junction) const = 0;
    virtual double Length() const = 0;
    // A quick test whether the two can meet at all.
    virtual bool MayTouch(const FMove& other) const = 0;
    virtual bool Intersect(const FMove& other, FPoint& first, FPoint& second) const = 0;
    virtual bool IntersectOne(const FMove& other, FPoint& point) const = 0;
    // Same line or same circle, sharing at least a point.
    virtual bool Overlaps(const FMove& other) const = 0;
    virtual int LocatePoint(const FPoint& point) const = 0;
    virtual void ExtendStart(double distance) = 0;
    virtual void ExtendEnd(double distance) = 0;
    // A new line of that length ending at the start along the start tangent,
    // owned by the caller.
    virtual FLine* NewLeadIn(double distance) const = 0;
    // A new line of that length starting at the end along the end tangent.
    virtual FLine* NewLeadOut(double distance) const = 0;
    // Moves the primitive sideways, to the left of the direction of travel
    // when `left` is true.
    virtual void Offset(double distance, bool left) = 0;
    virtual FPoint NearerToStart(const FPoint& a, const FPoint& b, bool sameDirection) const = 0;
    virtual FPoint NearerToEnd(const FPoint& a, const FPoint& b, bool sameDirection) const = 0;
    virtual bool SameDirection(const FMove& other) const = 0;

    // The kind is fixed at construction, so pair rules need no run-time cast
    // search.
    bool IsArc() const { return m_bArc; }

protected:
    explicit FMove(bool arc) : m_bArc(arc) {}
    FMove(const FMove&) = default;
    FMove& operator=(const FMove&) = default;

private:
    bool m_bArc;
};
