/*
 * Models a circular arc as a compensation move: it offsets the arc, extends it, finds where it
 * meets a line or another arc, and moves its ends to the join. Only start, end, centre and
 * direction are kept, so radius, sweep and tangents are worked out afresh and follow every changed
 * end. Directions and sweeps are in radians. IntersectOne drives a join: Intersect finds up to two
 * crossings of the whole circle, and ChoosePoint picks one by where LocatePoint puts it relative
 * to the arc's ends. SetStart and SetEnd compare a new point with the old ends, so their order of
 * calls matters.
 */
#include "tarvex/ccengine/Arc.h"

#include "PlaneAngles.h"
#include "tarvex/ccengine/Line.h"

#include <cmath>

namespace
{
// A chord shorter than this makes the arc count as a whole circle when a
// point is located on it.
constexpr double DBL_FULL_CIRCLE_CHORD = 0.0001;

// The angle of a point seen from a centre, in [0, 2 pi).
double TurnAngleOf(const FPoint& point, const FPoint& centre)
{
    return ReduceToTurn(DirectionOf(centre, point));
}

// The smaller angle between two directions, 0 .. pi.
double AngularGap(double a, double b)
{
    return std::fabs(ReduceToHalfTurn(a - b));
}
} // namespace

FArc::FArc(const FPoint& start, const FPoint& end, const FPoint& centre, bool clockwise)
    : FMove(true), m_ptStart(start), m_ptEnd(end), m_ptCenter(centre), m_bClockwise(clockwise)
{
}

FArc::~FArc() = default;

FMove* FArc::Clone() const
{
    return new FArc(*this);
}

double FArc::GetRadius() const
{
    // The radius is taken from the start alone. An end at a slightly different distance from the
    // centre does not change it, but LocatePoint can then report that end as off the arc.
    return m_ptCenter.DistanceTo(m_ptStart);
}

bool FArc::IsFullCircle() const
{
    return m_ptStart.IsNear(m_ptEnd, DBL_STD_TOLERANCE);
}

double FArc::AngleOf(const FPoint& point) const
{
    return DirectionOf(m_ptCenter, point);
}

double FArc::SweepBetween(double startAngle, double endAngle) const
{
    return SweepBetween(startAngle, endAngle, true);
}

double FArc::SweepBetween(double from, double to, bool sameDirection) const
{
    const bool clockwise = sameDirection ? m_bClockwise : !m_bClockwise;
    // Clockwise travel lowers the angle, hence the swapped difference. From 0 to 90 degrees is a
    // sweep of 90 counterclockwise but 270 clockwise. Equal angles give 0, not a whole turn.
    return ReduceToTurn(clockwise ? from - to : to - from);
}

double FArc::Sweep() const
{
    return SweepBetween(AngleOf(m_ptStart), AngleOf(m_ptEnd), true);
}

double FArc::Length() const
{
    // The ends of a full circle have nearly the same angle, so Sweep would give about 0 or just
    // under a whole turn, depending on rounding.
    if (IsFullCircle())
        return DBL_TWO_PI * GetRadius();
    return GetRadius() * Sweep();
}

double FArc::TangentAt(const FPoint& point) const
{
    // The direction of travel is a quarter turn from the radius: at angle 0 a counterclockwise arc
    // heads along +90 degrees, a clockwise one along -90. The sum is not reduced to one turn.
    return AngleOf(point) + (m_bClockwise ? -DBL_PI / 2 : DBL_PI / 2);
}

double FArc::TurnAngle(const FMove& next, const FPoint& junction) const
{
    const double nextDirection = next.IsArc() ? static_cast<const FArc&>(next).TangentAt(junction)
                                              : static_cast<const FLine&>(next).Direction();
    // Positive means a turn to the left. The difference is not reduced, so it can lie outside -pi
    // .. pi.
    return nextDirection - TangentAt(junction);
}

