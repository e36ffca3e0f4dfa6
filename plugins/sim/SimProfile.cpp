#include "SimProfile.h"

#include <algorithm>
#include <cmath>

FSimProfile::FSimProfile(double length, double entry, double top, double exit, double accel)
    : m_dLength(std::max(length, 0.0))
{
    top = std::max(top, 1e-9);
    if (accel <= 0.0)
    {
        // Without ramps the speed jumps: the move leaves at the exit it was given.
        m_dEntry = m_dPeak = top;
        m_dExit = std::clamp(exit, 0.0, top);
        m_dT2 = m_dLength / top;
        return;
    }
    // Step 1: the exit speed cannot be above what the length allows from the entry.
    entry = std::max(entry, 0.0);
    exit = std::clamp(exit, 0.0, std::min(top, std::sqrt(entry * entry + 2.0 * accel * m_dLength)));
    m_dEntry = entry;
    m_dExit = exit;
    // Step 2: an entry too fast to slow to the exit within the length brakes harder, all the way.
    if (entry * entry - exit * exit >= 2.0 * accel * m_dLength)
    {
        m_dPeak = entry;
        m_dAccel3 = m_dLength > 0.0 ? (entry * entry - exit * exit) / (2.0 * m_dLength) : accel;
        m_dT3 = m_dAccel3 > 0.0 ? (entry - exit) / m_dAccel3 : 0.0;
        return;
    }
    // Step 3: the peak of the triangle, capped by the top speed; ramps at one rate.
    const double triangle = std::sqrt((2.0 * accel * m_dLength + entry * entry + exit * exit) / 2.0);
    m_dPeak = std::max(std::min(top, triangle), exit);
    m_dAccel1 = m_dPeak >= entry ? accel : -accel;
    m_dAccel3 = accel;
    m_dT1 = std::fabs(m_dPeak - entry) / accel;
    m_dT3 = (m_dPeak - exit) / accel;
    const double d1 = (entry + m_dPeak) / 2.0 * m_dT1;
    const double d3 = (m_dPeak + exit) / 2.0 * m_dT3;
    m_dT2 = std::max(0.0, (m_dLength - d1 - d3) / m_dPeak);
}

double FSimProfile::DistanceAt(double t) const
{
    t = std::clamp(t, 0.0, GetDuration());
    if (t <= m_dT1)
        return m_dEntry * t + m_dAccel1 * t * t / 2.0;
    const double d1 = m_dEntry * m_dT1 + m_dAccel1 * m_dT1 * m_dT1 / 2.0;
    if (t <= m_dT1 + m_dT2)
        return d1 + m_dPeak * (t - m_dT1);
    const double t3 = t - m_dT1 - m_dT2;
    return std::min(m_dLength, d1 + m_dPeak * m_dT2 + m_dPeak * t3 - m_dAccel3 * t3 * t3 / 2.0);
}

double FSimProfile::SpeedAt(double t) const
{
    t = std::clamp(t, 0.0, GetDuration());
    if (t <= m_dT1)
        return m_dEntry + m_dAccel1 * t;
    if (t <= m_dT1 + m_dT2)
        return m_dPeak;
    return std::max(0.0, m_dPeak - m_dAccel3 * (t - m_dT1 - m_dT2));
}
