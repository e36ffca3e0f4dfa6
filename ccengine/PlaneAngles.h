#pragma once

#include "tarvex/ccengine/Point.h"
#include "tarvex/common/Numeric.h"

#include <cmath>

// Angle helpers the primitives and the engine share (radians).

// Brought into [-pi, pi] by whole turns.
inline double ReduceToHalfTurn(double angle)
{
    while (angle > DBL_PI)
        angle -= DBL_TWO_PI;
    while (angle < -DBL_PI)
        angle += DBL_TWO_PI;
    return angle;
}

// Brought into [0, 2 pi) by whole turns.
inline double ReduceToTurn(double angle)
{
    while (angle < 0.0)
        angle += DBL_TWO_PI;
    while (angle >= DBL_TWO_PI)
        angle -= DBL_TWO_PI;
    return angle;
}

// The direction from `from` to `to`, -pi .. pi.
inline double DirectionOf(const FPoint& from, const FPoint& to)
{
    return std::atan2(to.GetY() - from.GetY(), to.GetX() - from.GetX());
}

// The join tolerance the engine is configured with.
double JoinTolerance();
