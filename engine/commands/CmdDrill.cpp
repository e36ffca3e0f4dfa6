/*
 * Stores a drilling cycle whose optional numbers each have a flag, raised by the setter.
 * ConvertToUnits() relies on those flags, so the values must be set through the setters to be
 * converted. The bottom delay is a time and keeps its value in any units.
 */
#include "tarvex/commands/CmdDrill.h"

#include "UnitConversion.h"

FCmdDrill::FCmdDrill() : FCmdCannedCycle(ID_DRILL) {}

FCmdDrill::~FCmdDrill() = default;

void FCmdDrill::ConvertToUnits(FEnum::Units units)
{
    const FUnitConversion conversion(GetUnits(), units);
    if (!conversion.Changes())
        return;
    conversion.Convert(m_posExtent);
    // A level never given holds no length to convert.
    if (m_bRetractLevelSpecified)
        conversion.Convert(m_dRetractLevel);
    if (m_bPeckDepthSpecified)
        conversion.Convert(m_dPeckDepth);
    if (m_bFeedrateSpecified)
        conversion.Convert(m_dFeedrate);
}

void FCmdDrill::SetRetractLevel(double level)
{
    m_dRetractLevel = level;
    m_bRetractLevelSpecified = true;
}

void FCmdDrill::SetPeckDepth(double depth)
{
    m_dPeckDepth = depth;
    m_bPeckDepthSpecified = true;
}

void FCmdDrill::SetFeedrate(double feedrate)
{
    m_dFeedrate = feedrate;
    m_bFeedrateSpecified = true;
}

void FCmdDrill::SetBottomDelay(double seconds)
{
    m_dBottomDelay = seconds;
    m_bBottomDelaySpecified = true;
}

// Compares only the four switches that shape the cycle; drills with different depths or feedrates
// still match.
bool FCmdDrill::IsSameTypeAs(const FCmdDrill& other) const
{
    return m_bDelayAtBottom == other.m_bDelayAtBottom && m_bPeck == other.m_bPeck &&
           m_bHighSpeed == other.m_bHighSpeed && m_bFeedrateRetraction == other.m_bFeedrateRetraction;
}
