/*
 * Stores the values G-code reads and writes: one array holds everything numbered, while names live
 * in a map of globals or in the innermost of a stack of scopes. EnterCall and LeaveCall work as a
 * pair around a subroutine call, swapping #1 to #30 and pushing or popping a scope. The stack
 * keeps at least one scope, so its back can be used without a check.
 */
#include "GcodeParameters.h"

#include "GcodeError.h"

#include <string>

FGcodeParameters::FGcodeParameters()
{
    Reset();
}

void FGcodeParameters::Reset()
{
    m_adNumbered.fill(0.0);
    m_mapGlobals.clear();
    m_vScopes.assign(1, NamedMap());
}

bool FGcodeParameters::IsReadOnly(int number)
{
    // 5210 to 5390 is closed as one range, so numbers between the documented ones, such as 5215,
    // refuse writes too.
    return (number >= 5061 && number <= 5070) || (number >= 5161 && number <= 5169) ||
           (number >= 5181 && number <= 5189) || (number >= 5210 && number <= 5390) || number > NUMBERED_MAX;
}

double FGcodeParameters::Get(int number) const
{
    if (number < 1 || number > SYSTEM_MAX)
        GcodeError::Parse("#" + std::to_string(number), "parameter numbers run from 1 to 5428");
    return m_adNumbered[number];
}

void FGcodeParameters::Set(int number, double value)
{
    if (number < 1 || number > NUMBERED_MAX)
        GcodeError::Parse("#" + std::to_string(number), "parameters that can be set run from 1 to 5399");
    if (IsReadOnly(number))
        GcodeError::Parse("#" + std::to_string(number),
                          "the parameter is kept by the interpreter and is read-only");
    m_adNumbered[number] = value;
}

bool FGcodeParameters::FindNamed(std::string_view name, double& value) const
{
    const NamedMap& map = !name.empty() && name[0] == '_' ? m_mapGlobals : m_vScopes.back();
    auto it = map.find(name);
    if (it == map.end())
        return false;
    value = it->second;
    return true;
}

void FGcodeParameters::SetNamed(std::string_view name, double value)
{
    NamedMap& map = !name.empty() && name[0] == '_' ? m_mapGlobals : m_vScopes.back();
    // The map compares string views directly, so only a new name costs a string.
    auto it = map.find(name);
    if (it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}

FGcodeParameters::Locals FGcodeParameters::EnterCall(const Locals& arguments)
{
    Locals saved;
    for (int i = 0; i < LOCAL_COUNT; ++i)
    {
        // Argument 0 belongs to #1, hence the shift by one.
        saved[i] = m_adNumbered[i + 1];
        m_adNumbered[i + 1] = arguments[i];
    }
    m_vScopes.emplace_back();
    return saved;
}

void FGcodeParameters::LeaveCall(const Locals& saved)
{
    for (int i = 0; i < LOCAL_COUNT; ++i)
        m_adNumbered[i + 1] = saved[i];
    // The last scope is the main program's and stays.
    if (m_vScopes.size() > 1)
        m_vScopes.pop_back();
}

bool FGcodeParameters::Resolve(std::string_view name, double& value) const
{
    return m_fnResolver && m_fnResolver(name, value);
}
