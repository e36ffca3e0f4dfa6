/*
 * Adds and subtracts running times part by part. The binary operators copy the left side and use
 * the compound ones, so a new part has to be handled only there.
 */
#include "tarvex/generator/RunningTime.h"

FRunningTime::FRunningTime(double feedrateTime, double nonFeedrateTime)
    : m_dFeedrateTime(feedrateTime), m_dNonFeedrateTime(nonFeedrateTime)
{
}

FRunningTime::~FRunningTime() = default;

FRunningTime& FRunningTime::operator+=(const FRunningTime& other)
{
    m_dFeedrateTime += other.m_dFeedrateTime;
    m_dFeedrateTimeMin += other.m_dFeedrateTimeMin;
    m_dNonFeedrateTime += other.m_dNonFeedrateTime;
    return *this;
}

// Nothing is clamped: taking 5 from 3 leaves -2.
FRunningTime& FRunningTime::operator-=(const FRunningTime& other)
{
    m_dFeedrateTime -= other.m_dFeedrateTime;
    m_dFeedrateTimeMin -= other.m_dFeedrateTimeMin;
    m_dNonFeedrateTime -= other.m_dNonFeedrateTime;
    return *this;
}

FRunningTime FRunningTime::operator+(const FRunningTime& other) const
{
    FRunningTime sum(*this);
    return sum += other;
}

FRunningTime FRunningTime::operator-(const FRunningTime& other) const
{
    FRunningTime difference(*this);
    return difference -= other;
}
