/*
 * Keeps a four-axis position on a grid, with a cutting resolution for each axis. Setting values or
 * adding and subtracting offsets goes through FPosition first and then rounds the result to the
 * grid.
 */
#include "tarvex/program/PosNode.h"

#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/common/Offset.h"

// Zero resolutions switch rounding off until SetCuttingRes is called.
FPosNode::FPosNode() : m_adCuttingRes{0.0, 0.0, 0.0, 0.0} {}

FPosNode::FPosNode(const FPosition& position, double res0, double res1, double res2, double res3)
    : FPosNode(position, {res0, res1, res2, res3})
{
}

FPosNode::FPosNode(const FPosition& position, const std::array<double, 4>& cuttingRes)
    : FPosition(position), m_adCuttingRes(cuttingRes)
{
    SnapAll();
}

FPosNode::~FPosNode() = default;

void FPosNode::SetAll(double x, double y, double z, double a)
{
    FPosition::SetAll(x, y, z, a);
    SnapAll();
}

void FPosNode::SetValue(int axis, double value)
{
    FPosition::SetValue(axis, value);
    Snap(axis);
}

// Rounds the stored value at once. The unrounded value is not kept, so a finer resolution set
// later cannot bring it back.
void FPosNode::SetCuttingRes(int axis, double res)
{
    CheckAxisIndex(axis);
    m_adCuttingRes[axis] = res;
    Snap(axis);
}

double FPosNode::GetCuttingRes(int axis) const
{
    CheckAxisIndex(axis);
    return m_adCuttingRes[axis];
}

FPosNode& FPosNode::operator=(const FPosition& position)
{
    FPosition::operator=(position);
    SnapAll();
    return *this;
}

FPosNode& FPosNode::operator=(const FOffset& offset)
{
    FPosition::operator=(offset);
    return *this;
}

// The copy brings the resolutions along, so the sum is rounded on this node's grid.
FPosNode FPosNode::operator+(const FOffset& offset) const
{
    FPosNode result(*this);
    result += offset;
    return result;
}

FPosNode FPosNode::operator-(const FOffset& offset) const
{
    FPosNode result(*this);
    result -= offset;
    return result;
}

FPosNode& FPosNode::operator+=(const FOffset& offset)
{
    FPosition::operator+=(offset);
    SnapAll();
    return *this;
}

FPosNode& FPosNode::operator-=(const FOffset& offset)
{
    FPosition::operator-=(offset);
    SnapAll();
    return *this;
}

// Gives a plain offset, which is not rounded.
FOffset FPosNode::operator-(const FPosition& other) const
{
    return FPosition::operator-(other);
}

void FPosNode::SnapAll()
{
    for (int axis = 0; axis < 4; ++axis)
        Snap(axis);
}

void FPosNode::Snap(int axis)
{
    const double res = m_adCuttingRes[axis];
    // A zero resolution means no grid, and rounding to a multiple of zero has no meaning.
    if (!IsEqual(res, 0.0))
        m_ad[axis] = RoundToMultiple(m_ad[axis], res);
}
