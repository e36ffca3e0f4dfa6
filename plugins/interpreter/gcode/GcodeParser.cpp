/*
 * Turns one line of G-code text into an FGcodeBlock. Parse looks for an include in the raw text
 * first, since a path must keep its case and blanks; otherwise Compact writes the line to
 * m_strCompact without blanks and comments, and ParseWords walks that buffer with p and end, the
 * readers moving p past what they consume. Expressions are evaluated on the way, so a block holds
 * the values its parameters had when it was parsed. PeekOword and EvaluateFormula overwrite the
 * same buffer, so they must not be called in the middle of a parse.
 */
#include "GcodeParser.h"

#include "GcodeError.h"
#include "GcodeFormat.h"
#include "GcodeParameters.h"
#include "tarvex/common/Message.h"

#include <cmath>
#include <cstdint>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // Line ends are stripped at the back only, so that the carriage return of a CR LF file does
    // not stick to a path or a message.
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The key ("MSG,") with blanks allowed before it and between its letters, in
// either case; the rest of the comment is the message.
bool IsMessage(std::string_view comment, std::string_view key, std::string_view& text)
{
    size_t i = 0;
    for (char letter : key)
    {
        while (i < comment.size() && IsBlank(comment[i]))
            ++i;
        // For "MSG," the comment " m s g, Hi" matches and leaves "Hi", while "MSG Hi" fails,
        // because the H stands where the comma is due.
        if (i >= comment.size() || Upper(comment[i]) != letter)
            return false;
        ++i;
    }
    text = Trim(comment.substr(i));
    return true;
}

// Files a comment as a message or as plain text. The first of each sort on a line is kept, and
// both keep their case and inner blanks, since the text comes from the raw line.
void NoteComment(std::string_view comment, FGcodeBlock& block)
{
    static constexpr struct
    {
        std::string_view key;
        FGcodeBlock::MessageKind kind;
    } KEYS[] = {{"MSG,", FGcodeBlock::MESSAGE_MSG},
                {"DEBUG,", FGcodeBlock::MESSAGE_DEBUG},
                {"PRINT,", FGcodeBlock::MESSAGE_PRINT}};
    std::string_view message;
    for (const auto& key : KEYS)
        if (IsMessage(comment, key.key, message))
        {
            // A second message is dropped, but the return below still applies, so it does not end
            // up as the plain comment.
            if (!block.m_bHasMessage)
            {
                block.m_bHasMessage = true;
                block.m_eMessageKind = key.kind;
                block.m_strMessage.assign(message);
            }
            return;
        }
    if (!block.m_bHasComment)
    {
        block.m_bHasComment = true;
        block.m_strComment.assign(Trim(comment));
    }
}
} // namespace

FGcodeParser::FGcodeParser(const FGcodeParameters& parameters) : m_expression(parameters)
{
    // Lines of up to 256 characters then need no further allocation.
    m_strCompact.reserve(256);
}

