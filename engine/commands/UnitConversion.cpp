/*
 * Rescales lengths, positions, offsets and feedrates in place, in a direction fixed once by the
 * constructor. The overloads for positions and offsets let the object convert all its axes, then
 * put the fourth value back if that axis is rotary. They return early when no change is due, so
 * the machine setup is then not consulted. ConvertMove chains the overloads for the three values
 * of a move.
 */
#include "UnitConversion.h"

#include "tarvex/common/Numeric.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/PosSparse.h"
#include "tarvex/common/Position.h"
#include "tarvex/config/CfgAxis.h"
#include "tarvex/services/Sys.h"

FUnitConversion::FUnitConversion(int commandUnits, FEnum::Units target)
{
    if (commandUnits == FEnum::UnitsInches && target == FEnum::UnitsMillimetres)
        m_eDirection = Direction::ToMillimetres;
    else if (commandUnits == FEnum::UnitsMillimetres && target == FEnum::UnitsInches)
        m_eDirection = Direction::ToInches;
    else
        m_eDirection = Direction::None;
}

void FUnitConversion::Convert(double& length) const
{
    // A length of 2 becomes 50.8 towards millimetres, and 50.8 becomes 2 towards inches.
    if (m_eDirection == Direction::ToMillimetres)
        length = InchesToMm(length);
    else if (m_eDirection == Direction::ToInches)
        length = MmToInches(length);
}

void FUnitConversion::Convert(FPosition& position) const
{
    if (!Changes())
        return;
    // Saved before the conversion and written back afterwards, so a rotary angle returns exactly,
    // without the rounding that scaling it there and back could leave.
    const double fourth = position.GetValue(FEnum::AxisA);
    if (m_eDirection == Direction::ToMillimetres)
        position.ConvertToMillimetres();
    else
        position.ConvertToInches();
    if (KeepsFourthAxis())
        position.SetValue(FEnum::AxisA, fourth);
}

void FUnitConversion::Convert(FPosSparse& position) const
{
    if (!Changes())
        return;
    // Restoring an absent axis would make it present.
    const bool keep = position.IsSpecified(FEnum::AxisA) && KeepsFourthAxis();
    const double fourth = keep ? position.GetValue(FEnum::AxisA) : 0.0;
    if (m_eDirection == Direction::ToMillimetres)
        position.ConvertToMillimetres();
    else
        position.ConvertToInches();
    if (keep)
        position.SetValue(FEnum::AxisA, fourth);
}

void FUnitConversion::Convert(FOffset& offset) const
{
    if (!Changes())
        return;
    const double fourth = offset.GetValue(FEnum::AxisA);
    if (m_eDirection == Direction::ToMillimetres)
        offset.ConvertToMillimetres();
    else
        offset.ConvertToInches();
    if (KeepsFourthAxis())
        offset.SetValue(FEnum::AxisA, fourth);
}

void FUnitConversion::ConvertMove(FPosSparse& begin, FPosSparse& end, double& feedrate) const
{
    Convert(begin);
    Convert(end);
    // The feedrate is scaled as a length per unit of time, and no exception is made for a rotary
    // fourth axis.
    Convert(feedrate);
}

bool FUnitConversion::KeepsFourthAxis()
{
    return FSys::CfgAxis(FEnum::AxisA).m_iActuator == FSysEnum::ActuatorRotary;
}
