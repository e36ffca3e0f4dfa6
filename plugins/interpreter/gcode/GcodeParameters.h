#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The parameters a program reads and sets: numbered #1 .. #5399, the
// interpreter's read-only values #5400 .. #5428, named locals (one scope per
// subroutine call, and one for the main program) and named globals (names
// that start with "_").
//
// Reserved numbers, kept by the interpreter and read-only for programs:
//   5061-5064 last probe position (X, Y, Z, fourth axis), 5070 1 when it touched
//   5161-5164 G28 reference point, 5181-5184 G30 reference point
//   5210 1 while G92 offsets apply, 5211-5214 the G92 offsets
//   5220 the selected fixture (1 for G54 .. 9 for G59.3, 10 .. 106 extended; 0 none)
//   5221 + 20 k + axis  offset of fixture k (G54 is k = 0 .. G59.3 is k = 8), up to 5390
//   5400 tool in the spindle, 5401-5404 tool offset in force, 5410 its diameter
//   5420-5423 current position in the program's coordinates
class FGcodeParameters
{
public:
    static constexpr int NUMBERED_MAX = 5399;
    static constexpr int SYSTEM_MAX = 5428;
    static constexpr int LOCAL_COUNT = 30;

    using Locals = std::array<double, LOCAL_COUNT>;
    // Resolves names written as "#NAME.PART" (the engine's formulas, such as
    // #Machine.Z); the name arrives in upper case.
    using Resolver = std::function<bool(std::string_view name, double& value)>;

    FGcodeParameters();

    // Everything back to 0 and no named parameters.
    void Reset();

    static bool IsReadOnly(int number);
    // Throws a program error for a number outside 1 .. SYSTEM_MAX.
    double Get(int number) const;
    // Throws for read-only and out-of-range numbers.
    void Set(int number, double value);
    // The interpreter's own values; no checks.
    void SetSystem(int number, double value) { m_adNumbered[number] = value; }

    // False when the name has no value in the current scope (or globally for
    // names that start with "_").
    bool FindNamed(std::string_view name, double& value) const;
    void SetNamed(std::string_view name, double value);

    // A subroutine call saves #1 .. #30 and opens a scope for named locals.
    Locals EnterCall(const Locals& arguments);
    void LeaveCall(const Locals& saved);
    int GetCallDepth() const { return static_cast<int>(m_vScopes.size()) - 1; }

    void SetResolver(Resolver resolver) { m_fnResolver = std::move(resolver); }
    bool Resolve(std::string_view name, double& value) const;

private:
    using NamedMap = std::map<std::string, double, std::less<>>;

    std::array<double, SYSTEM_MAX + 1> m_adNumbered{};
    NamedMap m_mapGlobals;
    std::vector<NamedMap> m_vScopes;
    Resolver m_fnResolver;
};
