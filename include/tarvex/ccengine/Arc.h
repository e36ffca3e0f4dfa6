#pragma once

#include "tarvex/ccengine/Move.h"

// A circular arc of the flat picture: start, end and centre in one plane and
// the direction of travel. The radius is the distance from the centre to the
// start; the end is taken to lie on the same circle.
//
// Arc commands measure themselves with it (length and sweep); cutter
// compensation offsets, trims and intersects it as an FMove.
class FArc : public FMove
{
public:
    FArc() : FMove(true) {}
    FArc(const FPoint& start, const FPoint& end, const FPoint& centre, bool clockwise);
    FArc(const FArc&) = default;
    FArc& operator=(const FArc&) = default;
    ~FArc() override;

    FMove* Clone() const override;
    void SetStart(const FPoint& point) override;
    const FPoint& GetStart() const override { return m_ptStart; }
    void SetEnd(const FPoint& point) override;
    const FPoint& GetEnd() const override { return m_ptEnd; }
    double TurnAngle(const FMove& next, const FPoint& junction) const override;
    // 2 pi times the radius for a full circle, else radius times sweep.
    double Length() const override;
    bool MayTouch(const FMove& other) const override;
    bool Intersect(const FMove& other, FPoint& first, FPoint& second) const override;
    bool IntersectOne(const FMove& other, FPoint& point) const override;
    bool Overlaps(const FMove& other) const override;
    int LocatePoint(const FPoint& point) const override;
    void ExtendStart(double distance) override;
    void ExtendEnd(double distance) override;
    FLine* NewLeadIn(double distance) const override;
    FLine* NewLeadOut(double distance) const override;
    void Offset(double distance, bool left) override;
    FPoint NearerToStart(const FPoint& a, const FPoint& b, bool sameDirection) const override;
    FPoint NearerToEnd(const FPoint& a, const FPoint& b, bool sameDirection) const override;
    bool SameDirection(const FMove& other) const override;

    const FPoint& GetCenter() const { return m_ptCenter; }
    bool IsClockwise() const { return m_bClockwise; }
    double GetRadius() const;
    // Start and end within the standard tolerance of each other: the arc goes
    // all the way round.
    bool IsFullCircle() const;
    // The angle travelled from the start to the end in the arc's own
    // direction, in [0, 2 pi); a full circle gives a value near 0 or 2 pi.
    double Sweep() const;
    // The angle of a point seen from the centre, in [-pi, pi].
    double AngleOf(const FPoint& point) const;
    // The angle travelled in the arc's direction from a point at
    // `startAngle` to one at `endAngle` (both from AngleOf), in [0, 2 pi):
    // what Sweep gives for those two points, for callers that measure
    // several ends from one start.
    double SweepBetween(double startAngle, double endAngle) const;
    // Direction of travel at a point of the circle (radians, not reduced).
    double TangentAt(const FPoint& point) const;

    // Which of two intersection points with `other` this arc keeps; `fromStart`
    // prefers the one reached first from the start, else the one nearer the
    // end.
    FPoint ChoosePoint(const FMove& other, const FPoint& p1, const FPoint& p2, bool fromStart) const;
    // Between a point on the arc and one beyond an end: the beyond point when
    // it is strictly nearer, in angle, to the start (fromStart) or the end.
    FPoint Beyond(const FPoint& onArc, const FPoint& beyond, bool fromStart) const;

private:
    // Where a point lies by its angle alone, as LocatePoint does once the point
    // is known to be on the circle.
    int LocateAngle(const FPoint& point) const;
    // The sweep from angle `from` to angle `to` in this arc's direction, or
    // the opposite one, in [0, 2 pi).
    double SweepBetween(double from, double to, bool sameDirection) const;
    bool IntersectLine(const FLine& line, FPoint& first, FPoint& second) const;
    bool IntersectArc(const FArc& other, FPoint& first, FPoint& second) const;
    FPoint RotatedAboutCentre(const FPoint& point, double angle) const;

    FPoint m_ptStart;
    FPoint m_ptEnd;
    FPoint m_ptCenter;
    bool m_bClockwise = false;
};