bool FArc::MayTouch(const FMove& other) const
{
    const double radius = GetRadius();
    if (other.IsArc())
    {
        const FArc& arc = static_cast<const FArc&>(other);
        // A cheap test on the whole circles, whatever part the arcs cover. It rules out only
        // circles too far apart; one circle inside another still passes.
        return m_ptCenter.DistanceTo(arc.m_ptCenter) <= radius + arc.GetRadius() + DBL_STD_TOLERANCE;
    }
    const auto inside = [&](const FPoint& p)
    {
        return IsInRange(p.GetX(), m_ptCenter.GetX() - radius, m_ptCenter.GetX() + radius) &&
               IsInRange(p.GetY(), m_ptCenter.GetY() - radius, m_ptCenter.GetY() + radius);
    };
    return inside(other.GetStart()) || inside(other.GetEnd());
}

int FArc::LocatePoint(const FPoint& point) const
{
    // Written as a negated "less than" so that a distance that is not a number also counts as off
    // the circle.
    if (!(std::fabs(m_ptCenter.DistanceTo(point) - GetRadius()) < DBL_STD_TOLERANCE))
        return LocOff;
    return LocateAngle(point);
}

int FArc::LocateAngle(const FPoint& point) const
{
    // With the ends this close, the angles can't tell a whole turn from a tiny arc, so every angle
    // counts as on the arc. SetStart and SetEnd then never reverse the direction.
    if (m_ptStart.DistanceTo(m_ptEnd) < DBL_FULL_CIRCLE_CHORD + DBL_STD_TOLERANCE)
        return LocOn;
    const double ap = TurnAngleOf(point, m_ptCenter);
    const double as = TurnAngleOf(m_ptStart, m_ptCenter);
    const double ae = TurnAngleOf(m_ptEnd, m_ptCenter);
    bool on;
    // When the arc crosses angle 0 its range splits in two. Counterclockwise from 350 to 10
    // degrees, a point at 5 is on the arc because it is not above the end angle.
    if (!m_bClockwise)
        on = as <= ae ? (as <= ap && ap <= ae) : (ap >= as || ap <= ae);
    else
        on = as >= ae ? (ae <= ap && ap <= as) : (ap <= as || ap >= ae);
    if (on)
        return LocOn;
    // The gap between end and start is split at its middle.
    const bool throughZero = m_bClockwise ? as < ae : as > ae;
    // An arc that crosses angle 0 leaves a gap that does not, so the nearer end by angle decides.
    // An exact tie goes to the start.
    if (throughZero)
        return AngularGap(ap, ae) < AngularGap(ap, as) ? LocBeyondEnd : LocBeyondStart;
    // Here the gap itself wraps through angle 0, so the point is placed by the half turn after the
    // arc's middle. Counterclockwise from 0 to 90 degrees the middle is 45; a point at 135 gives d
    // = 90 and lies beyond the end, one at 315 gives 270 and lies beyond the start.
    const double d = ap - (as + ae) / 2;
    const bool firstHalf = (d >= 0 && d <= DBL_PI) || d <= -DBL_PI;
    if (!m_bClockwise)
        return firstHalf ? LocBeyondEnd : LocBeyondStart;
    return firstHalf ? LocBeyondStart : LocBeyondEnd;
}

// A join may move an end anywhere on the circle. A new end past the start
// makes the arc run backwards (the gouge check then drops it); one past the
// end only lengthens it, so the direction stays whatever the sweep becomes.
void FArc::SetEnd(const FPoint& point)
{
    // Must run before the end is replaced, since the old end decides which side of the gap the
    // point is on.
    if (LocateAngle(point) == LocBeyondStart)
        m_bClockwise = !m_bClockwise;
    m_ptEnd = point;
}

void FArc::SetStart(const FPoint& point)
{
    if (LocateAngle(point) == LocBeyondEnd)
        m_bClockwise = !m_bClockwise;
    m_ptStart = point;
}

bool FArc::Overlaps(const FMove& other) const
{
    if (!other.IsArc())
        return false;
    const FArc& arc = static_cast<const FArc&>(other);
    if (!IsEqual(m_ptCenter.GetX(), arc.m_ptCenter.GetX()) ||
        !IsEqual(m_ptCenter.GetY(), arc.m_ptCenter.GetY()) || !IsEqual(GetRadius(), arc.GetRadius()))
        return false;
    // Both arcs are tested against each other because when one contains the other, only the inner
    // one's ends lie on its partner. Arcs of one circle that merely share an end point also count.
    return LocatePoint(arc.m_ptStart) == LocOn || LocatePoint(arc.m_ptEnd) == LocOn ||
           arc.LocatePoint(m_ptStart) == LocOn || arc.LocatePoint(m_ptEnd) == LocOn;
}

