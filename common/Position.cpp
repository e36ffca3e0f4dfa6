/*
 * Does the arithmetic of a full four-axis position: moving it by an offset, taking the offset
 * between two positions, and overlaying a sparse position. The difference of two positions is an
 * FOffset, and distance is that offset's length.
 */
#include "tarvex/common/Position.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"

#include <cmath>

void FPosition::SetAll(double x, double y, double z, double a)
{
    m_ad = {x, y, z, a};
}

FPosition& FPosition::operator=(const FOffset& offset)
{
    for (int axis = 0; axis < 4; ++axis)
        m_ad[axis] = offset.GetValue(axis);
    return *this;
}

FPosition FPosition::operator+(const FOffset& offset) const
{
    FPosition result(*this);
    result += offset;
    return result;
}

FPosition FPosition::operator-(const FOffset& offset) const
{
    FPosition result(*this);
    result -= offset;
    return result;
}

FPosition& FPosition::operator+=(const FOffset& offset)
{
    for (int axis = 0; axis < 4; ++axis)
        m_ad[axis] += offset.GetValue(axis);
    return *this;
}

FPosition& FPosition::operator-=(const FOffset& offset)
{
    for (int axis = 0; axis < 4; ++axis)
        m_ad[axis] -= offset.GetValue(axis);
    return *this;
}

FOffset FPosition::operator-(const FPosition& other) const
{
    return FOffset(m_ad[0] - other.m_ad[0], m_ad[1] - other.m_ad[1], m_ad[2] - other.m_ad[2],
                   m_ad[3] - other.m_ad[3]);
}

bool FPosition::operator==(const FPosition& other) const
{
    for (int axis = 0; axis < 4; ++axis)
    {
        // All four axes must match, unlike in DistanceTo: (1, 2, 3, 0) and (1, 2, 3, 90) are at
        // distance 0 but not equal.
        if (!IsEqual(m_ad[axis], other.m_ad[axis]))
            return false;
    }
    return true;
}

double FPosition::DistanceTo(const FPosition& other) const
{
    return (*this - other).Length();
}

void FPosition::ConvertToInches()
{
    ConvertThroughAccessors(MmToInches);
}

void FPosition::ConvertToMillimetres()
{
    ConvertThroughAccessors(InchesToMm);
}

void FPosition::ConvertThroughAccessors(double (*convert)(double))
{
    // Each axis is read, converted and stored before the next, so no axis depends on another's
    // result.
    for (int axis = 0; axis < 4; ++axis)
        SetValue(axis, convert(GetValue(axis)));
}

void FPosition::Apply(const FPosSparse& sparse)
{
    for (int axis = 0; axis < 4; ++axis)
    {
        // The flag is tested before the value is read; unspecified axes leave this position alone.
        // Applying a sparse position with only its first axis given as 10 to (1, 2, 3, 4) gives
        // (10, 2, 3, 4).
        if (sparse.IsSpecified(axis))
            SetValue(axis, sparse.GetValue(axis));
    }
}
