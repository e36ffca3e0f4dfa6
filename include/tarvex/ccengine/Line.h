#pragma once

#include "tarvex/ccengine/Move.h"

class FArc;

// A straight segment of the flat picture, from its start to its end.
class FLine : public FMove
{
public:
    FLine() : FMove(false) {}
    FLine(const FPoint& start, const FPoint& end) : FMove(false), m_ptStart(start), m_ptEnd(end) {}
    FLine(const FLine&) = default;
    FLine& operator=(const FLine&) = default;
    ~FLine() override;

    FMove* Clone() const override;
    void SetStart(const FPoint& point) override { m_ptStart = point; }
    const FPoint& GetStart() const override { return m_ptStart; }
    void SetEnd(const FPoint& point) override { m_ptEnd = point; }
    const FPoint& GetEnd() const override { return m_ptEnd; }
    double TurnAngle(const FMove& next, const FPoint& junction) const override;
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

    // atan2 of the coordinate differences, -pi .. pi.
    double Direction() const;
    // The x difference is below the standard tolerance.
    bool IsVertical() const;
    // tan(direction) and the y of the infinite line at x = 0; meaningless for
    // a vertical line.
    double Slope() const;
    double Intercept() const;
    // Both coordinate differences below the standard tolerance.
    bool IsDegenerate() const;

private:
    bool IntersectLine(const FLine& other, FPoint& point) const;
    bool IsParallelTo(const FLine& other) const;

    FPoint m_ptStart;
    FPoint m_ptEnd;
};