bool FArc::SameDirection(const FMove& other) const
{
    // A line has no turning direction to disagree with, so it always matches.
    if (!other.IsArc())
        return true;
    return m_bClockwise == static_cast<const FArc&>(other).m_bClockwise;
}

FPoint FArc::RotatedAboutCentre(const FPoint& point, double angle) const
{
    const double dx = point.GetX() - m_ptCenter.GetX();
    const double dy = point.GetY() - m_ptCenter.GetY();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return FPoint(m_ptCenter.GetX() + dx * c - dy * s, m_ptCenter.GetY() + dx * s + dy * c);
}

void FArc::ExtendStart(double distance)
{
    const double angle = distance / GetRadius();
    // The start moves against the travel, which for a clockwise arc means a growing angle. A
    // distance of 1 on a radius of 2 turns it by 0.5 radians.
    m_ptStart = RotatedAboutCentre(m_ptStart, m_bClockwise ? angle : -angle);
}

void FArc::ExtendEnd(double distance)
{
    const double angle = distance / GetRadius();
    m_ptEnd = RotatedAboutCentre(m_ptEnd, m_bClockwise ? -angle : angle);
}

namespace
{
// The point `distance` along `direction` from `from`; a vertical direction
// changes only y, so a vertical lead keeps its x exactly.
FPoint Along(const FPoint& from, double direction, double distance)
{
    const double reduced = ReduceToHalfTurn(direction);
    // The cosine of a rounded quarter turn is not exactly zero, so the general formula would shift
    // x slightly.
    if (IsEqual(reduced, DBL_PI / 2))
        return FPoint(from.GetX(), from.GetY() + distance);
    if (IsEqual(reduced, -DBL_PI / 2))
        return FPoint(from.GetX(), from.GetY() - distance);
    return FPoint(from.GetX() + distance * std::cos(reduced), from.GetY() + distance * std::sin(reduced));
}
} // namespace

FLine* FArc::NewLeadIn(double distance) const
{
    // The negative distance steps back along the tangent, so the line ends at the arc's start
    // heading the way the arc sets off.
    return new FLine(Along(m_ptStart, TangentAt(m_ptStart), -distance), m_ptStart);
}

FLine* FArc::NewLeadOut(double distance) const
{
    return new FLine(m_ptEnd, Along(m_ptEnd, TangentAt(m_ptEnd), distance));
}

void FArc::Offset(double distance, bool left)
{
    if (m_ptStart.IsSame(m_ptEnd))
        return;
    // The centre lies to the right of clockwise travel, so an offset to the left moves outwards;
    // counterclockwise it is the reverse.
    const bool grows = m_bClockwise == left;
    // Shrinking by the whole radius or more would collapse the arc or turn it inside out, so it
    // stays as it is.
    if (!grows && GetRadius() <= distance)
        return;
    const double change = grows ? std::fabs(distance) : -std::fabs(distance);
    const auto moved = [&](const FPoint& p)
    {
        const double r = m_ptCenter.DistanceTo(p);
        // Scaling about the centre keeps each end's angle, and so the sweep. Shrinking a radius of
        // 5 by 1 gives a scale of 0.8, taking an end at (5, 0) from a centre at the origin to (4,
        // 0).
        const double scale = (r + change) / r;
        return FPoint(m_ptCenter.GetX() + (p.GetX() - m_ptCenter.GetX()) * scale,
                      m_ptCenter.GetY() + (p.GetY() - m_ptCenter.GetY()) * scale);
    };
    m_ptStart = moved(m_ptStart);
    m_ptEnd = moved(m_ptEnd);
}

