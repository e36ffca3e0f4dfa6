#pragma once

// Machining time in seconds, split the way the feedrate override acts on it:
// only the feed part scales with the override, and never below its minimum.
class FRunningTime
{
public:
    FRunningTime() = default;
    FRunningTime(double feedrateTime, double nonFeedrateTime);
    FRunningTime(const FRunningTime&) = default;
    FRunningTime& operator=(const FRunningTime&) = default;
    virtual ~FRunningTime();

    double GetFeedrateTime() const { return m_dFeedrateTime; }
    void SetFeedrateTime(double seconds) { m_dFeedrateTime = seconds; }
    double GetFeedrateTimeMin() const { return m_dFeedrateTimeMin; }
    void SetFeedrateTimeMin(double seconds) { m_dFeedrateTimeMin = seconds; }
    double GetNonFeedrateTime() const { return m_dNonFeedrateTime; }
    void SetNonFeedrateTime(double seconds) { m_dNonFeedrateTime = seconds; }

    FRunningTime& operator+=(const FRunningTime& other);
    FRunningTime& operator-=(const FRunningTime& other);
    FRunningTime operator+(const FRunningTime& other) const;
    FRunningTime operator-(const FRunningTime& other) const;

    // Feed plus non-feed time; the minimum feed time is a bound, not a part.
    double GetTotalTime() const { return m_dFeedrateTime + m_dNonFeedrateTime; }

private:
    double m_dFeedrateTime = 0.0;
    double m_dFeedrateTimeMin = 0.0;
    double m_dNonFeedrateTime = 0.0;
};
