/*
 * Keeps the modal settings a program runs under, starting from the setup's plane, units and scale
 * factors. Copies are independent of each other, down to the canned cycle, so a saved set can be
 * restored later.
 */
#include "tarvex/generator/ModeSettings.h"

#include "tarvex/commands/Command.h"
#include "tarvex/common/Message.h"
#include "tarvex/common/Numeric.h"
#include "tarvex/messages/MessageIds.h"
#include "tarvex/services/Sys.h"

#include <cmath>

namespace
{
constexpr double SCALE_TOLERANCE = 1e-7;
} // namespace

FModeSettings::FModeSettings()
    : m_iPlane(FSys::CfgMain().m_iMachineToolType == FCfgMain::MachineToolMill ? FEnum::PlaneXY
                                                                               : FEnum::PlaneZX),
      m_iUnits(FSys::CfgMain().GetUnitsSetup())
{
    // The setup supplies three factors; the fourth is fixed at 1.0.
    const auto& factors = FSys::CfgInterpreter().m_adScale;
    m_adScale = {factors[0], factors[1], factors[2], 1.0};
}

FModeSettings::FModeSettings(const FModeSettings& other)
{
    *this = other;
}

// Written out because the canned cycle has to be cloned. A new field must be added here too, or
// copies, including those of the copy constructor, lose it.
FModeSettings& FModeSettings::operator=(const FModeSettings& other)
{
    if (this == &other)
        return *this;
    m_offMachToProg = other.m_offMachToProg;
    m_bAbsolute = other.m_bAbsolute;
    m_bReserved = other.m_bReserved;
    m_offLocal = other.m_offLocal;
    m_iPlane = other.m_iPlane;
    m_iUnits = other.m_iUnits;
    m_adScale = other.m_adScale;
    m_posScaleCenter = other.m_posScaleCenter;
    m_bReturnToInitial = other.m_bReturnToInitial;
    m_dCycleInitialZ = other.m_dCycleInitialZ;
    m_iMotionType = other.m_iMotionType;
    m_dFeedrate = other.m_dFeedrate;
    m_dRotaryFeedrate = other.m_dRotaryFeedrate;
    m_bFeedrateOverride = other.m_bFeedrateOverride;
    m_dSpindleSpeed = other.m_dSpindleSpeed;
    m_iMotionMode = other.m_iMotionMode;
    m_bCompJustInitiated = other.m_bCompJustInitiated;
    m_iCompType = other.m_iCompType;
    m_iCompTool = other.m_iCompTool;
    m_bCompBeingCancelled = other.m_bCompBeingCancelled;
    SetCannedCycle(other.m_pCannedCycle.get());
    return *this;
}

FModeSettings::~FModeSettings() = default;

// A negative value means that no feedrate has been given; zero is accepted.
double FModeSettings::GetFeedrate() const
{
    if (m_dFeedrate < 0.0)
        throw FMessage(FMessageId::ERR_NO_FEEDRATE);
    return m_dFeedrate;
}

double FModeSettings::GetRotaryFeedrate() const
{
    if (m_dRotaryFeedrate < 0.0)
        throw FMessage(FMessageId::ERR_NO_FEEDRATE);
    return m_dRotaryFeedrate;
}

// The last axis is not looked at. A scale centre away from zero counts as scaling even when the
// factors are all 1.
bool FModeSettings::ScalingIsDefault() const
{
    for (int axis = 0; axis < FEnum::AXIS_COUNT - 1; ++axis)
        if (std::abs(m_adScale[axis] - 1.0) > SCALE_TOLERANCE ||
            std::abs(m_posScaleCenter.GetValue(axis)) > SCALE_TOLERANCE)
            return false;
    return true;
}

// The centre stays where it is: with centre 10 and factor 2, 15 becomes 20.
double FModeSettings::Scale(int axis, double value) const
{
    double centre = m_posScaleCenter.GetValue(axis);
    return centre + (value - centre) * m_adScale[axis];
}

// Stores a clone, so the caller keeps its own object; null clears the cycle.
void FModeSettings::SetCannedCycle(const FCmdCannedCycle* cycle)
{
    m_pCannedCycle.reset(cycle ? cycle->Clone() : nullptr);
}
