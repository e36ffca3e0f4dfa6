/*
 * Describes a move towards an end position that watches an input line. The axis is derived from
 * the end, in the constructor and again in SetEnd().
 */
#include "tarvex/commands/CmdInputSeek.h"

#include "UnitConversion.h"

FCmdInputSeek::FCmdInputSeek(const FPosSparse& end, int inputLine, double feedrate, bool endIsMach,
                             FSysEnum::SwitchState switchState)
    : FCommand(ID_INPUT_SEEK), m_iInputLine(inputLine), m_dFeedrate(feedrate), m_posEnd(end),
      m_iSwitchState(switchState), m_iAxis(FirstAxisOf(end))
{
    SetEndIsMach(endIsMach);
}

FCmdInputSeek::~FCmdInputSeek() = default;

void FCmdInputSeek::ConvertToUnits(FEnum::Units units)
{
    FUnitConversion(GetUnits(), units).ConvertMove(m_posBegin, m_posEnd, m_dFeedrate);
}

// Sets the flag and the base class's coordinate requirement together, so they cannot disagree.
void FCmdInputSeek::SetEndIsMach(bool endIsMach)
{
    m_bEndIsMach = endIsMach;
    RequiresMachineCoordinates(endIsMach);
}

void FCmdInputSeek::SetEnd(const FPosSparse& end)
{
    m_posEnd = end;
    m_iAxis = FirstAxisOf(end);
}

// The list order decides: an end with Y and Z gives Y, and one with no axis gives AxisNone.
FEnum::Axis FCmdInputSeek::FirstAxisOf(const FPosSparse& end)
{
    for (const FEnum::Axis axis : {FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ, FEnum::AxisA})
    {
        if (end.IsSpecified(axis))
            return axis;
    }
    return FEnum::AxisNone;
}
