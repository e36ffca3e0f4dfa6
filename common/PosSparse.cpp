/*
 * Keeps a position in which single axes may be unspecified, with one flag in m_ab beside each
 * value in m_ad. Arithmetic and unit conversion touch only axes whose flag is set, while assigning
 * a full position or all four values sets every flag.
 */
#include "tarvex/common/PosSparse.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Message.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/messages/MessageIds.h"

void FPosSparse::SetAll(double x, double y, double z, double a)
{
    SetSpecifiedAll(true);
    FPosition::SetAll(x, y, z, a);
}

void FPosSparse::ThrowNotPresent()
{
    throw FMessage(FMessageId::ERR_AXIS_NOT_PRESENT);
}

void FPosSparse::SetSpecifiedAll(bool specified)
{
    m_ab.fill(specified);
}

void FPosSparse::UnspecifyAll()
{
    SetSpecifiedAll(false);
}

bool FPosSparse::AllSpecified() const
{
    return m_ab[0] && m_ab[1] && m_ab[2] && m_ab[3];
}

bool FPosSparse::NoneSpecified() const
{
    return !m_ab[0] && !m_ab[1] && !m_ab[2] && !m_ab[3];
}

FPosSparse& FPosSparse::operator=(const FPosition& position)
{
    FPosition::operator=(position);
    SetSpecifiedAll(true);
    return *this;
}

FPosSparse FPosSparse::operator+(const FOffset& offset) const
{
    return MovedBy(offset, 1.0);
}

FPosSparse FPosSparse::operator-(const FOffset& offset) const
{
    return MovedBy(offset, -1.0);
}

FPosSparse FPosSparse::MovedBy(const FOffset& offset, double sign) const
{
    // The copy carries the flags along, so an unspecified axis stays unspecified in the result.
    // The sign lets one loop serve both operators.
    FPosSparse result(*this);
    for (int axis = 0; axis < 4; ++axis)
    {
        if (m_ab[axis])
            result.m_ad[axis] += sign * offset.GetValue(axis);
    }
    return result;
}

FOffset FPosSparse::operator-(const FPosSparse& other) const
{
    FOffset result;
    for (int axis = 0; axis < 4; ++axis)
    {
        // An axis missing on either side keeps what a default FOffset holds, so it is not
        // compared.
        if (m_ab[axis] && other.m_ab[axis])
            result.SetValue(axis, m_ad[axis] - other.m_ad[axis]);
    }
    return result;
}

double FPosSparse::DistanceTo(const FPosSparse& other) const
{
    // Length uses the first three axes only, so a difference in the fourth does not count.
    return (*this - other).Length();
}

void FPosSparse::FillFrom(const FPosition& position)
{
    for (int axis = 0; axis < 4; ++axis)
    {
        // Axes already specified win over the given position.
        if (!m_ab[axis])
            SetValue(axis, position.GetValue(axis));
    }
}

void FPosSparse::ConvertToInches()
{
    ConvertPresent(MmToInches);
}

void FPosSparse::ConvertToMillimetres()
{
    ConvertPresent(InchesToMm);
}

void FPosSparse::ConvertPresent(double (*convert)(double))
{
    for (int axis = 0; axis < 4; ++axis)
    {
        if (m_ab[axis])
            m_ad[axis] = convert(m_ad[axis]);
    }
}
