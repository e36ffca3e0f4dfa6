#pragma once

#include <string_view>

class FGcodeParameters;

// Reads real values from the compact form of a line (upper case, no blanks,
// names in angle brackets in lower case): numbers, parameter values,
// bracketed expressions and unary functions. Binary operators, from the
// strongest binding: ** ; * / MOD ; + - ; EQ NE GT GE LT LE ; AND OR XOR, each
// level left to right. Angles are in degrees. Every value is finite: a
// division by zero or a function outside its domain is an error.
class FGcodeExpression
{
public:
    explicit FGcodeExpression(const FGcodeParameters& parameters) : m_parameters(parameters) {}

    // Names written "#NAME.PART" are looked up in the parameters' resolver;
    // only formulas allow them.
    void AllowSystemNames(bool allow) { m_bSystemNames = allow; }

    // A real value starting at p; p is moved past it.
    double ReadRealValue(const char*& p, const char* end);

    // What follows a "#": a parameter number (m_iNumber) or a name
    // (m_svName, pointing into the text).
    struct Reference
    {
        int m_iNumber = 0;
        std::string_view m_svName;
    };
    Reference ReadReference(const char*& p, const char* end);
    double ValueOf(const Reference& reference) const;

    // The whole text as one real value or expression (formulas).
    double Evaluate(std::string_view text);

    // The nearest integer of a value that must be one (within 0.0001).
    static int ToInteger(double value, std::string_view word);

private:
    double ReadNumber(const char*& p, const char* end);
    double ReadBracketed(const char*& p, const char* end);
    double ReadBinary(const char*& p, const char* end, int level);
    double ReadFunction(const char*& p, const char* end);

    const FGcodeParameters& m_parameters;
    bool m_bSystemNames = false;
    int m_iDepth = 0;
};