// Measured as sweeps: a point at the start itself is reached first, not after
// a whole turn.
FPoint FArc::NearerToStart(const FPoint& a, const FPoint& b, bool sameDirection) const
{
    const double from = AngleOf(m_ptStart);
    // The strict comparison makes `a` win a tie.
    return SweepBetween(from, AngleOf(b), sameDirection) < SweepBetween(from, AngleOf(a), sameDirection) ? b
                                                                                                         : a;
}

FPoint FArc::NearerToEnd(const FPoint& a, const FPoint& b, bool sameDirection) const
{
    const double from = AngleOf(m_ptEnd);
    return SweepBetween(from, AngleOf(b), sameDirection) < SweepBetween(from, AngleOf(a), sameDirection) ? b
                                                                                                         : a;
}

FPoint FArc::Beyond(const FPoint& onArc, const FPoint& beyond, bool fromStart) const
{
    double onSweep, beyondSweep;
    if (fromStart)
    {
        const double start = AngleOf(m_ptStart);
        onSweep = SweepBetween(start, AngleOf(onArc), true);
        // Measured backwards from the start, so both sweeps grow away from it. On a
        // counterclockwise arc starting at 0 degrees, a point on it at 60 loses to one beyond the
        // start at -10, which is only 10 away.
        beyondSweep = SweepBetween(start, AngleOf(beyond), false);
    }
    else
    {
        const double end = AngleOf(m_ptEnd);
        onSweep = SweepBetween(AngleOf(onArc), end, true);
        beyondSweep = SweepBetween(AngleOf(beyond), end, false);
    }
    return beyondSweep < onSweep ? beyond : onArc;
}

FPoint FArc::ChoosePoint(const FMove& other, const FPoint& p1, const FPoint& p2, bool fromStart) const
{
    const int a1 = LocatePoint(p1);
    const int a2 = LocatePoint(p2);
    // With both points off the circle p1 is still returned, so a result is no proof that the point
    // lies on this arc.
    if (a1 == LocOff)
        return a2 == LocOff ? p1 : p2;
    if (a2 == LocOff)
        return p1;
    const bool o1 = other.LocatePoint(p1) == LocOn;
    const bool o2 = other.LocatePoint(p2) == LocOn;
    if (a1 == LocOn && a2 == LocOn)
    {
        // Both points lie on this arc, so one that also lies on the other move is a real crossing
        // and wins over one on its extension.
        if (o1 != o2)
            return o1 ? p1 : p2;
        return fromStart ? NearerToStart(p1, p2, true) : NearerToEnd(p1, p2, false);
    }
    // A point on both moves is taken at once; otherwise a point beyond the end may win if it needs
    // the smaller sweep.
    if (a1 == LocOn)
        return o1 ? p1 : Beyond(p1, p2, fromStart);
    if (a2 == LocOn)
        return o2 ? p2 : Beyond(p2, p1, fromStart);
    if (a1 == LocBeyondStart && a2 == LocBeyondStart)
        return NearerToStart(p1, p2, false);
    if (a1 == LocBeyondEnd && a2 == LocBeyondEnd)
        return NearerToEnd(p1, p2, true);
    // One point lies beyond each end: the sweep is measured out into the gap from the chosen end.
    return fromStart ? NearerToStart(p1, p2, false) : NearerToEnd(p1, p2, true);
}

