#pragma once

#include <ostream>
#include <string>
#include <vector>

// One row of a case table file.
struct FTableCase
{
    std::string m_strName;
    // With its "\n" escapes made line ends.
    std::string m_strProgram;
    // The name of a setup the test applies before it runs the case, or empty.
    std::string m_strSetup;
};

inline void PrintTo(const FTableCase& row, std::ostream* out)
{
    *out << row.m_strName;
}

// A case table file: one case a line, "name|program" or
// "name|program|setup", where the program writes its line ends as "\n" and
// "\\" stands for one backslash. Empty lines and lines starting with '#' are
// left out.
namespace CaseTable
{
// The rows of the file; a row that is not of that form is thrown as a
// std::runtime_error naming the file and line, so a broken table cannot pass.
std::vector<FTableCase> Read(const std::string& path);
std::string Unescaped(const std::string& text);
} // namespace CaseTable
