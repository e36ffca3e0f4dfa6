/*
 * Evaluates G-code values while parsing them, without building a syntax tree: the Read methods
 * take the cursor p by reference, compute their piece and leave p just past it. ReadRealValue
 * picks the form from the first character; a bracket leads through ReadBracketed to ReadBinary,
 * which comes back to ReadRealValue for its operands. Parameters are looked up in m_parameters at
 * the moment they are read. Faults leave through GcodeError::Parse, which does not return. The
 * recursive readers share m_iDepth, so each raise is paired with a lowering on normal return.
 */
#include "GcodeExpression.h"

#include "GcodeError.h"
#include "GcodeFormat.h"
#include "GcodeParameters.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace
{
// Deep enough for any real program, shallow enough that a hostile line cannot
// exhaust the stack.
constexpr int NESTING_MAX = 64;
constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180.0;
// Used by EQ and NE alone; the ordering operators compare exactly.
constexpr double EQUAL_TOLERANCE = 0.0001;

// A whole number of degrees reduced to [0, period), or -1 for an angle that
// is not a whole number (or too large to tell).
int WholeDegrees(double degrees, double period)
{
    // The negated comparison below also turns away NaN, so the cast to int only sees a small whole
    // number.
    constexpr double WHOLE_LIMIT = 1e15;
    if (!(std::fabs(degrees) < WHOLE_LIMIT) || degrees != std::trunc(degrees))
        return -1;
    // fmod keeps the sign of the angle, hence the added period: -90 with period 360 stays -90 and
    // becomes 270.
    const double reduced = std::fmod(degrees, period);
    return static_cast<int>(reduced < 0 ? reduced + period : reduced);
}

// Programs compare trigonometric results with exact numbers ("while
// [#1 LT COS[60]*8]"), so the angles with exact sines (multiples of 30
// degrees with sines 0, 1/2, 1) give them exactly, not a bit off.
std::optional<double> ExactSine(double degrees)
{
    switch (WholeDegrees(degrees, 360))
    {
    case 0:
    case 180:
        return 0.0;
    case 30:
    case 150:
        return 0.5;
    case 90:
        return 1.0;
    case 210:
    case 330:
        return -0.5;
    case 270:
        return -1.0;
    default:
        return std::nullopt;
    }
}

double Sine(double degrees)
{
    return ExactSine(degrees).value_or(std::sin(degrees * DEG));
}

// Uses cos(x) = sin(x + 90) to share the exact table: 60 degrees looks up 150 and gives 0.5.
// Angles outside the table fall back to the library cosine of the unshifted angle.
double Cosine(double degrees)
{
    // The shift is exact for every whole angle ExactSine accepts.
    const std::optional<double> exact =
        WholeDegrees(degrees, 360) >= 0 ? ExactSine(degrees + 90) : std::nullopt;
    return exact.value_or(std::cos(degrees * DEG));
}

// The tangent repeats every 180 degrees, so the reduction uses that period: 225 becomes 45 and
// gives exactly 1.
double Tangent(double degrees)
{
    switch (WholeDegrees(degrees, 180))
    {
    case 0:
        return 0.0;
    case 45:
        return 1.0;
    case 135:
        return -1.0;
    default:
        return std::tan(degrees * DEG);
    }
}

// Keeps infinities and NaN out of later arithmetic. It guards operations that can overflow, such
// as multiplying 10**200 by itself; word names the operator or function in the error.
double Checked(double value, std::string_view word)
{
    if (!std::isfinite(value))
        GcodeError::Parse(word, "the result is not a finite number");
    return value;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool StartsWith(const char* p, const char* end, std::string_view word)
{
    // The length is compared first so that the view never reaches beyond end.
    return static_cast<size_t>(end - p) >= word.size() && std::string_view(p, word.size()) == word;
}

// OP_NONE has no entry in OPERATORS, so PeekOperator never yields it.
enum Operator
{
    OP_NONE,
    OP_POWER,
    OP_TIMES,
    OP_DIVIDE,
    OP_MOD,
    OP_PLUS,
    OP_MINUS,
    OP_EQ,
    OP_NE,
    OP_GT,
    OP_GE,
    OP_LT,
    OP_LE,
    OP_AND,
    OP_OR,
    OP_XOR
};

// Ties an operator's spelling to its precedence. Level 1 binds tightest and 5 loosest; ReadBinary
// compares iLevel with the level it is working on, so a new operator needs a level in that range.
struct OperatorText
{
    const char* szText;
    Operator eOperator;
    int iLevel;
};

// Longer texts first where one is the start of another.
constexpr OperatorText OPERATORS[] = {
    {"**", OP_POWER, 1}, {"*", OP_TIMES, 2}, {"/", OP_DIVIDE, 2}, {"MOD", OP_MOD, 2}, {"+", OP_PLUS, 3},
    {"-", OP_MINUS, 3},  {"EQ", OP_EQ, 4},   {"NE", OP_NE, 4},    {"GT", OP_GT, 4},   {"GE", OP_GE, 4},
    {"LT", OP_LT, 4},    {"LE", OP_LE, 4},   {"AND", OP_AND, 5},  {"OR", OP_OR, 5},   {"XOR", OP_XOR, 5},
};

// Returns the first table entry that matches at p without moving p, or null if none does. The
// caller skips the text only once it knows the level is its own.
const OperatorText* PeekOperator(const char* p, const char* end)
{
    for (const OperatorText& op : OPERATORS)
        if (StartsWith(p, end, op.szText))
            return &op;
    return nullptr;
}

double Apply(const OperatorText& op, double left, double right)
{
    switch (op.eOperator)
    {
    case OP_POWER:
        // Both domain checks come before std::pow so that the program gets the specific reason
        // instead of the general message from Checked.
        if (left == 0.0 && right < 0.0)
            GcodeError::Parse("**", "zero cannot be raised to a negative power");
        // A negative base is fine with a whole exponent: -2 raised to 3 gives -8, while -2 raised
        // to 0.5 is refused.
        if (left < 0.0 && right != std::floor(right))
            GcodeError::Parse("**", "a negative number cannot be raised to a fractional power");
        return Checked(std::pow(left, right), "**");
    case OP_TIMES:
        return Checked(left * right, "*");
    case OP_DIVIDE:
        if (right == 0.0)
            GcodeError::Parse("/", "division by zero");
        return Checked(left / right, "/");
    case OP_MOD:
    {
        if (right == 0.0)
            GcodeError::Parse("MOD", "modulo by zero");
        // For -7 MOD 3, fmod gives -1 and adding 3 makes it 2; 7 MOD -3 stays at 1.
        double result = std::fmod(left, right);
        // The result takes the sign of neither operand: it is always in [0, |right|).
        if (result < 0.0)
            result += std::fabs(right);
        return result;
    }
    case OP_PLUS:
        return Checked(left + right, "+");
    case OP_MINUS:
        return Checked(left - right, "-");
    case OP_EQ:
        // The tolerance is absolute, whatever the size of the operands. Values closer than it can
        // satisfy both EQ and GT: 1.00005 against 1 gives 1 for each.
        return std::fabs(left - right) < EQUAL_TOLERANCE ? 1.0 : 0.0;
    case OP_NE:
        return std::fabs(left - right) < EQUAL_TOLERANCE ? 0.0 : 1.0;
    case OP_GT:
        return left > right ? 1.0 : 0.0;
    case OP_GE:
        return left >= right ? 1.0 : 0.0;
    case OP_LT:
        return left < right ? 1.0 : 0.0;
    case OP_LE:
        return left <= right ? 1.0 : 0.0;
    case OP_AND:
        // Any nonzero value counts as true. There is no short circuit: both operands have been
        // evaluated by now, so a division by zero on the right is an error even when the left is
        // 0.
        return left != 0.0 && right != 0.0 ? 1.0 : 0.0;
    case OP_OR:
        return left != 0.0 || right != 0.0 ? 1.0 : 0.0;
    case OP_XOR:
        return (left != 0.0) != (right != 0.0) ? 1.0 : 0.0;
    case OP_NONE:
        break;
    }
    return 0.0;
}
} // namespace

int FGcodeExpression::ToInteger(double value, std::string_view word)
{
    // Absorbs round-off from computed values: 2.99995 becomes 3, while 2.9998 is refused.
    double nearest = std::round(value);
    if (std::fabs(value - nearest) > 0.0001)
        GcodeError::Parse(std::string(word) + GcodeFormat::Number(value), "the value must be a whole number");
    // The limit lies within the range of a 32-bit int, so the cast below cannot overflow.
    if (std::fabs(nearest) > 1e9)
        GcodeError::Parse(std::string(word) + GcodeFormat::Number(value), "the value is out of range");
    return static_cast<int>(nearest);
}

// Digits with at most one decimal point: "12", "12.", ".5". Up to 15 digits
// the value is exact after one division by a power of ten; longer numbers go
// through the library's correctly rounded conversion.
double FGcodeExpression::ReadNumber(const char*& p, const char* end)
{
    const char* start = p;
    // The digits before the point, then those after it; a second point ends
    // the number. Beyond 19 digits the mantissa wraps, but it is used only
    // for numbers of at most 15.
    uint64_t mantissa = 0;
    for (; p < end && IsDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    int digits = static_cast<int>(p - start);
    int decimals = 0;
    if (p < end && *p == '.')
    {
        const char* first = ++p;
        for (; p < end && IsDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        decimals = static_cast<int>(p - first);
        digits += decimals;
    }
    // A lone point gets here with no digits on either side. Digits on one side are enough.
    if (digits == 0)
        GcodeError::Parse(std::string(start, p), "a number was expected");
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // A whole number needs no division (by 1, which would change nothing).
    if (digits <= 15 && decimals == 0)
        return static_cast<double>(mantissa);
    // A mantissa of up to 15 digits and the power of ten are both exact doubles, so the division
    // rounds just once: "1.25" is 125 / 100.
    if (digits <= 15 && decimals <= 22)
        return static_cast<double>(mantissa) / POWERS[decimals];
    double value = 0.0;
    auto result = std::from_chars(start, p, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        GcodeError::Parse(std::string(start, p), "the number is out of range");
    return Checked(value, std::string_view(start, static_cast<size_t>(p - start)));
}

double FGcodeExpression::ReadRealValue(const char*& p, const char* end)
{
    if (p >= end)
        GcodeError::Parse("", "a value is missing at the end of the line");
    char c = *p;
    if (IsDigit(c) || c == '.')
        return ReadNumber(p, end);
    if (c == '-' || c == '+')
    {
        ++p;
        // Each sign recurses, so a long run of signs must count towards the nesting limit just as
        // brackets do.
        if (++m_iDepth > NESTING_MAX)
            GcodeError::Parse(std::string(1, c), "the value is nested too deeply");
        double value = ReadRealValue(p, end);
        --m_iDepth;
        // The sign belongs to the value and binds tighter than any binary operator: -2**2 is
        // (-2)**2, which is 4.
        return c == '-' ? -value : value;
    }
    if (c == '[')
        return ReadBracketed(p, end);
    if (c == '#')
    {
        ++p;
        Reference reference = ReadReference(p, end);
        return ValueOf(reference);
    }
    if (IsUpper(c))
        return ReadFunction(p, end);
    GcodeError::Parse(std::string(1, c), "a number, a parameter or an expression was expected");
}

// Encodes the kind of reference in m_iNumber: positive for a numbered parameter, 0 for a name in
// angle brackets, -1 for a system name. ValueOf and EXISTS branch on this. Only the reference is
// resolved here, not its value, so it can also name a parameter that has none yet.
FGcodeExpression::Reference FGcodeExpression::ReadReference(const char*& p, const char* end)
{
    Reference reference;
    if (p < end && *p == '<')
    {
        const char* start = ++p;
        while (p < end && *p != '>')
            ++p;
        if (p >= end)
            GcodeError::Parse("#<" + std::string(start, p), "the parameter name is not closed with >");
        reference.m_svName = std::string_view(start, static_cast<size_t>(p - start));
        ++p;
        if (reference.m_svName.empty())
            GcodeError::Parse("#<>", "the parameter name is empty");
        return reference;
    }
    if (p < end && IsUpper(*p))
    {
        const char* start = p;
        while (p < end && (IsUpper(*p) || IsDigit(*p) || *p == '.' || *p == '_'))
            ++p;
        reference.m_svName = std::string_view(start, static_cast<size_t>(p - start));
        // Checked after the whole name has been read, so the error can show it in full.
        if (!m_bSystemNames)
            GcodeError::Parse("#" + std::string(reference.m_svName), "parameter names are written #<name>");
        reference.m_iNumber = -1;
        return reference;
    }
    if (++m_iDepth > NESTING_MAX)
        GcodeError::Parse("#", "the parameter reference is nested too deeply");
    // Only a single value is taken as the index, so #5+1 means the value of #5 plus 1; a computed
    // index needs brackets. Indirection recurses: with #2 holding 7, ##2 refers to #7.
    double index = (p < end && IsDigit(*p)) ? ReadNumber(p, end) : ReadRealValue(p, end);
    --m_iDepth;
    reference.m_iNumber = ToInteger(index, "#");
    // Besides bounding the number, this keeps 0 and negative results from being mistaken for the
    // two kinds of name.
    if (reference.m_iNumber < 1 || reference.m_iNumber > FGcodeParameters::SYSTEM_MAX)
        GcodeError::Parse("#" + std::to_string(reference.m_iNumber), "parameter numbers run from 1 to 5428");
    return reference;
}

double FGcodeExpression::ValueOf(const Reference& reference) const
{
    // Numbered parameters are read without a check for absence; the two lookups by name below can
    // fail and then raise an error.
    if (reference.m_iNumber > 0)
        return m_parameters.Get(reference.m_iNumber);
    double value = 0.0;
    if (reference.m_iNumber < 0)
    {
        if (!m_parameters.Resolve(reference.m_svName, value))
            GcodeError::Parse("#" + std::string(reference.m_svName), "unknown name");
        return value;
    }
    if (!m_parameters.FindNamed(reference.m_svName, value))
        GcodeError::Parse("#<" + std::string(reference.m_svName) + ">", "the parameter has no value");
    return value;
}

double FGcodeExpression::ReadBracketed(const char*& p, const char* end)
{
    if (++m_iDepth > NESTING_MAX)
        GcodeError::Parse("[", "the expression is nested too deeply");
    // Skips the opening bracket unchecked: callers must have seen [ at p.
    ++p;
    // Level 5 is the loosest, so the call takes in operators of every level up to the closing
    // bracket.
    double value = ReadBinary(p, end, 5);
    if (p >= end || *p != ']')
        GcodeError::Parse("[", "the expression is not closed with ]");
    ++p;
    --m_iDepth;
    return value;
}

// Evaluates operators of one level, taking operands from the next tighter level, down to plain
// values at 0. For 2+3*4, level 3 takes 2, then asks level 2 for the right side, which returns 12,
// giving 14. The loop makes equal levels group to the left: 2**3**2 is 64. The recursion is at
// most five calls deep per bracket, so it needs no depth count of its own.
double FGcodeExpression::ReadBinary(const char*& p, const char* end, int level)
{
    if (level == 0)
        return ReadRealValue(p, end);
    double left = ReadBinary(p, end, level - 1);
    while (p < end && *p != ']')
    {
        const OperatorText* op = PeekOperator(p, end);
        if (!op)
            GcodeError::Parse(std::string(1, *p), "an operator or ] was expected");
        // Tighter operators were already consumed by the inner call, so this one is looser. It
        // stays unread for an outer level to handle.
        if (op->iLevel != level)
            break;
        p += std::string_view(op->szText).size();
        double right = ReadBinary(p, end, level - 1);
        left = Apply(*op, left, right);
    }
    return left;
}

double FGcodeExpression::ReadFunction(const char*& p, const char* end)
{
    static constexpr const char* NAMES[] = {"ABS", "ACOS", "ASIN", "ATAN",  "COS", "EXISTS", "EXP",
                                            "FIX", "FUP",  "LN",   "ROUND", "SIN", "SQRT",   "TAN"};
    const char* start = p;
    while (p < end && IsUpper(*p))
        ++p;
    std::string_view name(start, static_cast<size_t>(p - start));
    bool known = false;
    for (const char* candidate : NAMES)
        known = known || name == candidate;
    // Tested before the bracket, so a stray axis letter is reported as such and not as a function
    // lacking its argument.
    if (!known)
        GcodeError::Parse(name, "unknown function or misplaced letter");
    if (p >= end || *p != '[')
        GcodeError::Parse(name, "the function's argument must be in brackets");
    // Handled apart because its argument is a reference, not a value: evaluating a missing named
    // parameter through ValueOf would raise an error instead of giving 0.
    if (name == "EXISTS")
    {
        ++p;
        if (p >= end || *p != '#')
            GcodeError::Parse(name, "the argument must be a parameter");
        ++p;
        Reference reference = ReadReference(p, end);
        if (p >= end || *p != ']')
            GcodeError::Parse(name, "the argument is not closed with ]");
        ++p;
        double value = 0.0;
        // A numbered parameter in range counts as existing whatever it holds.
        if (reference.m_iNumber > 0)
            return 1.0;
        return m_parameters.FindNamed(reference.m_svName, value) ? 1.0 : 0.0;
    }
    double x = ReadBracketed(p, end);
    if (name == "ABS")
        return std::fabs(x);
    if (name == "ACOS" || name == "ASIN")
    {
        if (x < -1.0 || x > 1.0)
            GcodeError::Parse(name, "the argument must lie between -1 and 1");
        return (name == "ACOS" ? std::acos(x) : std::asin(x)) / DEG;
    }
    if (name == "ATAN")
    {
        // Only a slash directly followed by [ makes the two-argument form, which keeps the
        // quadrant: ATAN[1]/[-1] is 135. In ATAN[1]/2 the slash is left for ReadBinary as a
        // division, giving 22.5.
        if (end - p >= 2 && p[0] == '/' && p[1] == '[')
        {
            ++p;
            double y = ReadBracketed(p, end);
            return std::atan2(x, y) / DEG;
        }
        return std::atan(x) / DEG;
    }
    if (name == "COS")
        return Cosine(x);
    if (name == "SIN")
        return Sine(x);
    if (name == "TAN")
        return Checked(Tangent(x), name);
    if (name == "EXP")
        return Checked(std::exp(x), name);
    if (name == "LN")
    {
        if (x <= 0.0)
            GcodeError::Parse(name, "the argument must be greater than 0");
        return std::log(x);
    }
    if (name == "SQRT")
    {
        if (x < 0.0)
            GcodeError::Parse(name, "the argument must not be negative");
        return std::sqrt(x);
    }
    // Rounds down, not towards zero: FIX[-2.5] is -3, and FUP[-2.5] is -2.
    if (name == "FIX")
        return std::floor(x);
    if (name == "FUP")
        return std::ceil(x);
    // Only ROUND is left here, with halves going away from zero. A name added to NAMES without its
    // own branch above would silently be rounded too.
    return std::round(x);
}

double FGcodeExpression::Evaluate(std::string_view text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    double value = ReadBinary(p, end, 5);
    // ReadBinary stops early only at a ], so what is left over starts with an unmatched closing
    // bracket.
    if (p != end)
        GcodeError::Parse(std::string(p, end), "unexpected text after the expression");
    return value;
}
