#pragma once

#include "tarvex/ccengine/Motion.h"

#include <list>
#include <string>

// A readable listing of motions, one a line, for traces and expected files:
//   <E|I|-><C|-> r<role><c|a> <move> => <offset move or "none">
// E an entry motion, I inserted, C collapsed; the role of its closed shape
// with c (clockwise) or a (counter-clockwise); a move is "line (x,y)->(x,y)"
// or "arc cw|ccw (x,y)->(x,y) c(x,y)". Numbers have at most four decimals.
namespace MotionListing
{
std::string Number(double value);
std::string Point(const FPoint& point);
std::string Move(const FMove& move);
std::string Line(const FMotion& motion);
std::string List(const std::list<FMotion*>& motions);
} // namespace MotionListing
