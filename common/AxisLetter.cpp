/*
 * Turns an axis code into its letter; only AxisA depends on the actuator, and an unknown axis
 * gives an empty string.
 */
#include "tarvex/common/AxisLetter.h"

#include "tarvex/common/Enums.h"

const char* AxisLetter(int axis, int actuator)
{
    switch (axis)
    {
    case FEnum::AxisX:
        return "X";
    case FEnum::AxisY:
        return "Y";
    case FEnum::AxisZ:
        return "Z";
    case FEnum::AxisA:
        return actuator == FSysEnum::ActuatorRotary ? "A" : "W";
    default:
        return "";
    }
}
