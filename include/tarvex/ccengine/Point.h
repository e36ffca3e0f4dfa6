#pragma once

// A point of the flat picture on which the motion primitives work: two plain
// coordinates in the program's unit.
class FPoint
{
public:
    FPoint() = default;
    FPoint(double x, double y) : m_dX(x), m_dY(y) {}
    FPoint(const FPoint&) = default;
    FPoint& operator=(const FPoint&) = default;
    virtual ~FPoint() = default;

    double GetX() const { return m_dX; }
    double GetY() const { return m_dY; }
    void SetX(double x) { m_dX = x; }
    void SetY(double y) { m_dY = y; }

    double DistanceTo(const FPoint& other) const;
    // Both coordinates exactly equal, no tolerance.
    bool IsSame(const FPoint& other) const { return m_dX == other.m_dX && m_dY == other.m_dY; }
    // Within `tolerance` in both coordinates and in distance; a difference of
    // exactly `tolerance` on one coordinate already counts as apart.
    bool IsNear(const FPoint& other, double tolerance) const;

private:
    double m_dX = 0.0;
    double m_dY = 0.0;
};
