/*
 * Component-wise arithmetic on a four-axis offset. The binary operators copy the object and run
 * the compound form on the copy, so the two forms cannot drift apart and the operands stay as they
 * were.
 */
#include "tarvex/common/Offset.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"

#include <cmath>

void FOffset::SetAll(double x, double y, double z, double a)
{
    m_ad = {x, y, z, a};
}

FOffset FOffset::operator-(const FOffset& other) const
{
    FOffset result(*this);
    result -= other;
    return result;
}

FOffset& FOffset::operator-=(const FOffset& other)
{
    for (int axis = 0; axis < 4; ++axis)
        m_ad[axis] -= other.m_ad[axis];
    return *this;
}

FOffset FOffset::operator*(double factor) const
{
    FOffset result(*this);
    result *= factor;
    return result;
}

FOffset& FOffset::operator*=(double factor)
{
    for (double& component : m_ad)
        component *= factor;
    return *this;
}

// IsEqual judges all four axes, so offsets of equal Length may still differ here.
bool FOffset::operator==(const FOffset& other) const
{
    for (int axis = 0; axis < 4; ++axis)
    {
        if (!IsEqual(m_ad[axis], other.m_ad[axis]))
            return false;
    }
    return true;
}

double FOffset::Length() const
{
    // The fourth component is left out: (3, 4, 0, 90) has length 5.
    return std::sqrt(m_ad[0] * m_ad[0] + m_ad[1] * m_ad[1] + m_ad[2] * m_ad[2]);
}

void FOffset::ConvertToInches()
{
    for (double& component : m_ad)
        component = MmToInches(component);
}

void FOffset::ConvertToMillimetres()
{
    for (double& component : m_ad)
        component = InchesToMm(component);
}
