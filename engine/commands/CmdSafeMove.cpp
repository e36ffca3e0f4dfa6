/*
 * Sets up the safe move and the homing command, and records whether they need machine coordinates.
 */
#include "tarvex/commands/CmdSafeMove.h"

#include "UnitConversion.h"

FCmdSafeMove::FCmdSafeMove(const FPosSparse& point, bool inProgramCoords)
    : FCommand(ID_SAFE_MOVE), m_posPoint(point)
{
    SetInProgramCoords(inProgramCoords);
}

FCmdSafeMove::~FCmdSafeMove() = default;

void FCmdSafeMove::ConvertToUnits(FEnum::Units units)
{
    FUnitConversion(GetUnits(), units).Convert(m_posPoint);
}

// The two settings are opposites: a point in program coordinates clears the machine requirement,
// any other sets it.
void FCmdSafeMove::SetInProgramCoords(bool inProgramCoords)
{
    m_bInProgramCoords = inProgramCoords;
    RequiresMachineCoordinates(!inProgramCoords);
}

FCmdSeekHome::FCmdSeekHome() : FCommand(ID_SEEK_HOME)
{
    RequiresMachineCoordinates(true);
}

FCmdSeekHome::~FCmdSeekHome() = default;
