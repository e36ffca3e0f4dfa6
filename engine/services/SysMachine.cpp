// The services that derive from the machine setup: axis letters, retract
// axis, velocity and feedrate conversions, tools and the machine envelope.
#include "tarvex/services/Sys.h"

#include "tarvex/common/AxisLetter.h"
#include "tarvex/common/InternalCheck.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/common/Position.h"

#include <cctype>
#include <cmath>
#include <numbers>

namespace
{
// The start of the searches for the smallest value over the used axes.
constexpr double DBL_SEARCH_START = 999999999.0;
constexpr int INT_SEARCH_START = 999999999;
// An axis whose home order is 99 or higher can never win the strict comparison in GetRetractAxis.
constexpr int HOME_ORDER_START = 99;

// Both bounds checks ask this first, so an axis that is unused or has no envelope limit can
// neither fail a position nor block a move.
bool UsesEnvelope(int axis)
{
    const FCfgAxis& cfg = FSys::CfgAxis(axis);
    return cfg.m_bUseAxis && cfg.m_bHasEnvLimit;
}

// A feedrate of 120 at a resolution of 0.001 gives 120 / 0.001 / 60 = 2000. A resolution of zero
// yields 0 instead of a division by zero.
double VelocityOrZero(double feedrate, double resolution)
{
    if (IsEqual(resolution, 0.0))
        return 0.0;
    return feedrate / resolution / 60.0;
}
} // namespace

std::string FSys::GetAxisLetter(int axis)
{
    // An axis out of range gives an empty text, so GetAxisLetterSigned then returns the bare sign.
    if (axis < FEnum::AxisX || axis > FEnum::AxisA)
        return "";
    // The actuator is taken from the A axis whatever axis is asked for.
    return AxisLetter(axis, CfgAxis(FEnum::AxisA).m_iActuator);
}

std::string FSys::GetAxisLetter(int axis, int rotary)
{
    return AxisLetter(axis, rotary);
}

// Takes exactly one letter in either case. A and W both lead to AxisA, so the letter cannot be
// recovered from the axis number alone.
int FSys::GetAxis(const std::string& letter)
{
    if (letter.size() != 1)
        return FEnum::AxisNone;
    // The cast keeps std::toupper defined for characters that are negative as a plain char.
    switch (std::toupper(static_cast<unsigned char>(letter[0])))
    {
    case 'X':
        return FEnum::AxisX;
    case 'Y':
        return FEnum::AxisY;
    case 'Z':
        return FEnum::AxisZ;
    case 'A':
    case 'W':
        return FEnum::AxisA;
    default:
        return FEnum::AxisNone;
    }
}

std::string FSys::GetAxisSign(FSysEnum::AxisEnd end)
{
    return end == FSysEnum::AxisEndPositive ? "+" : "-";
}

std::string FSys::GetAxisLetterSigned(int axis, FSysEnum::AxisEnd end)
{
    return GetAxisLetter(axis) + GetAxisSign(end);
}

std::string FSys::GetDirectionSign(int direction)
{
    if (direction == -1)
        return "-";
    if (direction == 1)
        return "+";
    // A direction of 0, like any value other than 1 and -1, has no sign.
    return "";
}

// With sign 1 a move from 5 to 2 goes toward home, with another sign a move from 2 to 5 does.
// Equal positions give false in both cases.
bool FSys::IsTowardHome(int axis, double from, double to)
{
    // Home lies at machine zero, the low end of an axis with sign 1.
    if (CfgAxis(axis).m_iAxisSign == 1)
        return to < from;
    return to > from;
}

// The used axis with the lowest home order is the one to retract. With orders X 2, Y 2, Z 1 the
// result is Z; when two axes tie, the lower axis number wins because the comparison is strict.
int FSys::GetRetractAxis()
{
    // A mill without a used Z axis has no retract axis, so callers must expect AxisNone as a
    // regular result. Any other setup that yields no axis fails the internal check below.
    if (CfgMain().m_iMachineToolType == FCfgMain::MachineToolMill && !CfgAxis(FEnum::AxisZ).m_bUseAxis)
        return FEnum::AxisNone;
    int retract = FEnum::AxisNone;
    int order = HOME_ORDER_START;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        const FCfgAxis& cfg = CfgAxis(axis);
        if (cfg.m_bUseAxis && cfg.m_iHomeOrder < order)
        {
            retract = axis;
            order = cfg.m_iHomeOrder;
        }
    }
    if (retract == FEnum::AxisNone)
        FailInternalCheck();
    return retract;
}

double FSys::GetVelocity(double feedrate, double resolution)
{
    return VelocityOrZero(feedrate, resolution);
}

// The feedrate is multiplied by the distance before the conversion: 2 over a distance of 30 at a
// resolution of 0.001 gives 60 / 0.001 / 60 = 1000.
double FSys::GetVelocity(double feedrate, double distance, int axis)
{
    return VelocityOrZero(feedrate * distance, CfgAxis(axis).m_dCuttingRes);
}

// Reverses GetVelocity for a non-zero resolution: 2000 * 0.001 * 60 = 120.
double FSys::GetFeedrate(double velocity, double resolution)
{
    return velocity * resolution * 60.0;
}

// Divides the path by the radius and turns radians into degrees: 10 along a radius of 10 is one
// radian, about 57.3 degrees. The radius must not be zero.
double FSys::GetRotaryFeedrateFromLinear(double linear, double radius)
{
    return linear * 180.0 / (std::numbers::pi * radius);
}

