#include "tarvex/commands/Command.h"

FCommand::FCommand(unsigned int id) : m_uID(id) {}

FCommand::FCommand(const FCommand& other) = default;

FCommand& FCommand::operator=(const FCommand& other) = default;

FCommand::~FCommand() = default;

FCommand* FCommand::Clone() const
{
    return new FCommand(*this);
}

void FCommand::ConvertToUnits(FEnum::Units units)
{
    SetUnits(units);
}

void FCommand::SetUnits(FEnum::Units units)
{
    m_iUnits = units == FEnum::UnitsInches ? UnitsInches : UnitsMillimetres;
}

FCmdModal::~FCmdModal() = default;

FCmdCannedCycle::~FCmdCannedCycle() = default;

void FCmdCannedCycle::SetExecuteCount(int count)
{
    m_iExecuteCount = count;
    m_bExecuteCountSpecified = true;
}
