#pragma once

#include <cctype>
#include <ostream>
#include <string>

// Names each row of a case table after its description (the row's szName,
// m_strName, or name in older tables), every character that a test name cannot hold made
// '_':
//   INSTANTIATE_TEST_SUITE_P(Rows, SomeTest, ::testing::ValuesIn(CASES), CaseName());
struct CaseName
{
    template <class Info> std::string operator()(const Info& info) const
    {
        return Sanitized(RowName(info.param));
    }

    template <class Case> static std::string RowName(const Case& row)
    {
        if constexpr (requires { row.szName; })
            return row.szName;
        else if constexpr (requires { row.m_strName; })
            return row.m_strName;
        else
            return row.name;
    }

    static std::string Sanitized(std::string name)
    {
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

// Table rows print as their names in failure reports, not as their bytes.
// Argument-dependent lookup finds this for rows declared in the global
// namespace and, through the using-declaration, for those in a test file's
// unnamed namespace.
template <class Case>
requires(
    requires(const Case& c) { c.szName; } ||
    requires(const Case& c) { c.name; }) void PrintTo(const Case& row, std::ostream* out)
{
    *out << CaseName::RowName(row);
}

namespace
{
using ::PrintTo;
} // namespace
