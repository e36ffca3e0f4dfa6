#pragma once

// The letter an axis (FEnum::Axis) is shown with: "X", "Y", "Z" for the first
// three, and for the fourth "A" when its actuator (FSysEnum::Actuator) is rotary
// and "W" when it is linear. The actuator matters only for the fourth axis.
// No axis, or an index outside 0 .. 3, gives an empty text.
const char* AxisLetter(int axis, int actuator);
