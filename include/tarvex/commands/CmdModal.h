#pragma once

#include "tarvex/commands/Command.h"
#include "tarvex/common/Enums.h"
#include "tarvex/common/PosSparse.h"

// The small commands that set one piece of the program's modal state.

// The feedrate of later feed moves (105).
class FCmdFeedrate : public FCmdModal
{
public:
    explicit FCmdFeedrate(double feedrate);
    FCmdFeedrate(const FCmdFeedrate&) = default;
    FCmdFeedrate& operator=(const FCmdFeedrate&) = default;
    ~FCmdFeedrate() override;

    FCmdFeedrate* Clone() const override { return new FCmdFeedrate(*this); }
    // The feedrate only: the specified value keeps the number as written.
    void ConvertToUnits(FEnum::Units units) override;

    double GetFeedrate() const { return m_dFeedrate; }
    void SetFeedrate(double feedrate) { m_dFeedrate = feedrate; }
    // As written in the program; a rotary move uses it as degrees per minute.
    double GetSpecified() const { return m_dSpecified; }

private:
    double m_dFeedrate;
    double m_dSpecified;
};

// The plane of later arcs (113).
class FCmdPlaneSelect : public FCmdModal
{
public:
    explicit FCmdPlaneSelect(FEnum::Plane plane);
    FCmdPlaneSelect(const FCmdPlaneSelect&) = default;
    FCmdPlaneSelect& operator=(const FCmdPlaneSelect&) = default;
    ~FCmdPlaneSelect() override;

    FCmdPlaneSelect* Clone() const override { return new FCmdPlaneSelect(*this); }

    FEnum::Plane GetPlane() const { return m_iPlane; }
    void SetPlane(FEnum::Plane plane) { m_iPlane = plane; }

private:
    FEnum::Plane m_iPlane;
};

// Absolute or relative positioning (114).
class FCmdPositionMode : public FCmdModal
{
public:
    explicit FCmdPositionMode(bool absolute);
    FCmdPositionMode(const FCmdPositionMode&) = default;
    FCmdPositionMode& operator=(const FCmdPositionMode&) = default;
    ~FCmdPositionMode() override;

    FCmdPositionMode* Clone() const override { return new FCmdPositionMode(*this); }

    bool IsAbsolute() const { return m_bAbsolute; }
    void SetAbsolute(bool absolute) { m_bAbsolute = absolute; }

private:
    bool m_bAbsolute;
};

// The units the program writes its numbers in from here on (121).
class FCmdUnits : public FCmdModal
{
public:
    explicit FCmdUnits(FEnum::Units units);
    FCmdUnits(const FCmdUnits&) = default;
    FCmdUnits& operator=(const FCmdUnits&) = default;
    ~FCmdUnits() override;

    FCmdUnits* Clone() const override { return new FCmdUnits(*this); }

    // Not the command's own units tag (GetUnits), but the units it selects.
    FEnum::Units GetSelectedUnits() const { return m_iSelectedUnits; }
    void SetSelectedUnits(FEnum::Units units) { m_iSelectedUnits = units; }

private:
    FEnum::Units m_iSelectedUnits;
};

// The motion mode of later moves (122).
class FCmdMoveMode : public FCmdModal
{
public:
    explicit FCmdMoveMode(FSysEnum::MotionMode mode);
    FCmdMoveMode(const FCmdMoveMode&) = default;
    FCmdMoveMode& operator=(const FCmdMoveMode&) = default;
    ~FCmdMoveMode() override;

    FCmdMoveMode* Clone() const override { return new FCmdMoveMode(*this); }

    FSysEnum::MotionMode GetMotionMode() const { return m_iMotionMode; }
    void SetMotionMode(FSysEnum::MotionMode mode) { m_iMotionMode = mode; }
    // The spindle angle at which a threading pass starts (multi-start threads).
    double GetAngleThreadStart() const { return m_dAngleThreadStart; }
    void SetAngleThreadStart(double angle) { m_dAngleThreadStart = angle; }

private:
    FSysEnum::MotionMode m_iMotionMode;
    double m_dAngleThreadStart = 0.0;
};