namespace
{
enum CharClass : uint8_t
{
    CHAR_KEEP,
    CHAR_SKIP,
    CHAR_SPECIAL,
};

// Built at compile time and indexed by the unsigned value of a character; a plain char can be
// negative for bytes above 127 and would index before the tables. Bytes that are not ASCII letters
// map to themselves.
struct CharTable
{
    CharClass aeClass[256];
    char acUpper[256];
    char acLower[256];
    constexpr CharTable() : aeClass(), acUpper(), acLower()
    {
        for (int c = 0; c < 256; ++c)
        {
            aeClass[c] = CHAR_KEEP;
            acUpper[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            acLower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        for (int c : {' ', '\t', '\r', '\n'})
            aeClass[c] = CHAR_SKIP;
        for (int c : {'(', ')', ';', '<', '>'})
            aeClass[c] = CHAR_SPECIAL;
    }
};
constexpr CharTable CHARS;
} // namespace

// One pass over the line through a table: most characters are copied in
// upper case (lower case inside a name), blanks dropped; only comments and
// names need a closer look. A blank is written too but not kept, so the
// common characters take no branch of their own.
void FGcodeParser::Compact(std::string_view line, FGcodeBlock* block)
{
    // A character of the line writes at most one character, so the line's own length is room
    // enough. "g1 x2" fills four of its five places as "G1X2", and the last resize cuts the rest.
    m_strCompact.resize(line.size());
    char* out = m_strCompact.data();
    const char* map = CHARS.acUpper;
    for (size_t i = 0; i < line.size(); ++i)
    {
        char c = line[i];
        unsigned char u = static_cast<unsigned char>(c);
        CharClass kind = CHARS.aeClass[u];
        if (kind != CHAR_SPECIAL)
        {
            *out = map[u];
            out += kind == CHAR_KEEP;
            continue;
        }
        if (c == '(')
        {
            size_t close = i + 1;
            while (close < line.size() && line[close] != ')')
            {
                if (line[close] == '(')
                    GcodeError::Parse("(", "comments cannot be nested");
                ++close;
            }
            if (close >= line.size())
                GcodeError::Parse("(", "the comment is not closed with )");
            if (block)
                NoteComment(line.substr(i + 1, close - i - 1), *block);
            // The loop's own step then passes the closing parenthesis.
            i = close;
            continue;
        }
        if (c == ';')
        {
            if (block)
                NoteComment(line.substr(i + 1), *block);
            // The rest of the line is comment, so parentheses after the semicolon are not checked
            // for pairs.
            break;
        }
        if (c == ')')
            GcodeError::Parse(")", "a comment is closed that was never opened");
        // Names are folded to lower case from < up to >, which makes "#<Depth>" and "#<DEPTH>" the
        // same parameter. Comments have left the loop body by now and do not change the map.
        map = c == '<' ? CHARS.acLower : CHARS.acUpper;
        *out++ = c;
    }
    m_strCompact.resize(static_cast<size_t>(out - m_strCompact.data()));
}

// "#" and a path, alone on the line, includes that file in place. Anything
// that can start a parameter ("#1", "#<", "#[", "##") is not an include.
bool FGcodeParser::ParseInclude(std::string_view line, FGcodeBlock& block)
{
    std::string_view text = Trim(line);
    bool numbered = false;
    if (!text.empty() && Upper(text[0]) == 'N')
    {
        size_t i = 1;
        while (i < text.size() && (IsDigit(text[i]) || IsBlank(text[i])))
            ++i;
        // Takes a line number off only when a # follows it. "N10 #1=5" is then still found to be
        // an assignment and returns false, while "N10 #part.ngc" is an include with a line number
        // and is refused below.
        if (i > 1 && i < text.size() && text[i] == '#')
        {
            text.remove_prefix(i);
            numbered = true;
        }
    }
    if (text.size() < 2 || text[0] != '#')
        return false;
    char next = text[1];
    size_t k = 1;
    // Blanks after the # are passed over before the choice is made, so "# 1=5" stays an
    // assignment. A file whose name starts with a digit has to be quoted: in #"2.ngc" the first
    // character is the quote, which makes it a path.
    while (k < text.size() && IsBlank(text[k]))
        ++k;
    if (k < text.size())
        next = text[k];
    bool path = !(IsDigit(next) || next == '<' || next == '[' || next == '#' || next == '+' || next == '-' ||
                  next == '.' || IsBlank(next));
    if (!path)
        return false;
    if (numbered)
        GcodeError::Throw(GcodeError::INCLUDE_FORMAT, std::string(Trim(line)), "");
    std::string_view file = Trim(text.substr(1));
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
        file = file.substr(1, file.size() - 2);
    // Reached with a pair of quotes that has nothing between them.
    if (file.empty())
        GcodeError::Throw(GcodeError::INCLUDE_FORMAT, std::string(Trim(line)), "");
    block.m_bInclude = true;
    block.m_strIncludePath.assign(file);
    return true;
}

void FGcodeParser::Parse(std::string_view line, FGcodeBlock& block)
{
    block.Clear();
    // Most lines have no # and skip the include test; one that has it elsewhere, as in "X#1",
    // fails the test and is parsed as words.
    if (line.find('#') != std::string_view::npos && ParseInclude(line, block))
        return;
    Compact(line, &block);
    ParseWords(block);
}

void FGcodeParser::ParseWords(FGcodeBlock& block)
{
    const char* p = m_strCompact.data();
    const char* end = p + m_strCompact.size();
    if (p < end && *p == '/')
    {
        // The mark is only noted; the rest of the line is parsed all the same and can still throw.
        block.m_bBlockDelete = true;
        ++p;
    }
    if (p < end && *p == '%')
    {
        if (p + 1 != end || block.m_bBlockDelete)
            GcodeError::Parse("%", "a program delimiter stands alone on its line");
        block.m_bPercent = true;
        return;
    }
    if (p < end && *p == 'N')
    {
        ++p;
        double number = m_expression.ReadRealValue(p, end);
        block.m_iN = FGcodeExpression::ToInteger(number, "N");
        if (block.m_iN < 0)
            GcodeError::Parse(GcodeError::Word('N', number), "line numbers are not negative");
        block.m_bHasN = true;
    }
    if (p < end && *p == 'O')
    {
        // An O-word takes the whole rest of the line, so no other words are read after it.
        ParseOword(p, end, block);
        return;
    }
    // Both readers step past at least one character or throw, so the loop ends.
    while (p < end)
    {
        if (*p == '#')
            ReadAssignment(p, end, block);
        else
            ReadWord(p, end, block);
    }
}

// Collects the assignment in the block without setting the parameter. Other values on the line
// therefore still see the old one: with #1 at 2, "#1=5 X#1" gives X the value 2.
void FGcodeParser::ReadAssignment(const char*& p, const char* end, FGcodeBlock& block)
{
    ++p;
    FGcodeExpression::Reference reference = m_expression.ReadReference(p, end);
    std::string word = reference.m_iNumber > 0 ? "#" + std::to_string(reference.m_iNumber)
                                               : "#<" + std::string(reference.m_svName) + ">";
    if (p >= end || *p != '=')
        GcodeError::Parse(word, "a parameter on its own must be set with =");
    ++p;
    FGcodeBlock::Assignment assignment;
    assignment.m_iNumber = reference.m_iNumber;
    assignment.m_strName.assign(reference.m_svName);
    assignment.m_dValue = m_expression.ReadRealValue(p, end);
    // Refused during parsing, before the block with the line's other assignments reaches the
    // caller.
    if (reference.m_iNumber > 0 && FGcodeParameters::IsReadOnly(reference.m_iNumber))
        GcodeError::Parse(word, "the parameter is kept by the interpreter and is read-only");
    block.m_vAssignments.push_back(std::move(assignment));
}

void FGcodeParser::ReadWord(const char*& p, const char* end, FGcodeBlock& block)
{
    char letter = *p;
    // This also keeps the index letter - 'A' further down within 0 to 25.
    if (letter < 'A' || letter > 'Z')
        GcodeError::Parse(std::string(1, letter), "a word letter was expected");
    ++p;
    if (letter == 'N')
        GcodeError::Parse("N", "the line number must come first on the line");
    if (letter == 'O')
        GcodeError::Parse("O", "an O-word must come first on the line");
    if (p >= end)
        GcodeError::Parse(std::string(1, letter), "the word has no value");
    double value = m_expression.ReadRealValue(p, end);
    if (letter == 'G')
    {
        // G-codes are kept in tenths, so that codes with a decimal stay exact integers: G1 becomes
        // 10 and G28.1 becomes 281. The tolerance absorbs the rounding of binary fractions, while
        // G28.15 gives 281.5 and is refused. The largest code accepted is G999.9.
        double tenths = value * 10.0;
        double nearest = std::round(tenths);
        if (std::fabs(tenths - nearest) > 0.001 || nearest < 0.0 || nearest > 9999.0)
            GcodeError::Parse(GcodeError::Word('G', value), "unknown G-code");
        // Tested before the write, since the codes go into an array of fixed size.
        if (block.m_iGCount == FGcodeBlock::MAX_CODES)
            GcodeError::Parse(GcodeError::Word('G', value), "too many G-codes on one line");
        block.m_aiG[block.m_iGCount++] = static_cast<int>(nearest);
        return;
    }
    if (letter == 'M')
    {
        int number = FGcodeExpression::ToInteger(value, "M");
        if (number < 0)
            GcodeError::Parse(GcodeError::Word('M', value), "unknown M-code");
        if (block.m_iMCount == FGcodeBlock::MAX_CODES)
            GcodeError::Parse(GcodeError::Word('M', value), "too many M-codes on one line");
        block.m_aiM[block.m_iMCount++] = number;
        return;
    }
    // G and M may repeat and have returned by now; other letters may appear once. The bit records
    // that the word was given, which tells X0 from a line without X.
    if (block.Has(letter))
        GcodeError::Parse(GcodeError::Word(letter, value), "the word appears twice on the line");
    block.m_uWords |= FGcodeBlock::Bit(letter);
    block.m_adWord[letter - 'A'] = value;
}

// Reads the key that ties O-words together. Numbers lose their leading zeros, so "O0100" and
// "O100" share the key "100", and "O000" keeps its last zero as "0". A name in brackets is taken
// as it stands, which gives "O<100>" that same key. False for an empty or unclosed name, no digit
// at all, or more than nine digits.
bool FGcodeParser::ReadOwordKey(const char*& p, const char* end, std::string& key)
{
    key.clear();
    if (p < end && *p == '<')
    {
        const char* start = ++p;
        while (p < end && *p != '>')
            ++p;
        if (p >= end || p == start)
            return false;
        key.assign(start, p);
        ++p;
        return true;
    }
    if (p >= end || !IsDigit(*p))
        return false;
    while (p < end && *p == '0' && p + 1 < end && IsDigit(p[1]))
        ++p;
    while (p < end && IsDigit(*p))
        key.push_back(*p++);
    return key.size() <= 9;
}

FGcodeBlock::Keyword FGcodeParser::ReadKeyword(const char*& p, const char* end)
{
    struct KeywordText
    {
        const char* szText;
        FGcodeBlock::Keyword eKeyword;
    };
    // Longer texts first where one is the start of another.
    static constexpr KeywordText KEYWORDS[] = {
        {"ENDSUB", FGcodeBlock::KW_ENDSUB},
        {"SUB", FGcodeBlock::KW_SUB},
        {"CALL", FGcodeBlock::KW_CALL},
        {"RETURN", FGcodeBlock::KW_RETURN},
        {"ELSEIF", FGcodeBlock::KW_ELSEIF},
        {"ELSE", FGcodeBlock::KW_ELSE},
        {"ENDIF", FGcodeBlock::KW_ENDIF},
        {"IF", FGcodeBlock::KW_IF},
        {"ENDWHILE", FGcodeBlock::KW_ENDWHILE},
        {"WHILE", FGcodeBlock::KW_WHILE},
        {"DO", FGcodeBlock::KW_DO},
        {"ENDREPEAT", FGcodeBlock::KW_ENDREPEAT},
        {"REPEAT", FGcodeBlock::KW_REPEAT},
        {"BREAK", FGcodeBlock::KW_BREAK},
        {"CONTINUE", FGcodeBlock::KW_CONTINUE},
    };
    // A key with nothing after it is a plain label.
    if (p >= end)
        return FGcodeBlock::KW_LABEL;
    for (const KeywordText& keyword : KEYWORDS)
    {
        std::string_view text(keyword.szText);
        // Only the start of the text is compared, as blanks are gone and an expression may follow
        // directly: "WHILE[#1LT5]" leaves p at the bracket. Other text after a keyword is left for
        // ParseOword to refuse.
        if (static_cast<size_t>(end - p) >= text.size() && std::string_view(p, text.size()) == text)
        {
            p += text.size();
            return keyword.eKeyword;
        }
    }
    return FGcodeBlock::KW_NONE;
}

// Reads key, keyword and bracketed values in that order, then checks how many values the keyword
// allows. "O100 IF [#1 GT 2]" arrives as "O100IF[#1GT2]" and gives key "100", KW_IF and one value,
// the result of the comparison.
void FGcodeParser::ParseOword(const char*& p, const char* end, FGcodeBlock& block)
{
    ++p;
    if (!ReadOwordKey(p, end, block.m_strOwordKey))
        GcodeError::Parse("O", "an O-word needs a number or a <name>");
    std::string word = "O" + block.m_strOwordKey;
    block.m_eKeyword = ReadKeyword(p, end);
    if (block.m_eKeyword == FGcodeBlock::KW_NONE)
        GcodeError::Parse(word + std::string(p, end), "unknown O-word keyword");
    while (p < end && *p == '[')
    {
        // Tested before the next value is read, so the thirty-first bracket throws without being
        // evaluated.
        if (block.m_vdOwordArgs.size() == FGcodeBlock::MAX_CALL_ARGS)
            GcodeError::Parse(word, "a call takes at most 30 arguments");
        block.m_vdOwordArgs.push_back(m_expression.ReadRealValue(p, end));
    }
    if (p != end)
        GcodeError::Parse(word, "nothing but a comment may follow an O-word");
    size_t count = block.m_vdOwordArgs.size();
    switch (block.m_eKeyword)
    {
    case FGcodeBlock::KW_IF:
    case FGcodeBlock::KW_ELSEIF:
    case FGcodeBlock::KW_WHILE:
    case FGcodeBlock::KW_REPEAT:
        if (count != 1)
            GcodeError::Parse(word, "the keyword needs one expression in brackets");
        break;
    // The limit in the loop above is enough here; a call may also have no arguments.
    case FGcodeBlock::KW_CALL:
        break;
    case FGcodeBlock::KW_RETURN:
    case FGcodeBlock::KW_ENDSUB:
        if (count > 1)
            GcodeError::Parse(word, "a subroutine returns at most one value");
        break;
    // Labels land here as well, along with SUB, ELSE, DO and the other keywords that stand alone.
    default:
        if (count != 0)
            GcodeError::Parse(word, "the keyword takes no expression");
        break;
    }
}

// Finds the O-word of a line without evaluating anything, so no parameter needs its value yet.
// Values after the keyword are not checked. When it returns false, key and keyword may already
// have been overwritten.
bool FGcodeParser::PeekOword(std::string_view line, std::string& key, FGcodeBlock::Keyword& keyword)
{
    try
    {
        // Without a block, comments are skipped and not noted.
        Compact(line, nullptr);
    }
    catch (const FMessage&)
    {
        // A line that cannot be compacted has no O-word to report; its error appears when Parse
        // reads it.
        return false;
    }
    const char* p = m_strCompact.data();
    const char* end = p + m_strCompact.size();
    if (p < end && *p == '/')
        ++p;
    if (p < end && *p == 'N')
    {
        ++p;
        // The line number is stepped over as text. One written as an expression, such as "N#1",
        // stops at the # and the line counts as having no O-word.
        while (p < end && (IsDigit(*p) || *p == '.'))
            ++p;
    }
    if (p >= end || *p != 'O')
        return false;
    ++p;
    if (!ReadOwordKey(p, end, key))
        return false;
    keyword = ReadKeyword(p, end);
    return keyword != FGcodeBlock::KW_NONE;
}

double FGcodeParser::EvaluateFormula(std::string_view text)
{
    Compact(text, nullptr);
    // System names are allowed for this one evaluation. Both ways out switch them off again, or
    // program lines parsed later would accept them too. Compact runs before the switch, so an
    // error there leaves nothing to undo.
    m_expression.AllowSystemNames(true);
    try
    {
        double value = m_expression.Evaluate(m_strCompact);
        m_expression.AllowSystemNames(false);
        return value;
    }
    catch (...)
    {
        m_expression.AllowSystemNames(false);
        throw;
    }
}
