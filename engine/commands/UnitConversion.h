#pragma once

#include "tarvex/common/Enums.h"

class FOffset;
class FPosition;
class FPosSparse;

// The change of one command's lengths and feedrates from the units the
// command carries to a target: inches to millimetres multiplies by 25.4,
// millimetres to inches divides by it, and any other pair (the same units, or
// units not yet set) changes nothing.
//
// On a machine whose fourth axis is rotary that axis holds degrees, which no
// change of linear units may touch: the fourth component of every position
// and offset keeps its value then.
class FUnitConversion
{
public:
    FUnitConversion(int commandUnits, FEnum::Units target);

    bool Changes() const { return m_eDirection != Direction::None; }

    void Convert(double& length) const;
    void Convert(FPosition& position) const;
    // Present axes only.
    void Convert(FPosSparse& position) const;
    void Convert(FOffset& offset) const;
    // What every move carries: its begin, its end and its feedrate.
    void ConvertMove(FPosSparse& begin, FPosSparse& end, double& feedrate) const;

private:
    enum class Direction
    {
        None,
        ToMillimetres,
        ToInches,
    };

    // Read from the machine setup at each use, so a conversion always follows
    // the configuration in force.
    static bool KeepsFourthAxis();

    Direction m_eDirection;
};