// The spindle speed (133), in revolutions per minute.
class FCmdSpindleSpeed : public FCmdModal
{
public:
    explicit FCmdSpindleSpeed(double speed);
    FCmdSpindleSpeed(const FCmdSpindleSpeed&) = default;
    FCmdSpindleSpeed& operator=(const FCmdSpindleSpeed&) = default;
    ~FCmdSpindleSpeed() override;

    FCmdSpindleSpeed* Clone() const override { return new FCmdSpindleSpeed(*this); }

    double GetSpeed() const { return m_dSpeed; }
    void SetSpeed(double speed) { m_dSpeed = speed; }

private:
    double m_dSpeed;
};

// Cutter radius compensation on one side, or off (128). The defaults are the
// cancelling command the engine inserts itself.
class FCmdToolRadiusOffset : public FCmdModal
{
public:
    explicit FCmdToolRadiusOffset(FSysEnum::ToolRadiusCompensationType type = FSysEnum::CompensationOff,
                                  int toolOffsetSelection = -1);
    FCmdToolRadiusOffset(const FCmdToolRadiusOffset&) = default;
    FCmdToolRadiusOffset& operator=(const FCmdToolRadiusOffset&) = default;
    ~FCmdToolRadiusOffset() override;

    FCmdToolRadiusOffset* Clone() const override { return new FCmdToolRadiusOffset(*this); }

    FSysEnum::ToolRadiusCompensationType GetCompensationType() const { return m_iCompensationType; }
    void SetCompensationType(FSysEnum::ToolRadiusCompensationType type) { m_iCompensationType = type; }
    // The tool whose radius applies; -1 for none.
    int GetToolOffsetSelection() const { return m_iToolOffsetSelection; }
    void SetToolOffsetSelection(int tool) { m_iToolOffsetSelection = tool; }

private:
    FSysEnum::ToolRadiusCompensationType m_iCompensationType;
    int m_iToolOffsetSelection;
};

// A return to a position (126).
class FCmdReturn : public FCmdModal
{
public:
    FCmdReturn();
    FCmdReturn(const FCmdReturn&) = default;
    FCmdReturn& operator=(const FCmdReturn&) = default;
    ~FCmdReturn() override;

    FCmdReturn* Clone() const override { return new FCmdReturn(*this); }

    const FPosSparse& GetReturnPosition() const { return m_posReturn; }
    void SetReturnPosition(const FPosSparse& position) { m_posReturn = position; }

private:
    FPosSparse m_posReturn;
};

// Where canned cycles return between holes: the safe (initial) level (116).
class FCmdReturnLevel : public FCmdModal
{
public:
    FCmdReturnLevel();
    FCmdReturnLevel(const FCmdReturnLevel&) = default;
    FCmdReturnLevel& operator=(const FCmdReturnLevel&) = default;
    ~FCmdReturnLevel() override;

    FCmdReturnLevel* Clone() const override { return new FCmdReturnLevel(*this); }

    bool IsSafeReturn() const { return m_bSafeReturn; }
    void SetSafeReturn(bool safe) { m_bSafeReturn = safe; }

private:
    bool m_bSafeReturn = true;
};

// Where canned cycles return between holes (116): the initial level when the
// flag is true, the retract level when false.
class FCmdReturnPosition : public FCmdModal
{
public:
    explicit FCmdReturnPosition(bool returnToInitial);
    FCmdReturnPosition(const FCmdReturnPosition&) = default;
    FCmdReturnPosition& operator=(const FCmdReturnPosition&) = default;
    ~FCmdReturnPosition() override;

    FCmdReturnPosition* Clone() const override { return new FCmdReturnPosition(*this); }

    bool ReturnToInitial() const { return m_bReturnToInitial; }
    void SetReturnToInitial(bool initial) { m_bReturnToInitial = initial; }

private:
    bool m_bReturnToInitial;
};
