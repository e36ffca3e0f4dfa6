// How an arc command resolves its centre and radius, checks itself against
// its plane and its end, and measures itself.
#include "tarvex/commands/CmdArc.h"

#include "tarvex/common/Numeric.h"
#include "tarvex/config/CfgMain.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex/services/Sys.h"

#include <cmath>

namespace
{
struct FPlane
{
    int iFirst, iSecond, iNormal;

    explicit FPlane(int plane) { PlaneAxes(plane, iFirst, iSecond, iNormal); }

    FPoint Reduce(const FPosition& position) const
    {
        return FPoint(position.GetValue(iFirst), position.GetValue(iSecond));
    }
};
} // namespace

// The members' types are known, so their accessors are called directly
// rather than through the vtable.
FPosition FCmdArc::FilledEnd() const
{
    FPosition end = m_posBegin;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (m_posEnd.IsSpecified(axis))
            end.FPosition::SetValue(axis, m_posEnd.FPosSparse::GetValue(axis));
    return end;
}

void FCmdArc::FindCenter()
{
    double radius = m_dRadius;
    // Computed before anything is stored, so a radius that cannot reach the
    // end leaves the arc as it was.
    const FOffset offset = DetermineCenter(m_posBegin, FilledEnd(), m_iPlane, radius);
    m_offCtr = offset;
    m_dRadius = std::fabs(radius);
    m_bRadiusWasSet = false;
    m_bCenterKnown = true;
}

FOffset FCmdArc::DetermineCenter(const FPosition& begin, const FPosition& end, FEnum::Plane plane,
                                 double& radius) const
{
    // Step 1: the chord in the plane.
    const FPlane axes(plane);
    const FPoint p1 = axes.Reduce(begin);
    const FPoint p2 = axes.Reduce(end);
    // Without a chord every point of a circle around the begin would do as
    // the centre, so the radius alone cannot place it.
    if (p1.IsNear(p2, DBL_STD_TOLERANCE))
        ThrowProgramError(FMessageId::ERR_INVALID_RADIUS);
    const double h = p1.DistanceTo(p2) / 2.0;

    // Step 2: a radius a little short of half the chord is taken as half the
    // chord; the sign still chooses the way round.
    if (h > std::fabs(radius))
    {
        if (h - std::fabs(radius) >= FSys::CfgMain().m_dArcRadiusTolerance)
            ThrowProgramError(FMessageId::ERR_INVALID_RADIUS);
        radius = std::copysign(h, radius);
    }

    // Step 3: the distance of the centre from the chord's midpoint.
    const double square = radius * radius - h * h;
    const double d = IsEqual(square, 0.0) ? 0.0 : std::sqrt(std::fabs(square));

    // Step 4: the two candidates on the perpendicular bisector.
    const double ux = (p2.GetX() - p1.GetX()) / (2.0 * h);
    const double uy = (p2.GetY() - p1.GetY()) / (2.0 * h);
    const double mx = (p1.GetX() + p2.GetX()) / 2.0;
    const double my = (p1.GetY() + p2.GetY()) / 2.0;
    const FPoint left(mx - uy * d, my + ux * d);
    const FPoint right(mx + uy * d, my - ux * d);

    // Step 5: a positive radius takes the short way round, a negative one the long way.
    const bool clockwise = m_iRotation == FEnum::RotationClockwise;
    const double leftLength = FArc(p1, p2, left, clockwise).Length();
    const double rightLength = FArc(p1, p2, right, clockwise).Length();
    const bool takeRight = radius >= 0.0 ? rightLength < leftLength : rightLength > leftLength;
    const FPoint& centre = takeRight ? right : left;

    // Step 6: the offset from the begin, in the plane only.
    FOffset offset;
    offset.SetValue(axes.iFirst, centre.GetX() - p1.GetX());
    offset.SetValue(axes.iSecond, centre.GetY() - p1.GetY());
    return offset;
}

double FCmdArc::GetRadius()
{
    if (m_bCenterKnown)
        return m_dRadius;
    if (m_bRadiusWasSet)
        FindCenter();
    const FPlane axes(m_iPlane);
    m_dRadius = std::hypot(m_offCtr.GetValue(axes.iFirst), m_offCtr.GetValue(axes.iSecond));
    m_bCenterKnown = true;
    return m_dRadius;
}

void FCmdArc::VerifyPlane(bool helixCheck)
{
    const FPlane axes(m_iPlane);
    if (!helixCheck)
    {
        if (m_posEnd.IsSpecified(FEnum::AxisA))
            ThrowProgramError(FMessageId::ERR_FOURTH_AXIS_IN_ARC);
        // A helix climbs along the normal axis; its offset is not checked.
        if (m_posEnd.IsSpecified(axes.iNormal))
            return;
    }
    if (m_bRadiusWasSet)
        return;
    if (!IsEqual(m_offCtr.GetValue(axes.iNormal), 0.0))
        ThrowProgramError(FMessageId::ERR_VECTOR_NOT_IN_PLANE);
    if (!IsEqual(m_offCtr.GetValue(axes.iFirst), 0.0) || !IsEqual(m_offCtr.GetValue(axes.iSecond), 0.0))
        return;
    // No offset in the plane: only an end that stays at the begin is a valid
    // (empty) arc.
    const auto moves = [&](int axis)
    { return m_posEnd.IsSpecified(axis) && !IsEqual(m_posEnd.GetValue(axis), m_posBegin.GetValue(axis)); };
    if (moves(axes.iFirst) || moves(axes.iSecond))
        ThrowProgramError(FMessageId::ERR_NO_CENTER_VECTOR);
}

