/*
 * Holds the commands that shift, zero or scale coordinates. The local, set-zero and scale commands
 * convert their lengths when units change; scale factors are ratios and stay as they are. Set-zero
 * also rounds to the axis resolutions, and the scale test asks which axes are in use, so both
 * depend on the FSys configuration.
 */
#include "tarvex/commands/CmdCoordinates.h"

#include "UnitConversion.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/services/Sys.h"

FCmdFixtureOffset::FCmdFixtureOffset(int fixture) : FCmdModal(ID_FIXTURE_OFFSET), m_iFixture(fixture)
{
    RequiresMachineCoordinates(true);
}

FCmdFixtureOffset::~FCmdFixtureOffset() = default;

FCmdLocalCoord::FCmdLocalCoord() : FCmdModal(ID_LOCAL_COORD) {}

FCmdLocalCoord::~FCmdLocalCoord() = default;

void FCmdLocalCoord::ConvertToUnits(FEnum::Units units)
{
    FUnitConversion(GetUnits(), units).Convert(m_offLocal);
}

FCmdSetZero::FCmdSetZero() : FCommand(ID_SET_ZERO) {}

FCmdSetZero::~FCmdSetZero() = default;

void FCmdSetZero::ConvertToUnits(FEnum::Units units)
{
    const FUnitConversion conversion(GetUnits(), units);
    // Without this return, a call that changes no units would still round the stored values.
    if (!conversion.Changes())
        return;
    conversion.Convert(m_posZero);
    conversion.Convert(m_offMachToProg);
    // A converted value (1 inch is 25.4 mm, 1 mm is 0.03937... inch) rarely
    // falls on the grid of positions the machine can reach.
    Nodize();
}

// Zero values of unspecified axes are left alone, while the machine-to-program offset is rounded
// on every axis. On a grid of 0.0001, 0.03937 becomes 0.0394.
void FCmdSetZero::Nodize()
{
    for (int axis = FEnum::AxisX; axis < FEnum::AXIS_COUNT; ++axis)
    {
        if (m_posZero.IsSpecified(axis))
            m_posZero.SetValue(axis, FSys::Nodize(m_posZero.GetValue(axis), axis));
        m_offMachToProg.SetValue(axis, FSys::Nodize(m_offMachToProg.GetValue(axis), axis));
    }
}

FCmdToolOffset::FCmdToolOffset() : FCmdModal(ID_TOOL_OFFSET) {}

FCmdToolOffset::~FCmdToolOffset() = default;

void FCmdToolOffset::Specify(int axis)
{
    // The axis indexes a plain array below, so it is checked first.
    CheckAxisIndex(axis);
    m_abSpecified[axis] = true;
}

void FCmdToolOffset::Unspecify(int axis)
{
    CheckAxisIndex(axis);
    m_abSpecified[axis] = false;
}

bool FCmdToolOffset::AxisSpecified(int axis) const
{
    CheckAxisIndex(axis);
    return m_abSpecified[axis];
}

// Not the opposite of NoAxesSpecified(): with X alone specified, both return false.
bool FCmdToolOffset::AllAxesSpecified() const
{
    for (const bool specified : m_abSpecified)
    {
        if (!specified)
            return false;
    }
    return true;
}

bool FCmdToolOffset::NoAxesSpecified() const
{
    for (const bool specified : m_abSpecified)
    {
        if (specified)
            return false;
    }
    return true;
}

FCmdScale::FCmdScale(const Factors& factors, const FPosSparse& centre)
    : FCommand(ID_SCALE), m_adScale(factors), m_posCenter(centre)
{
}

FCmdScale::~FCmdScale() = default;

void FCmdScale::ConvertToUnits(FEnum::Units units)
{
    FUnitConversion(GetUnits(), units).Convert(m_posCenter);
}

double FCmdScale::GetScale(int axis) const
{
    // Scaling covers its own axis count, SCALE_AXIS_CNT, so the range is tested here rather than
    // by CheckAxisIndex().
    if (axis < 0 || axis >= SCALE_AXIS_CNT)
        FailInternalCheck();
    return m_adScale[axis];
}

bool FCmdScale::IsDefault() const
{
    return IsDefault(m_adScale, m_posCenter);
}

// Tells whether the scaling is the neutral one: factor 1 and a centre that is zero or unspecified
// on each axis in use. A factor of 1 with the centre at X 10 is therefore not default, although it
// moves nothing. Axes not in use are ignored, whatever their values.
bool FCmdScale::IsDefault(const Factors& factors, const FPosSparse& centre)
{
    for (int axis = 0; axis < SCALE_AXIS_CNT; ++axis)
    {
        if (!FSys::CfgAxis(axis).m_bUseAxis)
            continue;
        if (!IsEqual(factors[axis], 1.0))
            return false;
        if (centre.IsSpecified(axis) && !IsEqual(centre.GetValue(axis), 0.0))
            return false;
    }
    return true;
}
