/*
 * Sets up the sensing commands.
 */
#include "tarvex/commands/CmdSense.h"

FCmdSense::FCmdSense() : FCommand(ID_SENSE) {}

FCmdSense::~FCmdSense() = default;

FSysEnum::Polarity FCmdSense::GetDirectionRetract() const
{
    // Relies on opposite polarities having enumerator values that differ only in sign.
    return static_cast<FSysEnum::Polarity>(-static_cast<int>(m_iDirection));
}

FCmdToolLengthSensing::FCmdToolLengthSensing() : FCommand(ID_TOOL_LENGTH_SENSING)
{
    RequiresMachineCoordinates(true);
}

FCmdToolLengthSensing::~FCmdToolLengthSensing() = default;