FMsgErrorProgram* FCmdArc::CheckValidity(double tolerance)
{
    if (m_bRadiusWasSet)
    {
        if (m_bCenterKnown)
            return nullptr;
        double radius = m_dRadius;
        DetermineCenter(m_posBegin, FilledEnd(), m_iPlane, radius);
        return nullptr;
    }
    const FPlane axes(m_iPlane);
    const FPosition centre = m_bCenterPointSet ? m_posCenter : m_posBegin + m_offCtr;
    const double endRadius = axes.Reduce(centre).DistanceTo(axes.Reduce(FilledEnd()));
    if (std::fabs(endRadius - GetRadius()) > tolerance)
        return NewProgramError(FMessageId::ERR_INVALID_ARC);
    return nullptr;
}

FArc FCmdArc::GetArc(FCmdArc arc)
{
    const FPlane axes(arc.m_iPlane);
    const FPosition centre = arc.GetCenterPoint();
    return FArc(axes.Reduce(arc.m_posBegin), axes.Reduce(arc.FilledEnd()), axes.Reduce(centre),
                arc.m_iRotation == FEnum::RotationClockwise);
}

double FCmdArc::GetLength() const
{
    return GetArc(*this).Length();
}

double FCmdArc::GetAngle() const
{
    const FArc arc = GetArc(*this);
    return arc.IsFullCircle() ? DBL_TWO_PI : arc.Sweep();
}

void FCmdArc::GetBounds(FPosition& min, FPosition& max)
{
    const FPlane axes(m_iPlane);
    const FPosition centre = GetCenterPoint();
    const double radius = GetRadius();
    // The centre point is set now: the arc is this command's own, as GetArc
    // would make it from a copy.
    const FArc arc(axes.Reduce(m_posBegin), axes.Reduce(FilledEnd()), axes.Reduce(centre),
                   m_iRotation == FEnum::RotationClockwise);
    // Every sweep below starts at the begin: its angle is taken once.
    const double startAngle = arc.AngleOf(arc.GetStart());
    const double sweep =
        arc.IsFullCircle() ? DBL_TWO_PI : arc.SweepBetween(startAngle, arc.AngleOf(arc.GetEnd()));

    // In the plane the box starts at the begin and grows to hold the end and
    // each extreme point reached.
    double minFirst = arc.GetStart().GetX();
    double minSecond = arc.GetStart().GetY();
    double maxFirst = minFirst;
    double maxSecond = minSecond;
    const auto include = [&](double first, double second)
    {
        minFirst = Min(minFirst, first);
        minSecond = Min(minSecond, second);
        maxFirst = Max(maxFirst, first);
        maxSecond = Max(maxSecond, second);
    };
    include(arc.GetEnd().GetX(), arc.GetEnd().GetY());

    // The extreme points of the circle along the two axes, where the arc
    // reaches them: the arc from the begin to such a point sweeps no further
    // than the arc itself.
    struct FDirection
    {
        double dFirst, dSecond;
    };
    static constexpr FDirection EXTREMES[] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    for (const FDirection& extreme : EXTREMES)
    {
        const FPoint point(arc.GetCenter().GetX() + radius * extreme.dFirst,
                           arc.GetCenter().GetY() + radius * extreme.dSecond);
        if (IsLessOrEqual(arc.SweepBetween(startAngle, arc.AngleOf(point)), sweep))
            include(point.GetX(), point.GetY());
    }
    // Both corners keep the centre's normal and fourth axes.
    min = centre;
    min.SetValue(axes.iFirst, minFirst);
    min.SetValue(axes.iSecond, minSecond);
    max = centre;
    max.SetValue(axes.iFirst, maxFirst);
    max.SetValue(axes.iSecond, maxSecond);
}

FPosition FCmdArc::CalcEndAtRadius() const
{
    const FPlane axes(m_iPlane);
    FPosition end = FilledEnd();
    const double dx = end.GetValue(axes.iFirst) - m_posOriginalCenter.GetValue(axes.iFirst);
    const double dy = end.GetValue(axes.iSecond) - m_posOriginalCenter.GetValue(axes.iSecond);
    const double distance = std::hypot(dx, dy);
    // An end on the centre gives no ray to move along.
    if (distance == 0.0)
        return end;
    const double scale = std::fabs(m_dOriginalRadius) / distance;
    end.SetValue(axes.iFirst, m_posOriginalCenter.GetValue(axes.iFirst) + dx * scale);
    end.SetValue(axes.iSecond, m_posOriginalCenter.GetValue(axes.iSecond) + dy * scale);
    return end;
}

void FCmdArc::ThrowProgramError(unsigned int errorId) const
{
    throw FMsgErrorProgram(errorId, FMsgErrorProgram::Fatal, static_cast<unsigned int>(GetLineNumber()),
                           GetMacroLineNumber());
}

FMsgErrorProgram* FCmdArc::NewProgramError(unsigned int errorId) const
{
    return new FMsgErrorProgram(errorId, FMsgErrorProgram::Fatal, static_cast<unsigned int>(GetLineNumber()),
                                GetMacroLineNumber());
}
