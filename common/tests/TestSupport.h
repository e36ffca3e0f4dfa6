#pragma once

#include "tarvex/common/Message.h"

#include <cctype>
#include <ostream>
#include <string>

// The identifier of the engine message that `action` throws, or 0 when it
// throws none.
template <class Action> unsigned int ThrownMessageId(Action&& action)
{
    try
    {
        action();
    }
    catch (const FMessage& message)
    {
        return message.GetID();
    }
    return 0;
}

// Names parameterised cases after their table row's szName.
struct CaseName
{
    template <class Info> std::string operator()(const Info& info) const
    {
        std::string name = info.param.szName;
        for (char& c : name)
        {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    }
};

// Table rows print as their names in failure reports. The test files keep their
// case tables in the unnamed namespace, which is where argument-dependent
// lookup finds this.
namespace
{
template <class Case>
requires requires(const Case& c)
{
    c.szName;
}
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.szName;
}
} // namespace
