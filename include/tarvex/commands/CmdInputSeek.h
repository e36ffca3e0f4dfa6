#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/PosSparse.h"

// A move toward the end (149) that stops when an input line reaches the
// requested switch state.
class FCmdInputSeek : public FCommand
{
public:
    FCmdInputSeek(const FPosSparse& end, int inputLine, double feedrate, bool endIsMach,
                  FSysEnum::SwitchState switchState);
    FCmdInputSeek(const FCmdInputSeek&) = default;
    FCmdInputSeek& operator=(const FCmdInputSeek&) = default;
    ~FCmdInputSeek() override;

    FCmdInputSeek* Clone() const override { return new FCmdInputSeek(*this); }
    // Begin, end and feedrate; a rotary fourth axis keeps its degrees.
    void ConvertToUnits(FEnum::Units units) override;

    int GetInputLine() const { return m_iInputLine; }
    void SetInputLine(int line) { m_iInputLine = line; }
    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrate(double feedrate) { m_dFeedrate = feedrate; }

    bool GetEndIsMach() const { return m_bEndIsMach; }
    // Also sets whether the command requires machine coordinates.
    void SetEndIsMach(bool endIsMach);

    const FPosSparse& GetBegin() const { return m_posBegin; }
    void SetBegin(const FPosSparse& begin) { m_posBegin = begin; }
    const FPosSparse& GetEnd() const { return m_posEnd; }
    // Also chooses the axis again.
    void SetEnd(const FPosSparse& end);

    FSysEnum::SwitchState GetSwitchState() const { return m_iSwitchState; }
    void SetSwitchState(FSysEnum::SwitchState state) { m_iSwitchState = state; }

    // The first axis, in X, Y, Z, fourth-axis order, that the end gives, or
    // FEnum::AxisNone when it gives none.
    FEnum::Axis GetAxis() const { return m_iAxis; }

    FSysEnum::Actuator GetActuator() const { return m_iActuator; }
    void SetActuator(FSysEnum::Actuator actuator) { m_iActuator = actuator; }

    double GetRotaryCtrToProgZ() const { return m_dRotaryCtrToProgZ; }
    void SetRotaryCtrToProgZ(double distance) { m_dRotaryCtrToProgZ = distance; }

private:
    static FEnum::Axis FirstAxisOf(const FPosSparse& end);

    int m_iInputLine;
    double m_dFeedrate;
    bool m_bEndIsMach = false;
    FPosSparse m_posBegin;
    FPosSparse m_posEnd;
    FSysEnum::SwitchState m_iSwitchState;
    FEnum::Axis m_iAxis;
    FSysEnum::Actuator m_iActuator = FSysEnum::ActuatorLinear;
    double m_dRotaryCtrToProgZ = 0.0;
};
