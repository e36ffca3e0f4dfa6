/*
 * Measures and compares points in the plane; IsNear works on squares and needs no root.
 */
#include "tarvex/ccengine/Point.h"

#include <cmath>

double FPoint::DistanceTo(const FPoint& other) const
{
    const double dx = m_dX - other.m_dX;
    const double dy = m_dY - other.m_dY;
    return std::sqrt(dx * dx + dy * dy);
}

// With a tolerance of 0 nothing is near, not even the same point, because the first test rejects
// equality.
bool FPoint::IsNear(const FPoint& other, double tolerance) const
{
    const double dx = m_dX - other.m_dX;
    const double dy = m_dY - other.m_dY;
    // The per-coordinate test rejects far points without the multiplication.
    if (std::fabs(dx) >= tolerance || std::fabs(dy) >= tolerance)
        return false;
    return dx * dx + dy * dy <= tolerance * tolerance;
}
