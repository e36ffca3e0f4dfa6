#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/PosSparse.h"

// The drill canned cycle (127): holes at the X/Y position of the extent down
// to its Z, optionally pecking, pausing at the bottom or retracting at the
// feedrate. Each optional number comes with a flag saying whether the program
// gave it; setting the number sets the flag.
class FCmdDrill : public FCmdCannedCycle
{
public:
    FCmdDrill();
    FCmdDrill(const FCmdDrill&) = default;
    FCmdDrill& operator=(const FCmdDrill&) = default;
    ~FCmdDrill() override;

    FCmdDrill* Clone() const override { return new FCmdDrill(*this); }
    // The extent always; the retract level, peck depth and feedrate only when
    // given. The bottom delay is a time.
    void ConvertToUnits(FEnum::Units units) override;

    // The hole's bottom (Z) and position (X, Y, fourth axis).
    const FPosSparse& GetExtent() const { return m_posExtent; }
    void SetExtent(const FPosSparse& extent) { m_posExtent = extent; }
    bool ExtentIsAbsolute() const { return m_bExtentIsAbsolute; }
    void SetExtentIsAbsolute(bool absolute) { m_bExtentIsAbsolute = absolute; }

    bool RetractLevelSpecified() const { return m_bRetractLevelSpecified; }
    double GetRetractLevel() const { return m_dRetractLevel; }
    void SetRetractLevel(double level);
    bool RetractLevelIsAbsolute() const { return m_bRetractLevelIsAbsolute; }
    void SetRetractLevelIsAbsolute(bool absolute) { m_bRetractLevelIsAbsolute = absolute; }

    bool PeckDepthSpecified() const { return m_bPeckDepthSpecified; }
    double GetPeckDepth() const { return m_dPeckDepth; }
    void SetPeckDepth(double depth);

    bool FeedrateSpecified() const { return m_bFeedrateSpecified; }
    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrate(double feedrate);

    // Chip-breaking pecks: a short retract instead of leaving the hole.
    bool IsHighSpeed() const { return m_bHighSpeed; }
    void SetHighSpeed(bool highSpeed) { m_bHighSpeed = highSpeed; }
    bool IsPeck() const { return m_bPeck; }
    void SetPeck(bool peck) { m_bPeck = peck; }
    bool DelayAtBottom() const { return m_bDelayAtBottom; }
    void SetDelayAtBottom(bool delay) { m_bDelayAtBottom = delay; }

    bool BottomDelaySpecified() const { return m_bBottomDelaySpecified; }
    // Seconds.
    double GetBottomDelay() const { return m_dBottomDelay; }
    void SetBottomDelay(double seconds);

    // Retract at the feedrate instead of rapid.
    bool IsFeedrateRetraction() const { return m_bFeedrateRetraction; }
    void SetFeedrateRetraction(bool feedrate) { m_bFeedrateRetraction = feedrate; }

    // The same kind of cycle: equal delay-at-bottom, peck, high-speed and
    // feedrate-retraction flags.
    bool IsSameTypeAs(const FCmdDrill& other) const;

    // A later line of a cycle begun on an earlier one (no motion and no
    // cancel between): its levels count from the initial level kept since
    // that line, not from where the tool stands.
    bool ContinuesCycle() const { return m_bContinuesCycle; }
    void SetContinuesCycle(bool continues) { m_bContinuesCycle = continues; }

private:
    FPosSparse m_posExtent;
    bool m_bExtentIsAbsolute = false;
    bool m_bRetractLevelSpecified = false;
    double m_dRetractLevel = 0.0;
    bool m_bRetractLevelIsAbsolute = false;
    bool m_bPeckDepthSpecified = false;
    double m_dPeckDepth = 0.0;
    bool m_bFeedrateSpecified = false;
    double m_dFeedrate = 0.0;
    bool m_bHighSpeed = false;
    bool m_bPeck = false;
    bool m_bDelayAtBottom = false;
    bool m_bBottomDelaySpecified = false;
    double m_dBottomDelay = 0.0;
    bool m_bFeedrateRetraction = false;
    bool m_bContinuesCycle = false;
};
