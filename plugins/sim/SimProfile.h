#pragma once

// The speed profile of one move along its path: from the entry speed up (or
// down) to the top speed, cruise, and down to the exit speed, each ramp at
// one acceleration; a move too short to reach the top speed peaks lower (a
// triangle). Units are counts and seconds.
class FSimProfile
{
public:
    FSimProfile() = default;
    // accel 0 or below means no ramps: the whole move at the top speed.
    FSimProfile(double length, double entry, double top, double exit, double accel);

    double GetDuration() const { return m_dT1 + m_dT2 + m_dT3; }
    double GetLength() const { return m_dLength; }
    double GetPeak() const { return m_dPeak; }
    double GetExit() const { return m_dExit; }
    bool IsTriangle() const { return m_dT2 <= 0.0 && m_dT1 > 0.0 && m_dT3 > 0.0; }
    // Distance and speed at time t after the start (clamped to the move).
    double DistanceAt(double t) const;
    double SpeedAt(double t) const;

private:
    double m_dLength = 0.0;
    double m_dEntry = 0.0;
    double m_dPeak = 0.0;
    double m_dExit = 0.0;
    double m_dAccel1 = 0.0; // signed rate of the first ramp
    double m_dAccel3 = 0.0; // rate of the last ramp (positive: slowing down)
    double m_dT1 = 0.0;
    double m_dT2 = 0.0;
    double m_dT3 = 0.0;
};
