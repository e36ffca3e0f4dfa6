#pragma once

#include "GcodeBlock.h"
#include "GcodeExpression.h"

#include <string>
#include <string_view>

class FGcodeParameters;

// Turns the text of one line into a block. Blanks are allowed anywhere
// outside comments, letters in either case; comments are "( ... )" and
// everything after ";". The work buffers are kept between lines, so a plain
// line is parsed without allocating.
class FGcodeParser
{
public:
    explicit FGcodeParser(const FGcodeParameters& parameters);

    // Reads the whole line; expressions see the parameters as they were
    // before it. Throws a program error on a malformed line.
    void Parse(std::string_view line, FGcodeBlock& block);

    // Only the O-word of a line (its key and keyword), without evaluating
    // anything: used to skip over lines. False when the line has no O-word
    // or cannot be read.
    bool PeekOword(std::string_view line, std::string& key, FGcodeBlock::Keyword& keyword);

    // One expression, written like a value on a line (blanks and case do not
    // matter); names of the form #NAME.PART go to the parameters' resolver.
    double EvaluateFormula(std::string_view text);

private:
    void Compact(std::string_view line, FGcodeBlock* block);
    bool ParseInclude(std::string_view line, FGcodeBlock& block);
    void ParseWords(FGcodeBlock& block);
    void ParseOword(const char*& p, const char* end, FGcodeBlock& block);
    bool ReadOwordKey(const char*& p, const char* end, std::string& key);
    static FGcodeBlock::Keyword ReadKeyword(const char*& p, const char* end);
    void ReadWord(const char*& p, const char* end, FGcodeBlock& block);
    void ReadAssignment(const char*& p, const char* end, FGcodeBlock& block);

    FGcodeExpression m_expression;
    // The line in upper case without blanks and comments; names in angle
    // brackets in lower case.
    std::string m_strCompact;
};
