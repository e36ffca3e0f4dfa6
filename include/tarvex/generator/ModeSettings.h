#pragma once

#include "tarvex/common/Enums.h"
#include "tarvex/common/Offset.h"
#include "tarvex/common/Position.h"

#include <array>
#include <memory>

class FCmdCannedCycle;

// The modal state of a program as the command generator steps it: what the
// program has selected so far and what later commands inherit. A copy clones
// the active canned cycle, so a saved copy is independent of the live one.
class FModeSettings
{
public:
    // A new object takes the plane, units and X, Y, Z scale factors from the
    // current setup; everything else starts at "nothing given yet".
    FModeSettings();
    FModeSettings(const FModeSettings& other);
    FModeSettings& operator=(const FModeSettings& other);
    virtual ~FModeSettings();

    // Throw message 1403 while no feedrate has been given (negative).
    double GetFeedrate() const;
    double GetRotaryFeedrate() const;
    bool FeedrateGiven() const { return m_dFeedrate >= 0.0; }

    // Whether scaling leaves every position where it is.
    bool ScalingIsDefault() const;
    // `value` on `axis` scaled about the centre (the fourth axis has factor 1).
    double Scale(int axis, double value) const;

    const FCmdCannedCycle* GetCannedCycle() const { return m_pCannedCycle.get(); }
    void SetCannedCycle(const FCmdCannedCycle* cycle);

    FOffset m_offMachToProg;
    bool m_bAbsolute = true;
    bool m_bReserved = false;
    FOffset m_offLocal;
    FEnum::Plane m_iPlane;
    FEnum::Units m_iUnits;
    std::array<double, FEnum::AXIS_COUNT> m_adScale;
    FPosition m_posScaleCenter;
    bool m_bReturnToInitial = true;
    // The program Z where the active drill cycle began (setup units): its
    // initial level until the program leaves the cycle.
    double m_dCycleInitialZ = 0.0;
    FSysEnum::MotionType m_iMotionType = FSysEnum::MotionNone;
    // In the configured units; negative while none was given.
    double m_dFeedrate = -1.0;
    // The programmed number unconverted (degrees per minute); negative while none.
    double m_dRotaryFeedrate = -1.0;
    bool m_bFeedrateOverride = true;
    double m_dSpindleSpeed = 0.0;
    FSysEnum::MotionMode m_iMotionMode = FSysEnum::MotionModeUnset;
    bool m_bCompJustInitiated = false;
    FSysEnum::ToolRadiusCompensationType m_iCompType = FSysEnum::CompensationOff;
    int m_iCompTool = -1;
    bool m_bCompBeingCancelled = false;

private:
    std::unique_ptr<FCmdCannedCycle> m_pCannedCycle;
};
