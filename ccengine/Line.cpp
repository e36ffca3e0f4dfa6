/*
 * Implements the straight move: its direction, where it meets other moves, where a point lies
 * along it, and how it is extended or shifted sideways. Questions that involve an arc are mostly
 * handed to the arc, so the line code settles line against line. Intersections treat both lines as
 * endless, and LocatePoint then tells whether a point found that way lies on the move itself or
 * past one of its ends. Offset and the Extend methods change the line in place, while the lead
 * methods return new lines.
 */
#include "tarvex/ccengine/Line.h"

#include "PlaneAngles.h"
#include "tarvex/ccengine/Arc.h"

#include <cmath>

FLine::~FLine() = default;

FMove* FLine::Clone() const
{
    return new FLine(*this);
}

double FLine::Direction() const
{
    return DirectionOf(m_ptStart, m_ptEnd);
}

bool FLine::IsVertical() const
{
    return std::fabs(m_ptEnd.GetX() - m_ptStart.GetX()) < DBL_STD_TOLERANCE;
}

// The ratio of the coordinate differences: the tangent of the direction
// without going through the angle.
double FLine::Slope() const
{
    return (m_ptEnd.GetY() - m_ptStart.GetY()) / (m_ptEnd.GetX() - m_ptStart.GetX());
}

// Like Slope, this is usable only when the line is not vertical, so callers test IsVertical first.
// From (1,3) to (3,7) the slope is 2 and the intercept 3 - 1 * 2 = 1.
double FLine::Intercept() const
{
    return m_ptStart.GetY() - m_ptStart.GetX() * Slope();
}

bool FLine::IsDegenerate() const
{
    return std::fabs(m_ptEnd.GetX() - m_ptStart.GetX()) < DBL_STD_TOLERANCE &&
           std::fabs(m_ptEnd.GetY() - m_ptStart.GetY()) < DBL_STD_TOLERANCE;
}

double FLine::TurnAngle(const FMove& next, const FPoint& junction) const
{
    if (next.IsArc())
        return static_cast<const FArc&>(next).TangentAt(junction) - Direction();
    const FLine& line = static_cast<const FLine&>(next);
    // A line without length has no direction to compare, so the turn counts as straight on.
    if (IsDegenerate() || line.IsDegenerate())
        return 0.0;
    return line.Direction() - Direction();
}

double FLine::Length() const
{
    return m_ptStart.DistanceTo(m_ptEnd);
}

bool FLine::MayTouch(const FMove& other) const
{
    if (other.IsArc())
        return other.MayTouch(*this);
    const double minX = Min(m_ptStart.GetX(), m_ptEnd.GetX());
    const double maxX = Max(m_ptStart.GetX(), m_ptEnd.GetX());
    const double minY = Min(m_ptStart.GetY(), m_ptEnd.GetY());
    const double maxY = Max(m_ptStart.GetY(), m_ptEnd.GetY());
    const auto inside = [&](const FPoint& p)
    { return IsInRange(p.GetX(), minX, maxX) && IsInRange(p.GetY(), minY, maxY); };
    return inside(other.GetStart()) || inside(other.GetEnd());
}

bool FLine::IsParallelTo(const FLine& other) const
{
    // Equal or opposite directions: the difference is a multiple of pi.
    const double difference = std::fabs(ReduceToHalfTurn(Direction() - other.Direction()));
    return difference < DBL_STD_TOLERANCE || difference > DBL_PI - DBL_STD_TOLERANCE;
}

