/*
 * Describes one queued move: where it ends, how long its path is and where the axes are at a given
 * time. The constructor fixes the geometry and SetEntry builds a speed profile over the path
 * length. Advance then steps time forward, asks the profile for the distance covered and lets
 * PositionAt turn that into axis positions. Lines, arcs and dwells share this path, with a dwell
 * posing as a distance that moves nothing.
 */
#include "SimMove.h"

#include <cmath>
#include <numbers>

namespace
{
bool Moves(const FSimRequest& request, int axis)
{
    return (request.m_uAxisMask >> axis & 1U) != 0;
}
} // namespace

FSimMove::FSimMove(const FSimRequest& request, const FCounts& start, const FCounts& zero, double entry,
                   double timeScale)
    : m_request(request), m_adStart(start), m_adZero(zero), m_dTimeScale(timeScale)
{
    // Must come before SetEntry, whose path length depends on the sweep and radii found here.
    if (request.m_iCode == FSimProtocol::RequestArc)
        PlanArc();
    SetEntry(entry);
}

void FSimMove::SetEntry(double entry)
{
    if (m_request.m_iCode == FSimProtocol::RequestDwell)
    {
        // A dwell is time, not distance: one count per millisecond at 1000 counts per second.
        m_profile = FSimProfile(m_request.m_iDwellMs, 0.0, 1000.0, 0.0, 0.0);
        return;
    }
    m_profile =
        FSimProfile(PathLength(), entry, m_request.m_fFeed, m_request.m_fEndVelocity, m_request.m_fAccel);
}

FSimMove::FCounts FSimMove::GetEnd() const
{
    FCounts end = m_adStart;
    if (m_request.m_iCode == FSimProtocol::RequestDwell)
        return end;
    // Targets count from m_adZero, not from the start: zero 500 and target 200 end at 700. Axes
    // outside the mask stay at their start.
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        if (Moves(m_request, axis))
            end[axis] = m_adZero[axis] + m_request.m_aiEnd[axis];
    return end;
}

void FSimMove::PlanArc()
{
    // FEnum::Plane: XY, ZX, YZ; the centre is given in (first, second) of the plane.
    static constexpr int PLANE_AXES[3][2] = {{0, 1}, {2, 0}, {1, 2}};
    // A plane out of range falls back to the first pair, which keeps the table index valid.
    const int plane = m_request.m_iPlane >= 0 && m_request.m_iPlane < 3 ? m_request.m_iPlane : 0;
    m_iAxisA = PLANE_AXES[plane][0];
    m_iAxisB = PLANE_AXES[plane][1];
    const double ca = CentreA();
    const double cb = CentreB();
    const FCounts end = GetEnd();
    m_dAngle0 = std::atan2(m_adStart[m_iAxisB] - cb, m_adStart[m_iAxisA] - ca);
    const double angle1 = std::atan2(end[m_iAxisB] - cb, end[m_iAxisA] - ca);
    m_dRadius0 = std::hypot(m_adStart[m_iAxisA] - ca, m_adStart[m_iAxisB] - cb);
    m_dRadius1 = std::hypot(end[m_iAxisA] - ca, end[m_iAxisB] - cb);
    const double turn = 2.0 * std::numbers::pi;
    // The loops give the sweep the sign of the direction. From 90 to 0 degrees the difference is
    // -90: kept for clockwise, raised to 270 otherwise. Equal angles give a full turn, never zero.
    double sweep = angle1 - m_dAngle0;
    if (m_request.m_bClockwise)
    {
        while (sweep >= 0.0)
            sweep -= turn;
    }
    else
    {
        while (sweep <= 0.0)
            sweep += turn;
    }
    m_dSweep = sweep;
}

double FSimMove::PathLength() const
{
    const FCounts end = GetEnd();
    double squares = 0.0;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        const bool inPlane =
            m_request.m_iCode == FSimProtocol::RequestArc && (axis == m_iAxisA || axis == m_iAxisB);
        if (!inPlane)
            squares += (end[axis] - m_adStart[axis]) * (end[axis] - m_adStart[axis]);
    }
    if (m_request.m_iCode == FSimProtocol::RequestArc)
    {
        // Arc length at the mean radius, joined at right angles with the other axes. A quarter
        // turn at radius 100 is about 157; with 50 on a third axis the path is about 165.
        const double arc = std::fabs(m_dSweep) * (m_dRadius0 + m_dRadius1) / 2.0;
        squares += arc * arc;
    }
    return std::sqrt(squares);
}

FSimMove::FCounts FSimMove::PositionAt(double distance) const
{
    const double length = m_profile.GetLength();
    // A path of zero length counts as finished, which avoids dividing by zero.
    const double f = length > 0.0 ? distance / length : 1.0;
    const FCounts end = GetEnd();
    FCounts at = m_adStart;
    if (m_request.m_iCode == FSimProtocol::RequestDwell)
        return at;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
        at[axis] = m_adStart[axis] + (end[axis] - m_adStart[axis]) * f;
    // At f = 1 the straight-line result above is already the exact end, so sine and cosine
    // rounding stays out of it.
    if (m_request.m_iCode == FSimProtocol::RequestArc && f < 1.0)
    {
        // A spiral from the start radius to the end radius, so an end slightly
        // off the circle is still met exactly.
        const double angle = m_dAngle0 + m_dSweep * f;
        const double radius = m_dRadius0 + (m_dRadius1 - m_dRadius0) * f;
        at[m_iAxisA] = CentreA() + radius * std::cos(angle);
        at[m_iAxisB] = CentreB() + radius * std::sin(angle);
    }
    return at;
}

FSimMove::FCounts FSimMove::Advance(double dt)
{
    // The clamp keeps the last step from running past the end. A finished move returns GetEnd
    // itself, the same point a following move takes as its start.
    m_dElapsed = std::min(m_dElapsed + dt, GetDuration());
    return IsDone() ? GetEnd() : PositionAt(m_profile.DistanceAt(m_dElapsed));
}
