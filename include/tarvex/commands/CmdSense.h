#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/PosSparse.h"

#include <string>

// The sensing commands: moves that stop on a switch to find where something is.

// Moves one axis toward a sensor until its input line trips (141). Built by
// the engine from the sensing settings, whose values are already in the
// machine's units, so it has nothing to convert.
class FCmdSense : public FCommand
{
public:
    FCmdSense();
    FCmdSense(const FCmdSense&) = default;
    FCmdSense& operator=(const FCmdSense&) = default;
    ~FCmdSense() override;

    FCmdSense* Clone() const override { return new FCmdSense(*this); }

    FEnum::Axis GetAxis() const { return m_iAxis; }
    void SetAxis(FEnum::Axis axis) { m_iAxis = axis; }
    // Toward the sensor.
    FSysEnum::Polarity GetDirection() const { return m_iDirection; }
    void SetDirection(FSysEnum::Polarity direction) { m_iDirection = direction; }
    // Away from the sensor.
    FSysEnum::Polarity GetDirectionRetract() const;
    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrate(double feedrate) { m_dFeedrate = feedrate; }
    int GetInputLine() const { return m_iInputLine; }
    void SetInputLine(int line) { m_iInputLine = line; }
    // The machine position on the axis beyond which the move gives up.
    double GetStopLocation() const { return m_dStopLocation; }
    void SetStopLocation(double location) { m_dStopLocation = location; }
    // The formula that turns the sensed position into a setting, in the
    // interpreter's language.
    const std::string& GetFormula() const { return m_strFormula; }
    void SetFormula(const std::string& formula) { m_strFormula = formula; }

private:
    FEnum::Axis m_iAxis = FEnum::AxisZ;
    FSysEnum::Polarity m_iDirection = FSysEnum::PolarityNegative;
    double m_dFeedrate = 0.0;
    int m_iInputLine = 0;
    double m_dStopLocation = 0.0;
    std::string m_strFormula;
};

// Senses the current tool's length (143), in machine coordinates; the
// override position, when it gives axes, replaces the configured sensor
// position on those axes.
class FCmdToolLengthSensing : public FCommand
{
public:
    FCmdToolLengthSensing();
    FCmdToolLengthSensing(const FCmdToolLengthSensing&) = default;
    FCmdToolLengthSensing& operator=(const FCmdToolLengthSensing&) = default;
    ~FCmdToolLengthSensing() override;

    FCmdToolLengthSensing* Clone() const override { return new FCmdToolLengthSensing(*this); }

    const FPosSparse& GetOverridePosition() const { return m_posOverride; }
    void SetOverridePosition(const FPosSparse& position) { m_posOverride = position; }

private:
    FPosSparse m_posOverride;
};
