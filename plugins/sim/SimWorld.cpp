/*
 * Works out what the machine's switches and inputs show for a given position, and runs the spindle
 * model. Configure must come first: it takes over the settings, the axis scales and travel, and
 * picks the probe and sensor lines. A position then goes to GetSwitches, whose bits GetInputs maps
 * to input lines and joins with the externally set and the dead ones. The spindle is separate:
 * SetSpindle sets a target, and TickSpindle moves the speed towards it and counts pulses.
 */
#include "SimWorld.h"

#include "tarvex/config/CfgAxis.h"
#include "tarvex/config/CfgAxisServo.h"
#include "tarvex/config/CfgInput.h"
#include "tarvex/config/CfgProbe.h"
#include "tarvex/config/CfgSenseTool.h"
#include "tarvex/services/Sys.h"

#include <algorithm>
#include <cmath>

namespace
{
// Half the width of the tool sensor's pad, in the setup's unit.
constexpr double DBL_SENSOR_HALF_WIDTH = 0.5;
} // namespace

void FSimWorld::Configure(const FSimSettings& settings, int boardType)
{
    m_settings = settings;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        // The travel limits are derived from the axis's keys.
        FCfgAxis& cfg = FSys::CfgAxis(axis);
        cfg.Configure();
        m_adCountsPerUnit[axis] = FSimProtocol::CountsPerUnit(boardType, cfg, FSys::CfgAxisServo(axis));
        m_adTravelMin[axis] = cfg.m_dTravelMin;
        m_adTravelMax[axis] = cfg.m_dTravelMax;
        m_abEndless[axis] = !cfg.m_bHasEnvLimit;
        m_adHomeFlagWidth[axis] = std::max(cfg.m_dHomeSwitchDist, cfg.m_dCuttingRes);
    }
    const FCfgSenseTool& sense = FSys::CfgSenseTool();
    for (int axis = 0; axis < 3; ++axis)
        m_adSensor[axis] = sense.m_posSensorMach.GetValue(axis);
    // NaN marks a sensor top that was not given; the height from the setup then stays.
    if (!std::isnan(settings.m_dSensorTop))
        m_adSensor[2] = settings.m_dSensorTop;
    // Without a line in the .sim file the probe and the sensor sit on the
    // setup's lines, when those are sense inputs (and the sensor is in use).
    const auto senseLine = [](int line)
    {
        return line >= 0 && line < FSimProtocol::INT_LINES &&
                       FSys::CfgInput(line).m_iFunction == FCfgInput::FunctionSense
                   ? line
                   : -1;
    };
    m_iProbeLine =
        settings.m_iProbeInput >= 0 ? settings.m_iProbeInput : senseLine(FSys::CfgProbe().m_iInputLine);
    m_iSensorLine = settings.m_iSensorInput >= 0 ? settings.m_iSensorInput
                                                 : (sense.m_bUse ? senseLine(sense.m_iInputLine) : -1);
    // Configuring again starts afresh: lines set or killed before are released, and spindle speed
    // and pulse counts return to 0.
    m_uExternal = m_uDead = m_uDeadState = 0;
    m_dSpindleRpm = m_dSpindleTarget = m_dSpindleTurns = 0.0;
    m_uSpindleIndex = 0;
    m_uSpindleEncoder = 0;
}

double FSimWorld::ToUnits(int axis, double counts) const
{
    return m_adCountsPerUnit[axis] > 0.0 ? counts / m_adCountsPerUnit[axis] : 0.0;
}

