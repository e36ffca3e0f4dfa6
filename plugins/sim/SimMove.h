#pragma once

#include "SimProfile.h"

#include "tarvex/sim/SimProtocol.h"

#include <array>

// One buffered motion request as the board runs it: its path from a start
// (counts from machine zero), its speed profile and how far along it the
// board is. The request's ends and centre are counter values; `zero` is where
// the counters read 0, in counts from machine zero.
class FSimMove
{
public:
    using FCounts = std::array<double, FSimProtocol::INT_AXES>;

    // `timeScale` is the override the move keeps (Pulsar stamps it when the
    // move enters the buffer); `entry` the speed it starts with.
    FSimMove(const FSimRequest& request, const FCounts& start, const FCounts& zero, double entry,
             double timeScale);

    const FSimRequest& GetRequest() const { return m_request; }
    const FCounts& GetStart() const { return m_adStart; }
    FCounts GetEnd() const;
    const FSimProfile& GetProfile() const { return m_profile; }
    double GetDuration() const { return m_profile.GetDuration(); }
    double GetTimeScale() const { return m_dTimeScale; }
    double GetElapsed() const { return m_dElapsed; }
    bool IsDone() const { return m_dElapsed >= GetDuration(); }
    // Re-plans the profile for an entry speed other than the planned one.
    void SetEntry(double entry);
    // Advances by dt seconds of profile time; the position reached.
    FCounts Advance(double dt);
    double GetSpeed() const { return m_profile.SpeedAt(m_dElapsed); }

private:
    FCounts PositionAt(double distance) const;
    // The arc's centre in the plane's first and second axis, counts from machine zero.
    double CentreA() const { return m_request.m_aiCentre[0] + m_adZero[m_iAxisA]; }
    double CentreB() const { return m_request.m_aiCentre[1] + m_adZero[m_iAxisB]; }
    void PlanArc();
    double PathLength() const;

    FSimRequest m_request;
    FCounts m_adStart;
    FCounts m_adZero;
    FSimProfile m_profile;
    double m_dTimeScale;
    double m_dElapsed = 0.0;
    // Arc: the plane's axes, the third (helix) axis, start angle, sweep, radii.
    int m_iAxisA = 0;
    int m_iAxisB = 1;
    double m_dAngle0 = 0.0;
    double m_dSweep = 0.0;
    double m_dRadius0 = 0.0;
    double m_dRadius1 = 0.0;
};
