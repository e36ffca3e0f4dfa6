/*
 * Keeps an arc whose centre may be given as an offset, a point or a radius, and works out the
 * other forms on demand. A pending radius (m_bRadiusWasSet) must go through FindCenter() before
 * the offset can be used, which is why the getters here may change the command. m_bCenterKnown
 * marks m_dRadius as up to date, and m_bCenterPointSet does so for m_posCenter.
 */
#include "tarvex/commands/CmdArc.h"

#include "UnitConversion.h"
#include "tarvex/common/Numeric.h"

FCmdArc::FCmdArc() : FCommand(ID_ARC)
{
    SetMotionType(FSysEnum::MotionFeed);
}

FCmdArc::~FCmdArc() = default;

void FCmdArc::ConvertToUnits(FEnum::Units units)
{
    const FUnitConversion conversion(GetUnits(), units);
    if (!conversion.Changes())
        return;
    conversion.Convert(m_posBegin);
    conversion.Convert(m_posEnd);
    // An unset centre point needs no conversion: it is later built from the begin and offset, both
    // converted by then.
    if (m_bCenterPointSet)
        conversion.Convert(m_posCenter);
    // A pending radius replaces the offset when it is resolved, and an
    // unresolved centre-form radius is computed afresh from the offset.
    if (!m_bRadiusWasSet)
        conversion.Convert(m_offCtr);
    if (m_bRadiusWasSet || m_bCenterKnown)
        conversion.Convert(m_dRadius);
    conversion.Convert(m_dFeedrate);
    conversion.Convert(m_dOriginalRadius);
    conversion.Convert(m_posOriginalCenter);
    conversion.Convert(m_posOriginalCenterMach);
}

void FCmdArc::SetCtr(const FOffset& offset)
{
    m_offCtr = offset;
    // With no radius pending, GetRadius() now measures the new offset: (3, 4) in the plane gives
    // 5.
    m_bCenterKnown = false;
}

void FCmdArc::SetCtr(int axis, double value)
{
    m_offCtr.SetValue(axis, value);
    m_bCenterKnown = false;
}

FOffset FCmdArc::GetCtr()
{
    if (m_bRadiusWasSet)
        FindCenter();
    return m_offCtr;
}

double FCmdArc::GetCtr(int axis)
{
    return GetCtr().GetValue(axis);
}

void FCmdArc::SetRadius(double radius)
{
    m_dRadius = radius;
    m_bRadiusWasSet = true;
    m_bCenterKnown = false;
}

void FCmdArc::SetCenterPoint()
{
    if (m_bCenterPointSet)
        return;
    if (m_bRadiusWasSet)
        FindCenter();
    m_posCenter = m_posBegin + m_offCtr;
    m_bCenterPointSet = true;
}

void FCmdArc::SetCenterPoint(const FPosition& centre)
{
    m_posCenter = centre;
    m_bCenterPointSet = true;
    // Measured from the current begin, which must be set first: begin (1, 1) and centre (4, 5)
    // give (3, 4).
    m_offCtr = centre - m_posBegin;
    m_bCenterKnown = false;
}

FPosition FCmdArc::GetCenterPoint()
{
    if (!m_bCenterPointSet)
        SetCenterPoint();
    return m_posCenter;
}

int FCmdArc::GetHelixAxis() const
{
    int first, second, normal;
    PlaneAxes(m_iPlane, first, second, normal);
    return normal;
}

// Drops a pending radius too, so centre and radius are derived from the stored offset again.
void FCmdArc::Invalidate()
{
    m_bCenterPointSet = false;
    m_bCenterKnown = false;
    m_bRadiusWasSet = false;
}

void FCmdArc::ScaleRadius(double factor)
{
    if (m_bRadiusWasSet)
        m_dRadius *= factor;
    else
        m_offCtr *= factor;
    m_bCenterKnown = false;
}