bool FLine::IntersectLine(const FLine& other, FPoint& point) const
{
    if (!IsParallelTo(other))
    {
        double x, y;
        if (IsVertical())
        {
            x = m_ptStart.GetX();
            y = x * other.Slope() + other.Intercept();
        }
        else if (other.IsVertical())
        {
            x = other.m_ptStart.GetX();
            y = x * Slope() + Intercept();
        }
        else
        {
            // Where both equations give the same y: for y = x and y = -x + 4, x is (0 - 4) / (-1 -
            // 1) = 2 and y is 2. The point may lie outside both moves.
            x = (Intercept() - other.Intercept()) / (other.Slope() - Slope());
            y = Slope() * x + Intercept();
        }
        point = FPoint(x, y);
        return true;
    }
    // Lines that share a stretch have no single meeting point. Overlaps wants equal directions, so
    // a line that doubles back on this one goes on to the nearest ends below: (0,0)-(5,0) and
    // (5,0)-(2,0) give (5,0).
    if (Overlaps(other))
        return false;
    // Parallel lines on two different infinite lines never meet.
    if (!m_ptStart.IsNear(other.m_ptStart, DBL_STD_TOLERANCE) &&
        !FLine(m_ptStart, other.m_ptStart).IsParallelTo(*this))
        return false;
    // Collinear and apart: the middle of the gap between the nearest ends.
    const FPoint* pairs[4][2] = {{&m_ptStart, &other.m_ptStart},
                                 {&m_ptStart, &other.m_ptEnd},
                                 {&m_ptEnd, &other.m_ptStart},
                                 {&m_ptEnd, &other.m_ptEnd}};
    int best = 0;
    // On a tie the earlier pair stays. For (0,0)-(1,0) and (3,0)-(4,0) the distances are 3, 4, 2
    // and 3, so the third pair wins and the point is (2,0).
    for (int i = 1; i < 4; ++i)
        if (pairs[i][0]->DistanceTo(*pairs[i][1]) < pairs[best][0]->DistanceTo(*pairs[best][1]))
            best = i;
    point = FPoint((pairs[best][0]->GetX() + pairs[best][1]->GetX()) / 2,
                   (pairs[best][0]->GetY() + pairs[best][1]->GetY()) / 2);
    return true;
}

bool FLine::Intersect(const FMove& other, FPoint& first, FPoint& second) const
{
    if (other.IsArc())
        return other.Intersect(*this, first, second);
    if (!IntersectLine(static_cast<const FLine&>(other), first))
        return false;
    // Two equal points tell the caller that there is just one meeting point and nothing to choose.
    second = first;
    return true;
}

bool FLine::IntersectOne(const FMove& other, FPoint& point) const
{
    if (!other.IsArc())
        return IntersectLine(static_cast<const FLine&>(other), point);
    const FArc& arc = static_cast<const FArc&>(other);
    FPoint first, second;
    if (!arc.Intersect(*this, first, second))
        return false;
    // The last argument says that the arc is the later of the two moves, as it is when this line
    // is asked to meet the next one.
    point = arc.ChoosePoint(*this, first, second, true);
    return true;
}

bool FLine::Overlaps(const FMove& other) const
{
    if (other.IsArc())
        return false;
    const FLine& line = static_cast<const FLine&>(other);
    if (!IsEqual(Direction(), line.Direction()))
        return false;
    // Both ways round are needed: (3,0)-(5,0) lies within (0,0)-(10,0), yet neither end of the
    // longer line is on the shorter. Lines that only touch end to end count as overlapping too.
    return LocatePoint(line.m_ptStart) == LocOn || LocatePoint(line.m_ptEnd) == LocOn ||
           line.LocatePoint(m_ptStart) == LocOn || line.LocatePoint(m_ptEnd) == LocOn;
}

