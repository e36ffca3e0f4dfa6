#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/PosSparse.h"

// A straight move (109) from begin to end; the end names only the axes that
// move.
class FCmdLine : public FCommand
{
public:
    // How a machine-coordinate end is limited against the current machine
    // position, per axis.
    enum PositionLimits : int
    {
        // An axis moves only when its target lies below the current position.
        LimitDownOnly = -1,
        LimitNone = 0,
        // An axis moves only when its target lies above the current position.
        LimitUpOnly = 1,
    };

    FCmdLine();
    FCmdLine(const FCmdLine&) = default;
    FCmdLine& operator=(const FCmdLine&) = default;
    ~FCmdLine() override;

    FCmdLine* Clone() const override { return new FCmdLine(*this); }
    // Begin, end, feedrate and rotary centre; a rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    const FPosSparse& GetBegin() const { return m_posBegin; }
    void SetBegin(const FPosSparse& begin) { m_posBegin = begin; }
    const FPosSparse& GetEnd() const { return m_posEnd; }
    void SetEnd(const FPosSparse& end) { m_posEnd = end; }

    FSysEnum::MoveMode GetMoveMode() const { return m_iMoveMode; }
    // Also sets the motion type: rapid for a rapid move, feed for any other.
    void SetMoveMode(FSysEnum::MoveMode mode);

    FSysEnum::Actuator GetActuator() const { return m_iActuator; }
    void SetActuator(FSysEnum::Actuator actuator) { m_iActuator = actuator; }

    // Per minute, in the command's units (degrees for a rotary move).
    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrate(double feedrate) { m_dFeedrate = feedrate; }
    bool FeedrateIsOverridable() const { return m_bFeedrateOverridable; }
    void SetFeedrateOverridable(bool overridable) { m_bFeedrateOverridable = overridable; }

    // Z distance from the rotary centre to program Z along the move.
    double GetRotaryCtrToProgZ() const { return m_dRotaryCtrToProgZ; }
    void SetRotaryCtrToProgZ(double distance) { m_dRotaryCtrToProgZ = distance; }

    bool GetEndIsMach() const { return m_bEndIsMach; }
    // Also sets whether the command requires machine coordinates.
    void SetEndIsMach(bool endIsMach);

    PositionLimits GetPositionLimits() const { return m_iPositionLimits; }
    void SetPositionLimits(PositionLimits limits) { m_iPositionLimits = limits; }

    // The straight distance over the axes present in both begin and end, the
    // fourth axis included.
    double GetLength() const;
    // End minus begin on `axis`; 0 unless the axis is present in both.
    double GetLength(int axis) const;
    // The speed of `axis` per second for the feedrate per minute; 0 for a line
    // that does not move.
    double GetVelocity(int axis) const;

private:
    FPosSparse m_posBegin;
    FPosSparse m_posEnd;
    FSysEnum::MoveMode m_iMoveMode = FSysEnum::MoveRapid;
    FSysEnum::Actuator m_iActuator = FSysEnum::ActuatorLinear;
    double m_dFeedrate = 0.0;
    bool m_bFeedrateOverridable = true;
    double m_dRotaryCtrToProgZ = 0.0;
    bool m_bEndIsMach = false;
    PositionLimits m_iPositionLimits = LimitNone;
};