bool FArc::IntersectLine(const FLine& line, FPoint& first, FPoint& second) const
{
    const double tolerance = JoinTolerance();
    const double radius = GetRadius();
    const double cx = m_ptCenter.GetX();
    const double cy = m_ptCenter.GetY();
    FPoint candidates[2];
    int count = 0;
    // Tangency is decided on lengths: the centre's distance from the line is
    // within the join tolerance of the radius.
    if (line.IsVertical())
    {
        const double x = line.GetStart().GetX();
        const double distance = std::fabs(x - cx);
        if (std::fabs(distance - radius) < tolerance)
            candidates[count++] = FPoint(x, cy);
        else if (distance < radius)
        {
            const double h = std::sqrt(radius * radius - distance * distance);
            candidates[count++] = FPoint(x, cy - h);
            candidates[count++] = FPoint(x, cy + h);
        }
    }
    else
    {
        const double m = line.Slope();
        const double b = line.Intercept();
        const double a2 = m * m + 1;
        const double b2 = 2 * (m * (b - cy) - cx);
        const double c2 = cx * cx + (b - cy) * (b - cy) - radius * radius;
        const double distance = std::fabs(m * cx - cy + b) / std::sqrt(a2);
        if (std::fabs(distance - radius) < tolerance)
        {
            // The double root is the foot of the perpendicular from the centre, so a line that
            // misses the circle by less than the tolerance still gives a point.
            const double x = -b2 / (2 * a2);
            candidates[count++] = FPoint(x, m * x + b);
        }
        else if (distance < radius)
        {
            // For y = 3 and a circle of radius 5 about the origin, a2 = 1, b2 = 0 and c2 = -16, so
            // the root is 8 and x is -4 and 4. The clamp keeps rounding from giving a negative
            // square root.
            const double root = std::sqrt(Max(0.0, b2 * b2 - 4 * a2 * c2));
            const double x1 = (-b2 - root) / (2 * a2);
            const double x2 = (-b2 + root) / (2 * a2);
            candidates[count++] = FPoint(x1, m * x1 + b);
            candidates[count++] = FPoint(x2, m * x2 + b);
        }
    }
    bool found = false;
    for (int i = 0; i < count; ++i)
    {
        if (line.LocatePoint(candidates[i]) == LocOff)
            continue;
        if (!found)
            first = candidates[i];
        // Set on every hit, so a single crossing comes back in both outputs.
        second = candidates[i];
        found = true;
    }
    return found;
}

bool FArc::IntersectArc(const FArc& other, FPoint& first, FPoint& second) const
{
    const double tolerance = JoinTolerance();
    const double r1 = GetRadius();
    const double r2 = other.GetRadius();
    const double vx = other.m_ptCenter.GetX() - m_ptCenter.GetX();
    const double vy = other.m_ptCenter.GetY() - m_ptCenter.GetY();
    const double d = std::sqrt(vx * vx + vy * vy);
    // Circles with one centre have no single crossing, and the formulas below divide by the
    // distance.
    if (d == 0.0)
        return false;
    if (std::fabs(r1 + r2 - d) <= tolerance)
    {
        // Touching from outside: the point on the centre line one radius out.
        const FPoint touch(m_ptCenter.GetX() + vx * r1 / d, m_ptCenter.GetY() + vy * r1 / d);
        if (FLine(m_ptCenter, other.m_ptCenter).LocatePoint(touch) != LocOn)
            return false;
        first = second = touch;
        return true;
    }
    // The circles are too far apart, or one lies wholly inside the other.
    if (r1 + r2 < d || std::fabs(r1 - r2) > d)
        return false;
    const double d2 = d * d;
    const double along = (r1 * r1 - r2 * r2) / (2 * d2);
    // Both factors are fractions of the centre vector: `along` shifts from the midpoint between
    // the centres, `across` goes sideways. Radii of 5 with centres at (0, 0) and (6, 0) give 0 and
    // 2/3, hence (3, 4) and (3, -4).
    const double across =
        std::sqrt(Max(0.0, (d2 - (r1 - r2) * (r1 - r2)) * ((r1 + r2) * (r1 + r2) - d2))) / (2 * d2);
    const double bx = (m_ptCenter.GetX() + other.m_ptCenter.GetX()) / 2 + vx * along;
    const double by = (m_ptCenter.GetY() + other.m_ptCenter.GetY()) / 2 + vy * along;
    first = FPoint(bx - vy * across, by + vx * across);
    second = FPoint(bx + vy * across, by - vx * across);
    return true;
}

bool FArc::Intersect(const FMove& other, FPoint& first, FPoint& second) const
{
    if (other.IsArc())
        return IntersectArc(static_cast<const FArc&>(other), first, second);
    return IntersectLine(static_cast<const FLine&>(other), first, second);
}

bool FArc::IntersectOne(const FMove& other, FPoint& point) const
{
    FPoint first, second;
    if (!Intersect(other, first, second))
        return false;
    // The last argument selects the end to measure from: the start when the other move is an arc,
    // the end when it is a line. The point may lie beyond this arc's ends.
    point = ChoosePoint(other, first, second, other.IsArc());
    return true;
}