int FLine::LocatePoint(const FPoint& point) const
{
    if (IsVertical())
    {
        if (!IsEqual(point.GetX(), m_ptStart.GetX()))
            return LocOff;
    }
    else
    {
        const double slope = (m_ptEnd.GetY() - m_ptStart.GetY()) / (m_ptEnd.GetX() - m_ptStart.GetX());
        const double intercept = m_ptStart.GetY() - m_ptStart.GetX() * slope;
        // The deviation is measured along Y, not square to the line, so a steep line accepts a
        // narrower band of points.
        if (std::fabs(slope * point.GetX() + intercept - point.GetY()) > JoinTolerance())
            return LocOff;
    }
    const double length = Length();
    const double toStart = point.DistanceTo(m_ptStart);
    const double toEnd = point.DistanceTo(m_ptEnd);
    // A point on the endless line is between the ends when neither end is farther away than the
    // length. With length 10, a point 12 past the start fails this and, being 2 from the end, is
    // LocBeyondEnd.
    if (toStart <= length + DBL_STD_TOLERANCE && toEnd <= length + DBL_STD_TOLERANCE)
        return LocOn;
    return toStart < toEnd ? LocBeyondStart : LocBeyondEnd;
}

void FLine::ExtendStart(double distance)
{
    const double direction = Direction();
    m_ptStart = FPoint(m_ptStart.GetX() - distance * std::cos(direction),
                       m_ptStart.GetY() - distance * std::sin(direction));
}

void FLine::ExtendEnd(double distance)
{
    const double direction = Direction();
    m_ptEnd = FPoint(m_ptEnd.GetX() + distance * std::cos(direction),
                     m_ptEnd.GetY() + distance * std::sin(direction));
}

// The lead ends where this line starts and runs the same way: for (0,0)-(4,0) and distance 2 it is
// (-2,0)-(0,0). The caller owns the new line.
FLine* FLine::NewLeadIn(double distance) const
{
    FLine* lead = new FLine(m_ptStart, m_ptStart);
    const double direction = Direction();
    lead->m_ptStart = FPoint(m_ptStart.GetX() - distance * std::cos(direction),
                             m_ptStart.GetY() - distance * std::sin(direction));
    return lead;
}

FLine* FLine::NewLeadOut(double distance) const
{
    const double direction = Direction();
    return new FLine(m_ptEnd, FPoint(m_ptEnd.GetX() + distance * std::cos(direction),
                                     m_ptEnd.GetY() + distance * std::sin(direction)));
}

void FLine::Offset(double distance, bool left)
{
    // Without length there is no normal, and the division below would fail, so such a line stays
    // where it is.
    if (m_ptStart.IsNear(m_ptEnd, DBL_STD_TOLERANCE))
        return;
    const double length = Length();
    const double dx = (m_ptEnd.GetX() - m_ptStart.GetX()) / length;
    const double dy = (m_ptEnd.GetY() - m_ptStart.GetY()) / length;
    // The unit direction turned a quarter turn to the chosen side. From (0,0) to (10,0) the left
    // normal is (0,1), so a distance of 2 gives (0,2)-(10,2).
    const double nx = left ? -dy : dy;
    const double ny = left ? dx : -dx;
    m_ptStart = FPoint(m_ptStart.GetX() + distance * nx, m_ptStart.GetY() + distance * ny);
    m_ptEnd = FPoint(m_ptEnd.GetX() + distance * nx, m_ptEnd.GetY() + distance * ny);
}

FPoint FLine::NearerToStart(const FPoint& a, const FPoint& b, bool) const
{
    // A tie goes to a. The unnamed flag has no effect on a line, where plain distance decides.
    return m_ptStart.DistanceTo(b) >= m_ptStart.DistanceTo(a) ? a : b;
}

FPoint FLine::NearerToEnd(const FPoint& a, const FPoint& b, bool) const
{
    return m_ptEnd.DistanceTo(b) >= m_ptEnd.DistanceTo(a) ? a : b;
}

bool FLine::SameDirection(const FMove& other) const
{
    if (other.IsArc())
        return true;
    const double mine = Direction();
    const double theirs = static_cast<const FLine&>(other).Direction();
    if (IsEqual(mine, theirs))
        return true;
    // Angles of pi and -pi are the same heading although they differ by a full turn, so the
    // comparison above misses them.
    return IsEqual(std::fabs(mine), DBL_PI) && IsEqual(std::fabs(theirs), DBL_PI);
}
