/*
 * Works out arcs in a plane from their end points. CentreFromRadius builds two possible centres
 * and has PlanarLength measure both; PlanarLength turns the points into angles with atan2 and
 * leaves the sweep to SweepAngle. Nothing is kept between calls.
 */
#include "GcodeArc.h"

#include "GcodeError.h"

#include <cmath>

namespace GcodeArc
{
namespace
{
constexpr double PI = 3.14159265358979323846;
constexpr double TOLERANCE = 1e-7;
} // namespace

void PlaneAxes(int plane, int& first, int& second, int& normal)
{
    switch (plane)
    {
    case 1:
        first = 2, second = 0, normal = 1;
        break;
    case 2:
        first = 1, second = 2, normal = 0;
        break;
    default:
        first = 0, second = 1, normal = 2;
        break;
    }
}

double SweepAngle(double start, double end, int rotation)
{
    // atan2 can give the same direction as PI or as -PI, so two angles there count as equal. From
    // PI to -PI counter-clockwise the steps below would yield -2 PI + 2 PI = 0 instead of a full
    // circle.
    if (std::fabs(std::fabs(start) - PI) < TOLERANCE && std::fabs(std::fabs(end) - PI) < TOLERANCE)
        return 2 * PI;
    double sweep = rotation == 1 ? start - end : end - start;
    // From 0 to PI/2 clockwise the difference is -PI/2, which becomes 3 PI/2.
    if (sweep <= TOLERANCE)
        sweep += 2 * PI;
    return sweep;
}

double PlanarLength(double x1, double y1, double x2, double y2, double cx, double cy, int rotation)
{
    double radius = std::hypot(x1 - cx, y1 - cy);
    double sweep = SweepAngle(std::atan2(y1 - cy, x1 - cx), std::atan2(y2 - cy, x2 - cx), rotation);
    return radius * sweep;
}

// Step 1: the two candidates lie on the perpendicular bisector of the chord,
// d from its midpoint. Step 2: the sign of r picks the shorter or longer arc.
void CentreFromRadius(double x1, double y1, double x2, double y2, double r, int rotation, double tolerance,
                      double& cx, double& cy)
{
    double half = std::hypot(x2 - x1, y2 - y1) / 2.0;
    double radius = std::fabs(r);
    if (half > radius)
    {
        if (half - radius >= tolerance)
            GcodeError::Throw(GcodeError::ARC_BAD_RADIUS, GcodeError::Word('R', r),
                              "the radius is smaller than half the distance to the end point");
        radius = half;
    }
    double square = radius * radius - half * half;
    double d = std::fabs(square) < TOLERANCE ? 0.0 : std::sqrt(std::fabs(square));
    double mx = (x1 + x2) / 2.0;
    double my = (y1 + y2) / 2.0;
    double ux = half > 0.0 ? -(y2 - y1) / (2.0 * half) : 0.0;
    double uy = half > 0.0 ? (x2 - x1) / (2.0 * half) : 0.0;
    double ax = mx + ux * d, ay = my + uy * d;
    double bx = mx - ux * d, by = my - uy * d;
    double la = PlanarLength(x1, y1, x2, y2, ax, ay, rotation);
    double lb = PlanarLength(x1, y1, x2, y2, bx, by, rotation);
    // From (0, 0) to (1, 1) counter-clockwise with r = 1, a is (0, 1) with a quarter turn and b is
    // (1, 0) with three quarters; r = -1 takes b.
    bool pickA = r >= 0.0 ? la <= lb : la > lb;
    cx = pickA ? ax : bx;
    cy = pickA ? ay : by;
}
} // namespace GcodeArc
