/*
 * Reads test cases from a text file, one per line, as a name, a program and an optional setup
 * parted by bars. Blank lines and # lines are skipped but still counted, so errors give the true
 * line number. Only the program is unescaped.
 */
#include "tarvex_test/CaseTable.h"

#include <fstream>
#include <stdexcept>

namespace CaseTable
{
std::vector<FTableCase> Read(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the case table " + path);
    std::vector<FTableCase> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t name = line.find('|');
        const size_t program = name == std::string::npos ? name : line.find('|', name + 1);
        if (name == 0 || name == std::string::npos ||
            (program != std::string::npos && line.find('|', program + 1) != std::string::npos))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": not name|program[|setup]");
        FTableCase row;
        row.m_strName = line.substr(0, name);
        row.m_strProgram =
            Unescaped(line.substr(name + 1, program == std::string::npos ? program : program - name - 1));
        if (program != std::string::npos)
            row.m_strSetup = line.substr(program + 1);
        rows.push_back(row);
    }
    return rows;
}

std::string Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Taking both characters of a pair at once keeps an escaped backslash before an n from
        // becoming a newline. Other backslashes, and one at the end, are copied as they are.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\'))
            out += text[++i] == 'n' ? '\n' : '\\';
        else
            out += text[i];
    }
    return out;
}
} // namespace CaseTable
