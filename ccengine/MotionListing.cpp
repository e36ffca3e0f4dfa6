/*
 * Turns motions into compact text, one line each, in list order. Line writes two flag letters, the
 * shape role with its direction, then the move and its offset, building on Move, Point and Number.
 */
#include "tarvex/ccengine/MotionListing.h"

#include "tarvex/ccengine/Arc.h"

#include <cstdio>

namespace MotionListing
{
std::string Number(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text(buffer);
    // The decimal point stops the stripping: 10 becomes "10.0000", then "10." and "10".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and would otherwise print as "-0".
    return text == "-0" ? "0" : text;
}

std::string Point(const FPoint& point)
{
    return "(" + Number(point.GetX()) + "," + Number(point.GetY()) + ")";
}

std::string Move(const FMove& move)
{
    const std::string ends = Point(move.GetStart()) + "->" + Point(move.GetEnd());
    if (!move.IsArc())
        return "line " + ends;
    const FArc& arc = static_cast<const FArc&>(move);
    return std::string("arc ") + (arc.IsClockwise() ? "cw " : "ccw ") + ends + " c" + Point(arc.GetCenter());
}

std::string Line(const FMotion& motion)
{
    std::string text;
    // Entry takes precedence over inserted when both hold.
    text += motion.IsEntry() ? 'E' : motion.IsInserted() ? 'I' : '-';
    text += motion.IsCollapsed() ? 'C' : '-';
    text += " r" + std::to_string(motion.GetShapeRole()) + (motion.IsClockwiseShape() ? "c " : "a ");
    text += Move(*motion.GetMove()) + " => ";
    text += motion.GetOffsetMove() ? Move(*motion.GetOffsetMove()) : "none";
    return text;
}

std::string List(const std::list<FMotion*>& motions)
{
    std::string text;
    for (const FMotion* motion : motions)
        text += Line(*motion) + "\n";
    return text;
}
} // namespace MotionListing
