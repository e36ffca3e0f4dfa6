#include "tarvex/common/Numeric.h"

#include "tarvex/common/Enums.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Position.h"

#include <climits>
#include <cmath>

namespace
{
// A cast of a double outside the range of int is undefined; clamp instead.
int SaturatedInt(double whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}
} // namespace

int RoundToInt(double x)
{
    const double below = std::floor(x);
    const double above = std::ceil(x);
    return SaturatedInt(x - below < above - x ? below : above);
}

int CeilToInt(double x)
{
    return SaturatedInt(std::ceil(x));
}

double RoundToMultiple(double x, double step)
{
    if (step == 0.0)
        return x;
    step = std::fabs(step);
    // Work in units of one step: the fraction tells which neighbour is nearer.
    const double quotient = x / step;
    const double below = std::floor(quotient);
    const double fraction = quotient - below;
    return (IsLess(fraction, 0.5) ? below : below + 1.0) * step;
}

double CeilToMultiple(double x, double step)
{
    if (step == 0.0)
        return x;
    step = std::fabs(step);
    const double quotient = x / step;
    const double nearest = std::round(quotient);
    // A value that already is a multiple, but whose quotient came out a hair
    // above it, must not be raised by a whole step.
    return (IsEqual(quotient, nearest) ? nearest : std::ceil(quotient)) * step;
}

double Distance2D(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

bool IsNumeric(const std::string& text)
{
    for (const char c : text)
    {
        const bool digit = c >= '0' && c <= '9';
        const bool allowed = c == '+' || c == '-' || c == '.' || c == ' ' || c == '\t' || c == 'E' ||
                             c == 'e' || c == 'D' || c == 'd';
        if (!digit && !allowed)
            return false;
    }
    return true;
}

void PlaneAxes(int plane, int& first, int& second, int& normal)
{
    // First, second and normal axis, indexed by FEnum::Plane.
    static constexpr int PLANE_AXES[3][3] = {
        {FEnum::AxisX, FEnum::AxisY, FEnum::AxisZ},
        {FEnum::AxisZ, FEnum::AxisX, FEnum::AxisY},
        {FEnum::AxisY, FEnum::AxisZ, FEnum::AxisX},
    };
    if (plane < FEnum::PlaneXY || plane > FEnum::PlaneYZ)
        FailInternalCheck();
    first = PLANE_AXES[plane][0];
    second = PLANE_AXES[plane][1];
    normal = PLANE_AXES[plane][2];
}

double AngleInPlane(const FPosition& point, const FPosition& centre, int first, int second)
{
    return std::atan2(point.GetValue(second) - centre.GetValue(second),
                      point.GetValue(first) - centre.GetValue(first));
}

double SweepAngle(double start, double end, int rotation)
{
    // Step 1: atan2 gives +pi or -pi for the same direction, so a circle that
    // starts and ends on the negative first axis may show either sign at each end.
    if (IsEqual(std::fabs(start), DBL_PI, DBL_STD_TOLERANCE) &&
        IsEqual(std::fabs(end), DBL_PI, DBL_STD_TOLERANCE))
        return DBL_TWO_PI;
    // Step 2: the raw sweep in the direction of travel.
    double sweep = rotation == FEnum::RotationClockwise ? start - end : end - start;
    // Step 3: a sweep that is not clearly positive goes round once more, so
    // equal angles give a full circle.
    if (sweep <= DBL_STD_TOLERANCE)
        sweep += DBL_TWO_PI;
    return sweep;
}

double ArcSweep(const FPosition& start, const FPosition& end, const FPosition& centre, int first, int second,
                int rotation)
{
    return SweepAngle(AngleInPlane(start, centre, first, second), AngleInPlane(end, centre, first, second),
                      rotation);
}

double SignedArcSweep(const FPosition& start, const FPosition& end, const FPosition& centre, int first,
                      int second, int rotation)
{
    const double sweep = ArcSweep(start, end, centre, first, second, rotation);
    return rotation == FEnum::RotationClockwise ? -sweep : sweep;
}

int Quadrant(double x, double y, double cx, double cy)
{
    if (y >= cy)
        return x >= cx ? 1 : 2;
    return x < cx ? 3 : 4;
}
