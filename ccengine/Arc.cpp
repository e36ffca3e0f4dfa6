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
    return SweepBetween(AngleOf(m_ptStart), AngleOf(m_ptEnd));
}

double FArc::AngleOf(const FPoint& point) const
{
    return std::atan2(point.GetY() - m_ptCenter.GetY(), point.GetX() - m_ptCenter.GetX());
}

double FArc::SweepBetween(double startAngle, double endAngle) const
{
    double sweep = m_bClockwise ? startAngle - endAngle : endAngle - startAngle;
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
