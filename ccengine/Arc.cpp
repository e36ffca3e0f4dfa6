#include "tarvex/ccengine/Arc.h"

#include "tarvex/common/Numeric.h"

#include <cmath>

FArc::FArc(const FPoint& start, const FPoint& end, const FPoint& centre, bool clockwise)
    : m_ptStart(start), m_ptEnd(end), m_ptCenter(centre), m_bClockwise(clockwise)
{
}

FArc::~FArc() = default;

double FArc::GetRadius() const
{
    return m_ptCenter.DistanceTo(m_ptStart);
}

bool FArc::IsFullCircle() const
{
    return m_ptStart.IsNear(m_ptEnd, DBL_STD_TOLERANCE);
}

double FArc::Sweep() const
{
    const double start =
        std::atan2(m_ptStart.GetY() - m_ptCenter.GetY(), m_ptStart.GetX() - m_ptCenter.GetX());
    const double end = std::atan2(m_ptEnd.GetY() - m_ptCenter.GetY(), m_ptEnd.GetX() - m_ptCenter.GetX());
    double sweep = m_bClockwise ? start - end : end - start;
    // Both angles lie in [-pi, pi], so one turn either way brings the raw
    // difference into [0, 2 pi).
    while (sweep < 0.0)
        sweep += DBL_TWO_PI;
    while (sweep >= DBL_TWO_PI)
        sweep -= DBL_TWO_PI;
    return sweep;
}

double FArc::Length() const
{
    if (IsFullCircle())
        return DBL_TWO_PI * GetRadius();
    return GetRadius() * Sweep();
}
