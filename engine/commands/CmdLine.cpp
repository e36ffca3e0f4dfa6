/*
 * Represents a straight move and measures it from its begin and end. The total length and the
 * velocity are both built on the signed length of each axis.
 */
#include "tarvex/commands/CmdLine.h"

#include "UnitConversion.h"

#include <cmath>

FCmdLine::FCmdLine() : FCommand(ID_LINE) {}

FCmdLine::~FCmdLine() = default;

void FCmdLine::ConvertToUnits(FEnum::Units units)
{
    const FUnitConversion conversion(GetUnits(), units);
    conversion.ConvertMove(m_posBegin, m_posEnd, m_dFeedrate);
    conversion.Convert(m_dRotaryCtrToProgZ);
}

void FCmdLine::SetMoveMode(FSysEnum::MoveMode mode)
{
    m_iMoveMode = mode;
    // Every mode other than rapid counts as feed motion.
    SetMotionType(mode == FSysEnum::MoveRapid ? FSysEnum::MotionRapid : FSysEnum::MotionFeed);
}

void FCmdLine::SetEndIsMach(bool endIsMach)
{
    m_bEndIsMach = endIsMach;
    RequiresMachineCoordinates(endIsMach);
}

double FCmdLine::GetLength() const
{
    double sum = 0.0;
    for (int axis = FEnum::AxisX; axis < FEnum::AXIS_COUNT; ++axis)
    {
        const double length = GetLength(axis);
        sum += length * length;
    }
    return std::sqrt(sum);
}

// Negative when the axis moves down; an axis missing at either end counts as not moving.
double FCmdLine::GetLength(int axis) const
{
    if (!m_posBegin.IsSpecified(axis) || !m_posEnd.IsSpecified(axis))
        return 0.0;
    return m_posEnd.GetValue(axis) - m_posBegin.GetValue(axis);
}

double FCmdLine::GetVelocity(int axis) const
{
    const double length = GetLength();
    if (length == 0.0)
        return 0.0;
    // Each axis gets its share of the feedrate: 3 in X and 4 in Y at 600 give 6 and 8. A zero
    // length returned above, avoiding a division by zero.
    return m_dFeedrate * GetLength(axis) / (length * 60.0);
}