uint32_t FSimWorld::GetSwitches(const FCounts& counts) const
{
    uint32_t switches = 0;
    for (int axis = 0; axis < FSimProtocol::INT_AXES; ++axis)
    {
        const double units = ToUnits(axis, counts[axis]);
        const double low = m_adTravelMin[axis] - m_settings.m_dSwitchOffset;
        // On an endless axis this is a home flag, a band that is left again further down. With
        // travel minimum 0, offset 1 and flag width 2 it is on below -1 as far as -3, then off.
        if (units < low && !(m_abEndless[axis] && units < low - m_adHomeFlagWidth[axis]))
            switches |= FSimProtocol::SwitchLimitNegative(axis);
        if (units > m_adTravelMax[axis] + m_settings.m_dSwitchOffset && !m_abEndless[axis])
            switches |= FSimProtocol::SwitchLimitPositive(axis);
    }
    if (IsProbeTouching(counts))
        switches |= FSimProtocol::UINT_SWITCH_PROBE;
    if (IsSensorTouching(counts))
        switches |= FSimProtocol::UINT_SWITCH_TOOL_SENSOR;
    return switches;
}

// Gives 1 or 0 so that callers can shift the result into place. The sources are ORed, so a line
// shared by an axis switch and the probe is on when either is.
uint32_t FSimWorld::WiredLine(int line, uint32_t switches) const
{
    uint32_t on = 0;
    const FCfgInput& input = FSys::CfgInput(line);
    const bool hasAxis = input.m_iFunction == FCfgInput::FunctionAxisLimit ||
                         input.m_iFunction == FCfgInput::FunctionAxisInput;
    if (hasAxis && input.m_iAxis >= 0 && input.m_iAxis < FSimProtocol::INT_AXES)
    {
        const uint32_t bit = input.m_iDirection == FSysEnum::PolarityPositive
                                 ? FSimProtocol::SwitchLimitPositive(input.m_iAxis)
                                 : FSimProtocol::SwitchLimitNegative(input.m_iAxis);
        on |= switches & bit;
    }
    if (line == m_iProbeLine)
        on |= switches & FSimProtocol::UINT_SWITCH_PROBE;
    if (line == m_iSensorLine)
        on |= switches & FSimProtocol::UINT_SWITCH_TOOL_SENSOR;
    return on != 0 ? 1U : 0U;
}

uint32_t FSimWorld::GetInputs(uint32_t switches) const
{
    uint32_t inputs = m_uExternal;
    for (int line = 0; line < FSimProtocol::INT_LINES; ++line)
        inputs |= WiredLine(line, switches) << line;
    return (inputs & ~m_uDead) | (m_uDeadState & m_uDead);
}

uint32_t FSimWorld::GetLinesOf(uint32_t switchBits) const
{
    // Asks the wiring alone, so external and dead lines play no part here.
    uint32_t lines = 0;
    for (int line = 0; line < FSimProtocol::INT_LINES; ++line)
        lines |= WiredLine(line, switchBits) << line;
    return lines;
}

void FSimWorld::SetExternal(int line, bool on)
{
    // Clearing the bit ends only the outside drive; a closed switch wired to the line still keeps
    // it on in GetInputs.
    const uint32_t bit = 1U << line;
    m_uExternal = on ? (m_uExternal | bit) : (m_uExternal & ~bit);
}

void FSimWorld::KillInput(int line, bool state)
{
    const uint32_t bit = 1U << line;
    m_uDead |= bit;
    m_uDeadState = state ? (m_uDeadState | bit) : (m_uDeadState & ~bit);
}

bool FSimWorld::IsProbeTouching(const FCounts& counts) const
{
    if (!m_settings.m_bHasBlock)
        return false;
    const double x = ToUnits(0, counts[0]);
    const double y = ToUnits(1, counts[1]);
    const double tip = ToUnits(2, counts[2]) - m_settings.m_dProbeLength;
    const auto& lo = m_settings.m_adBlockMin;
    const auto& hi = m_settings.m_adBlockMax;
    if (x < lo[0] || x > hi[0] || y < lo[1] || y > hi[1])
        return false;
    // The tip is Z less the probe length, so Z 30 with length 20 puts it at 10. It touches from
    // the block's bottom up to the top at this point, both included.
    return tip <= BlockTopAt(x, y) && tip >= lo[2];
}

