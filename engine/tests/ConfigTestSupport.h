#pragma once

#include "RecordFileTest.h"
#include "tarvex/common/File.h"
#include "tarvex/config/Configuration.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The per-test settings file of the record tests, with whole groups of
// records (any `save(FFile&)` or `load(FFile&)`) written or read the same way.
class SettingsFileTest : public RecordFileTest
{
protected:
    // The file then holds exactly what `save` writes: nothing was loaded first.
    template <class Save> void SaveWith(Save save) const
    {
        FFile file(m_strPath);
        ASSERT_TRUE(file.Open(true));
        save(file);
        ASSERT_TRUE(file.Close(false));
    }
    template <class Load> void LoadWith(Load load) const
    {
        FFile file(m_strPath);
        ASSERT_TRUE(file.Open(false));
        file.ReadAll();
        load(file);
        file.Close(false);
    }
};

// The section names of a settings text, in file order.
inline std::vector<std::string> SectionsOf(const std::string& text)
{
    std::vector<std::string> sections;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] == '[')
            sections.push_back(line.substr(1, line.find(']') - 1));
    return sections;
}

// The "key=value" lines of one section, without their line ends.
inline std::vector<std::string> LinesOfSection(const std::string& text, const std::string& section)
{
    std::vector<std::string> result;
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && !line.empty())
            result.push_back(line);
    }
    return result;
}

// The keys of one section, in file order.
inline std::vector<std::string> KeysOfSection(const std::string& text, const std::string& section)
{
    std::vector<std::string> keys;
    for (const std::string& line : LinesOfSection(text, section))
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

// The settings text with every value changed, each key line to a value of its
// own: integers raised by the line's number, decimals by half of it, texts
// given the number as a suffix, and flags and output-line settings set to bit
// `pattern` of the line's number (so that over patterns 0 to 7 any two flags
// differ at least once). Reading it into records and writing them again gives
// the same text back only when every key is read into its own field.
inline std::string ShiftEveryValue(const std::string& text, int pattern)
{
    std::istringstream lines(text);
    std::string line;
    std::string result;
    int number = 0;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string::size_type equals = line.find('=');
        if (line.empty() || line[0] == '[' || equals == std::string::npos)
        {
            result += line + "\r\n";
            continue;
        }
        ++number;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        char* end = nullptr;
        const long whole = std::strtol(value.c_str(), &end, 10);
        std::string shifted;
        const bool flag = key.rfind("m_b", 0) == 0 || key.rfind("m_ab", 0) == 0; // bools and bool arrays
        if (flag && !value.empty() && *end == '\0')
            shifted = std::to_string((number >> pattern) & 1);
        else if (!value.empty() && *end == '\0')
            shifted = std::to_string(whole + number);
        else if (!value.empty() && *end == '.')
        {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.12f", std::strtod(value.c_str(), nullptr) + number * 0.5);
            shifted = buffer;
        }
        else
            shifted = value + "x" + std::to_string(number);
        result += key + "=" + shifted + "\r\n";
    }
    return result;
}

// Empty when the texts are equal, else the first line that differs, so that a
// failure in a long settings text stays readable.
inline std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string lineA;
    std::string lineE;
    for (int number = 1;; ++number)
    {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE)
            return "";
        if (moreA != moreE || lineA != lineE)
            return "line " + std::to_string(number) + ": \"" + (moreA ? lineA : "<end>") + "\" where \"" +
                   (moreE ? lineE : "<end>") + "\" was expected";
    }
}
