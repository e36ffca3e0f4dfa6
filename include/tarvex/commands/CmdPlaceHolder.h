#pragma once

#include "tarvex/commands/Command.h"

#include <memory>

// Stands in a set for another command (142): either for a command it holds
// (an owned copy), which the generator puts back in its place, or for a
// command identifier alone, for which the generator builds the commands.
class FCmdPlaceHolder : public FCommand
{
public:
    explicit FCmdPlaceHolder(unsigned int commandId);
    // Holds a copy of `command`.
    explicit FCmdPlaceHolder(const FCommand& command);
    FCmdPlaceHolder(const FCmdPlaceHolder& other);
    ~FCmdPlaceHolder() override;

    FCmdPlaceHolder* Clone() const override { return new FCmdPlaceHolder(*this); }
    virtual FCmdPlaceHolder& operator=(const FCmdPlaceHolder& other);

    // The held command's identifier when one is held, else the one stored.
    unsigned int GetCommandID() const;
    // The held command, or null.
    const FCommand* GetCommand() const { return m_pCommand.get(); }

private:
    unsigned int m_uCommandID;
    std::unique_ptr<FCommand> m_pCommand;
};