double FSimWorld::BlockTopAt(double x, double y) const
{
    const auto& lo = m_settings.m_adBlockMin;
    const auto& hi = m_settings.m_adBlockMax;
    const int columns = m_settings.m_iMapColumns;
    const int rows = m_settings.m_iMapRows;
    // Without a complete map the top is flat at the block's upper corner. With one, the map's
    // values are themselves the Z heights.
    if (columns < 2 || rows < 2 || m_settings.m_adMap.size() != static_cast<size_t>(columns * rows))
        return hi[2];
    // Bilinear between the four map points around (x, y).
    const double u = (hi[0] > lo[0] ? (x - lo[0]) / (hi[0] - lo[0]) : 0.0) * (columns - 1);
    const double v = (hi[1] > lo[1] ? (y - lo[1]) / (hi[1] - lo[1]) : 0.0) * (rows - 1);
    // The cell index stops one short of the last column so that c + 1 exists. With 3 columns the
    // far edge gives u = 2, c = 1 and fu = 1, which is exactly the last column.
    const int c = std::clamp(static_cast<int>(u), 0, columns - 2);
    const int r = std::clamp(static_cast<int>(v), 0, rows - 2);
    const double fu = u - c;
    const double fv = v - r;
    const auto at = [&](int cc, int rr)
    { return m_settings.m_adMap[static_cast<size_t>(rr * columns + cc)]; };
    const double bottom = at(c, r) * (1 - fu) + at(c + 1, r) * fu;
    const double top = at(c, r + 1) * (1 - fu) + at(c + 1, r + 1) * fu;
    return bottom * (1 - fv) + top * fv;
}

bool FSimWorld::IsSensorTouching(const FCounts& counts) const
{
    const double x = ToUnits(0, counts[0]);
    const double y = ToUnits(1, counts[1]);
    const double tip = ToUnits(2, counts[2]) - m_settings.ToolLength(m_settings.m_iTool);
    // The pad is a square around the sensor's centre. There is no lower bound, so a tip below the
    // pad's top still counts as touching.
    return std::fabs(x - m_adSensor[0]) <= DBL_SENSOR_HALF_WIDTH &&
           std::fabs(y - m_adSensor[1]) <= DBL_SENSOR_HALF_WIDTH && tip <= m_adSensor[2];
}

void FSimWorld::SetSpindle(double rpm, int direction)
{
    // The turning sense comes from direction alone; the sign of rpm is dropped. Only the target
    // changes here.
    const double speed = std::clamp(std::fabs(rpm), 0.0, m_settings.m_dSpindleMaxRpm);
    m_dSpindleTarget = direction == 0 ? 0.0 : (direction > 0 ? speed : -speed);
}

void FSimWorld::TickSpindle(double dt)
{
    const double step = m_settings.m_dSpindleRampRpmPerSec * dt;
    // Landing on the target once it is within one step avoids swinging around it; a ramp of 0
    // makes the speed jump at once.
    if (step <= 0.0 || std::fabs(m_dSpindleTarget - m_dSpindleRpm) <= step)
        m_dSpindleRpm = m_dSpindleTarget;
    else
        m_dSpindleRpm += m_dSpindleTarget > m_dSpindleRpm ? step : -step;
    // Encoder pulses and index pulses count turns in either direction.
    const double before = m_dSpindleTurns;
    m_dSpindleTurns += std::fabs(m_dSpindleRpm) / 60.0 * dt;
    const double pulses = static_cast<double>(std::max(m_settings.m_iSpindlePulsesPerRev, 1));
    // Differences of floored totals carry partial pulses over to the next tick. Going from 0.75 to
    // 3.25 turns at 4 pulses per turn adds 13 - 3 = 10 encoder pulses and 3 index pulses.
    m_uSpindleEncoder +=
        static_cast<uint64_t>(std::floor(m_dSpindleTurns * pulses) - std::floor(before * pulses));
    m_uSpindleIndex += static_cast<uint32_t>(std::floor(m_dSpindleTurns) - std::floor(before));
}
