/*
 * Stands in for another command, known either by its identifier alone or by a full clone. The
 * clone belongs to the placeholder, so copies clone it again.
 */
#include "tarvex/commands/CmdPlaceHolder.h"

namespace
{
// Null stays null, for placeholders that hold only an identifier.
std::unique_ptr<FCommand> CloneOf(const FCommand* command)
{
    return std::unique_ptr<FCommand>(command != nullptr ? command->Clone() : nullptr);
}
} // namespace

FCmdPlaceHolder::FCmdPlaceHolder(unsigned int commandId) : FCommand(ID_PLACE_HOLDER), m_uCommandID(commandId)
{
}

FCmdPlaceHolder::FCmdPlaceHolder(const FCommand& command)
    : FCommand(ID_PLACE_HOLDER), m_uCommandID(command.GetID()), m_pCommand(command.Clone())
{
}

FCmdPlaceHolder::FCmdPlaceHolder(const FCmdPlaceHolder& other)
    : FCommand(other), m_uCommandID(other.m_uCommandID), m_pCommand(CloneOf(other.m_pCommand.get()))
{
}

FCmdPlaceHolder::~FCmdPlaceHolder() = default;

FCmdPlaceHolder& FCmdPlaceHolder::operator=(const FCmdPlaceHolder& other)
{
    if (this != &other)
    {
        // Cloned first, so a clone that throws leaves this placeholder unchanged.
        std::unique_ptr<FCommand> command = CloneOf(other.m_pCommand.get());
        FCommand::operator=(other);
        m_uCommandID = other.m_uCommandID;
        m_pCommand = std::move(command);
    }
    return *this;
}

// The held command's own identifier wins over the stored one.
unsigned int FCmdPlaceHolder::GetCommandID() const
{
    return m_pCommand ? m_pCommand->GetID() : m_uCommandID;
}