// Reverses GetRotaryFeedrateFromLinear: 180 degrees at radius 1 is a path of pi.
double FSys::GetLinearFeedrateFromRotary(double rotary, double radius)
{
    return std::numbers::pi * rotary * radius / 180.0;
}

// The two factors are interchangeable, and their product must not be negative.
double FSys::GetFeedrateCentripetalAccel(double a, double b)
{
    return std::sqrt(a * b);
}

// Without a used axis the search start value itself comes back, so a very large result means that
// nothing was compared.
double FSys::GetSlowestVelocityThresh()
{
    double slowest = DBL_SEARCH_START;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (CfgAxis(axis).m_bUseAxis)
            slowest = Min(slowest, CfgAxis(axis).GetVelocity(CfgAxis(axis).m_dFeedrateThresh));
    return slowest;
}

double FSys::GetFastestVelocityMaxRamp()
{
    double fastest = 0.0;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (CfgAxis(axis).m_bUseAxis)
            fastest = Max(fastest, CfgAxis(axis).GetVelocity(CfgAxis(axis).m_dFeedrateMaxRamp));
    return fastest;
}

int FSys::GetMinimumRamprate()
{
    int minimum = INT_SEARCH_START;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (CfgAxis(axis).m_bUseAxis)
            minimum = Min(minimum, CfgAxis(axis).GetRamprate());
    return minimum;
}

// Returns the axis and not its ramp rate. Ties go to the lower axis number, and AxisNone means no
// axis is used. The test for AxisNone stands first so that CfgAxis is never asked for that number.
int FSys::GetAxisRamprateMin()
{
    int found = FEnum::AxisNone;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        if (CfgAxis(axis).m_bUseAxis &&
            (found == FEnum::AxisNone || CfgAxis(axis).m_iRamprateSteps < CfgAxis(found).m_iRamprateSteps))
            found = axis;
    return found;
}

// Moves a value to the nearest multiple of the axis resolution: 1.2344 at 0.001 becomes 1.234. A
// zero resolution offers no grid, so the value passes unchanged.
double FSys::Nodize(double value, int axis)
{
    const double resolution = CfgAxis(axis).m_dCuttingRes;
    if (IsEqual(resolution, 0.0))
        return value;
    return RoundToMultiple(value, resolution);
}

FOffset FSys::NodizeOffset(const FOffset& offset)
{
    FOffset node;
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
        node.SetValue(axis, Nodize(offset.GetValue(axis), axis));
    return node;
}

// Tool numbers start at 1 while the tool table starts at 0, hence the tool - 1. Tool 0 stands for
// no offset and must be handled before the lookup.
FOffset FSys::GetToolOffset(int tool)
{
    if (tool < 0)
        FailInternalCheck();
    if (tool == 0)
        return FOffset();
    return NodizeOffset(CfgTool(tool - 1).m_offGeom);
}

double FSys::GetToolRadius(int tool)
{
    if (tool < 0)
        FailInternalCheck();
    if (tool == 0)
        return 0.0;
    return CfgTool(tool - 1).GetRadius();
}

double FSys::GetToolRadiusMax()
{
    double diameter = 0.0;
    for (int index = 0; index < FCfgGroupTooling::INT_TOOLS; ++index)
        diameter = Max(diameter, CfgTool(index).m_dDiameter);
    return diameter / 2.0;
}

// The caller owns both arrays, and each needs room for AXIS_COUNT values.
void FSys::GetPathMachBounds(double* max, double* min)
{
    if (max == nullptr || min == nullptr)
        FailInternalCheck();
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        max[axis] = FEnum::AXIS_COUNT - axis;
        min[axis] = 0.0;
    }
}

// Goes through all axes instead of stopping at the first violation, so the message lists every
// one, for example "X+, Z-". The text is appended: whatever the caller's message already holds
// stays in front.
bool FSys::IsWithinMachineBounds(const FPosition& position, std::string& message)
{
    bool within = true;
    // The flag also tells whether this is the first violation, so it must be read for the comma
    // before it is cleared.
    const auto violated = [&](int axis, FSysEnum::AxisEnd end)
    {
        if (!within)
            message += ", ";
        message += GetAxisLetterSigned(axis, end);
        within = false;
    };
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        if (!UsesEnvelope(axis))
            continue;
        const FCfgAxis& cfg = CfgAxis(axis);
        const double value = position.GetValue(axis);
        if (IsLess(value, cfg.m_dTravelMin))
            violated(axis, FSysEnum::AxisEndNegative);
        if (IsGreater(value, cfg.m_dTravelMax))
            violated(axis, FSysEnum::AxisEndPositive);
    }
    return within;
}

// Note the order of the arguments: the end comes before the start. With a maximum of 10, a move
// from 12 to 11 passes, while 12 to 13 and 9 to 11 are refused.
bool FSys::IsMoveWithinMachineBounds(const FPosition& end, const FPosition& start)
{
    for (int axis = 0; axis < FEnum::AXIS_COUNT; ++axis)
    {
        const double to = end.GetValue(axis);
        const double from = start.GetValue(axis);
        // An axis that stands still outside its limits must not block the moves of the others.
        if (!UsesEnvelope(axis) || IsEqual(to, from))
            continue;
        const FCfgAxis& cfg = CfgAxis(axis);
        // Outside, a move is allowed only when it heads back toward the envelope.
        if (IsGreater(to, cfg.m_dTravelMax) && to > from)
            return false;
        if (IsLess(to, cfg.m_dTravelMin) && to < from)
            return false;
    }
    return true;
}
