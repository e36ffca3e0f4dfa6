#pragma once

#include <string>

class FPosition;

// Numeric helpers shared by the whole engine. Tolerances are absolute.

// The tolerance used wherever a caller passes none.
constexpr double DBL_STD_TOLERANCE = 1e-7;
constexpr double MM_PER_INCH = 25.4;
constexpr double DBL_PI = 3.14159265358979323846;
constexpr double DBL_TWO_PI = 2.0 * DBL_PI;

inline bool IsEqual(double a, double b, double tol = DBL_STD_TOLERANCE)
{
    return (a > b ? a - b : b - a) < tol;
}
inline bool IsLess(double a, double b, double tol = DBL_STD_TOLERANCE)
{
    return a < b - tol;
}
inline bool IsGreater(double a, double b, double tol = DBL_STD_TOLERANCE)
{
    return a > b + tol;
}
inline bool IsLessOrEqual(double a, double b, double tol = DBL_STD_TOLERANCE)
{
    return a < b + tol;
}
inline bool IsGreaterOrEqual(double a, double b, double tol = DBL_STD_TOLERANCE)
{
    return a > b - tol;
}
// low <= x <= high, each end widened by the standard tolerance.
inline bool IsInRange(double x, double low, double high)
{
    return IsGreaterOrEqual(x, low, DBL_STD_TOLERANCE) && IsLessOrEqual(x, high, DBL_STD_TOLERANCE);
}

// The nearer integer; a tie goes up (2.5 gives 3, -2.5 gives -2). Values beyond
// the range of int saturate, and NaN gives 0.
int RoundToInt(double x);
int CeilToInt(double x);
// The nearer multiple of `step`; a tie goes to the upper one. Ties and whole
// multiples are recognised within the standard tolerance of one step, so that
// the division's rounding error (0.15 / 0.1 is 1.4999999999999998) cannot flip
// the result. A step of 0 leaves x as it is.
double RoundToMultiple(double x, double step);
// The smallest multiple of `step` not below x (within the standard tolerance of
// one step, so 1.1 stays 1.1 with step 0.1). A step of 0 leaves x as it is.
double CeilToMultiple(double x, double step);

inline double Min(double a, double b)
{
    return a < b ? a : b;
}
inline double Max(double a, double b)
{
    return a > b ? a : b;
}
inline int Min(int a, int b)
{
    return a < b ? a : b;
}
inline int Max(int a, int b)
{
    return a > b ? a : b;
}
inline int MaxOf3(int a, int b, int c)
{
    return Max(Max(a, b), c);
}

inline double MmToInches(double x)
{
    return x / MM_PER_INCH;
}
inline double InchesToMm(double x)
{
    return x * MM_PER_INCH;
}
inline double DegreesToRadians(double degrees)
{
    return DBL_TWO_PI * degrees / 360.0;
}

double Distance2D(double x1, double y1, double x2, double y2);

// True when every character is a digit, a sign, a point, a blank, a tab or an
// exponent letter (E, e, D, d); true for an empty text. A quick filter, not a parser.
bool IsNumeric(const std::string& text);

// The first, second and normal axis (FEnum::Axis) of a plane (FEnum::Plane):
// XY gives X, Y, Z; ZX gives Z, X, Y; YZ gives Y, Z, X. Any other plane is an
// internal error (message 9998).
void PlaneAxes(int plane, int& first, int& second, int& normal);

// The angle (radians, -pi .. pi) of `point` around `centre` in the plane of the
// two axes. Reads through GetValue, so an absent axis of a sparse point throws.
double AngleInPlane(const FPosition& point, const FPosition& centre, int first, int second);

// The sweep from angle `start` to angle `end` (both -pi .. pi) in the direction
// of `rotation` (FEnum::Rotation), always positive: equal angles give a full
// circle, and so do both angles on the negative first axis.
double SweepAngle(double start, double end, int rotation);
double ArcSweep(const FPosition& start, const FPosition& end, const FPosition& centre, int first, int second,
                int rotation);
// ArcSweep, negative for a clockwise arc.
double SignedArcSweep(const FPosition& start, const FPosition& end, const FPosition& centre, int first,
                      int second, int rotation);

// The quadrant (1 .. 4) of (x, y) around (cx, cy); points on an axis belong to
// the quadrant on its positive side.
int Quadrant(double x, double y, double cx, double cy);
