#pragma once

#include "tarvex/ccengine/Point.h"

// A circular arc of the flat picture: start, end and centre in one plane and
// the direction of travel. The radius is the distance from the centre to the
// start; the end is taken to lie on the same circle.
//
// This is the part of the motion primitive that arc commands measure
// themselves with (length and sweep); the cutter-compensation operations on
// moves build on the same fields.
class FArc
{
public:
    FArc() = default;
    FArc(const FPoint& start, const FPoint& end, const FPoint& centre, bool clockwise);
    FArc(const FArc&) = default;
    FArc& operator=(const FArc&) = default;
    virtual ~FArc();

    const FPoint& GetStart() const { return m_ptStart; }
    const FPoint& GetEnd() const { return m_ptEnd; }
    const FPoint& GetCenter() const { return m_ptCenter; }
    bool IsClockwise() const { return m_bClockwise; }

    double GetRadius() const;
    // Start and end within the standard tolerance of each other: the arc goes
    // all the way round.
    bool IsFullCircle() const;
    // The angle travelled from the start to the end in the arc's own
    // direction, in [0, 2 pi); a full circle gives a value near 0 or 2 pi.
    double Sweep() const;
    // 2 pi times the radius for a full circle, else radius times sweep.
    double Length() const;
    // The angle of a point seen from the centre, in [-pi, pi].
    double AngleOf(const FPoint& point) const;
    // The angle travelled in the arc's direction from a point at
    // `startAngle` to one at `endAngle` (both from AngleOf), in [0, 2 pi):
    // what Sweep gives for those two points, for callers that measure
    // several ends from one start.
    double SweepBetween(double startAngle, double endAngle) const;

private:
    FPoint m_ptStart;
    FPoint m_ptEnd;
    FPoint m_ptCenter;
    bool m_bClockwise = false;
};
