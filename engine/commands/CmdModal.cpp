/*
 * Constructs the modal commands, each passing its identifier to FCmdModal and keeping the setting
 * it selects. They only record that setting; nothing here applies it. The feedrate is the one
 * value converted between units here.
 */
#include "tarvex/commands/CmdModal.h"

#include "UnitConversion.h"

// The feedrate is kept twice: m_dFeedrate follows the units, m_dSpecified stays the number passed
// in.
FCmdFeedrate::FCmdFeedrate(double feedrate)
    : FCmdModal(ID_FEEDRATE), m_dFeedrate(feedrate), m_dSpecified(feedrate)
{
}

FCmdFeedrate::~FCmdFeedrate() = default;

void FCmdFeedrate::ConvertToUnits(FEnum::Units units)
{
    // From inch to mm, 10 becomes 254 while m_dSpecified still says 10.
    FUnitConversion(GetUnits(), units).Convert(m_dFeedrate);
}

FCmdPlaneSelect::FCmdPlaneSelect(FEnum::Plane plane) : FCmdModal(ID_PLANE_SELECT), m_iPlane(plane) {}

FCmdPlaneSelect::~FCmdPlaneSelect() = default;

FCmdPositionMode::FCmdPositionMode(bool absolute) : FCmdModal(ID_POSITION_MODE), m_bAbsolute(absolute) {}

FCmdPositionMode::~FCmdPositionMode() = default;

// The selected units are the command's content, separate from GetUnits(), which conversions
// elsewhere take as the units of a command's own values.
FCmdUnits::FCmdUnits(FEnum::Units units) : FCmdModal(ID_UNITS), m_iSelectedUnits(units) {}

FCmdUnits::~FCmdUnits() = default;

FCmdMoveMode::FCmdMoveMode(FSysEnum::MotionMode mode) : FCmdModal(ID_MOVE_MODE), m_iMotionMode(mode) {}

FCmdMoveMode::~FCmdMoveMode() = default;

FCmdSpindleSpeed::FCmdSpindleSpeed(double speed) : FCmdModal(ID_SPINDLE_SPEED), m_dSpeed(speed) {}

FCmdSpindleSpeed::~FCmdSpindleSpeed() = default;

FCmdToolRadiusOffset::FCmdToolRadiusOffset(FSysEnum::ToolRadiusCompensationType type, int toolOffsetSelection)
    : FCmdModal(ID_TOOL_RADIUS_OFFSET), m_iCompensationType(type), m_iToolOffsetSelection(toolOffsetSelection)
{
}

FCmdToolRadiusOffset::~FCmdToolRadiusOffset() = default;

FCmdReturn::FCmdReturn() : FCmdModal(ID_RETURN) {}

FCmdReturn::~FCmdReturn() = default;

FCmdReturnLevel::FCmdReturnLevel() : FCmdModal(ID_RETURN_POSITION) {}

FCmdReturnLevel::~FCmdReturnLevel() = default;

FCmdReturnPosition::FCmdReturnPosition(bool returnToInitial)
    : FCmdModal(ID_RETURN_POSITION), m_bReturnToInitial(returnToInitial)
{
}

FCmdReturnPosition::~FCmdReturnPosition() = default;
