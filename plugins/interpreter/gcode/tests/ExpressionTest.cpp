#include "GcodeRunner.h"
#include "GcodeTestSupport.h"
#include "tarvex/messages/MsgErrorProgram.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

namespace
{
struct ValueCase
{
    const char* szName;
    const char* szExpression;
    double dExpected;
};

const ValueCase VALUE_CASES[] = {
    {"PowerBindsTighterThanTimes", "[2*3**2]", 18},
    {"TimesBindsTighterThanPlus", "[1+2*3]", 7},
    {"LeftToRight", "[8-3-2]", 3},
    {"DivideLeftToRight", "[8/4/2]", 1},
    {"PowerLeftToRight", "[2**3**2]", 64},
    {"ModuloIsNeverNegative", "[-7 MOD 3]", 2},
    {"ModuloOfPositive", "[7 MOD 3]", 1},
    {"ComparisonBelowArithmetic", "[1+1 EQ 2]", 1},
    {"EqualWithinTolerance", "[1 EQ 1.00001]", 1},
    {"NotEqual", "[1 NE 2]", 1},
    {"GreaterAndLess", "[[2 GT 1] + [2 LT 1] + [2 GE 2] + [1 LE 0]]", 2},
    {"LogicalBelowComparison", "[1 GT 0 AND 2 GT 1]", 1},
    {"OrAndXor", "[[0 OR 3] + [1 XOR 1] + [0 AND 1]]", 1},
    {"UnaryMinusOnBracket", "[-[2+3]]", -5},
    {"UnaryMinusOnValue", "[3--2]", 5},
    {"SinCosInDegrees", "[SIN[30]+COS[60]]", 1},
    {"TanInDegrees", "TAN[45]", 1},
    {"InverseTrigGivesDegrees", "[ASIN[1]+ACOS[1]]", 90},
    {"AtanOneArgument", "ATAN[1]", 45},
    {"AtanTwoArguments", "ATAN[1]/[-1]", 135},
    {"AtanQuotientNotTwoArgs", "[ATAN[1]/2]", 22.5},
    {"FixIsFloor", "FIX[-1.5]", -2},
    {"FupIsCeiling", "FUP[1.2]", 2},
    {"RoundHalfAway", "[ROUND[2.5]+ROUND[-2.5]]", 0},
    {"ExpAndLn", "LN[EXP[2]]", 2},
    {"Sqrt", "SQRT[2.25]", 1.5},
    {"Abs", "ABS[-4]", 4},
    {"KeywordsInLowerCase", "[2 mod 3 + sqrt[4]]", 4},
    {"BlanksInsideNumbers", "[1 2 . 5]", 12.5},
    {"LongNumberIsExact", "0.1234567890123456789", 0.1234567890123456789},
};

class ExpressionValueTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ExpressionValueTest, Evaluates)
{
    FGcodeRunner runner;
    EXPECT_NEAR(runner.EvaluateFormula(GetParam().szExpression, nullptr), GetParam().dExpected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionValueTest, ::testing::ValuesIn(VALUE_CASES), CaseName());

// Angles whose sine, cosine or tangent is a simple exact number give it
// exactly: a loop bounded by COS[60]*8 runs four times, not five.
const ValueCase EXACT_CASES[] = {
    {"CosSixtyTimesEight", "[COS[60]*8]", 4}, {"SinThirty", "SIN[30]", 0.5},
    {"SinOneFifty", "SIN[150]", 0.5},         {"SinMinusThirty", "SIN[-30]", -0.5},
    {"SinThreeNinety", "SIN[390]", 0.5},      {"SinOneEighty", "SIN[180]", 0},
    {"SinTwoSeventy", "SIN[270]", -1},        {"CosNinety", "COS[90]", 0},
    {"CosMinusSixty", "COS[-60]", 0.5},       {"CosOneEighty", "COS[180]", -1},
    {"CosOneTwenty", "COS[120]", -0.5},       {"CosSevenTwenty", "COS[720]", 1},
    {"TanFortyFive", "TAN[45]", 1},           {"TanOneThirtyFive", "TAN[135]", -1},
    {"TanMinusFortyFive", "TAN[-45]", -1},    {"TanOneEighty", "TAN[180]", 0},
};

class ExactTrigonometryTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ExactTrigonometryTest, IsExact)
{
    FGcodeRunner runner;
    EXPECT_EQ(GetParam().dExpected, runner.EvaluateFormula(GetParam().szExpression, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExactTrigonometryTest, ::testing::ValuesIn(EXACT_CASES), CaseName());

TEST(ExpressionAngleTest, OtherAnglesKeepTheirComputedValues)
{
    FGcodeRunner runner;
    EXPECT_EQ(std::sin(20.5 * (M_PI / 180.0)), runner.EvaluateFormula("SIN[20.5]", nullptr));
    EXPECT_EQ(std::cos(45 * (M_PI / 180.0)), runner.EvaluateFormula("COS[45]", nullptr));
    EXPECT_EQ(std::tan(30 * (M_PI / 180.0)), runner.EvaluateFormula("TAN[30]", nullptr));
}

// Expressions in program lines fail at their line with the operator or
// function that failed.
const FProgramCase ERROR_CASES[] = {
    {"DivisionByZero", "G0 X[1/0]\n", "error 3000 at 1: /: division by zero\n"},
    {"ModuloByZero", "G0 X[1 MOD 0]\n", "error 3000 at 1: MOD: modulo by zero\n"},
    {"SqrtOfNegative", "G0 X1\nG0 XSQRT[-1]\n",
     "1: mode rapid\n1: rapid X1\nerror 3000 at 2: SQRT: the argument must not be negative\n"},
    {"LnOfZero", "G0 XLN[0]\n", "error 3000 at 1: LN: the argument must be greater than 0\n"},
    {"AcosOutOfDomain", "G0 XACOS[2]\n", "error 3000 at 1: ACOS: the argument must lie between -1 and 1\n"},
    {"NegativeToFractionalPower", "G0 X[-8**0.5]\n",
     "error 3000 at 1: **: a negative number cannot be raised to a fractional power\n"},
    {"Overflow", "G0 X[10**400]\n", "error 3000 at 1: **: the result is not a finite number\n"},
    {"UnclosedBracket", "G0 X[1+2\n", "error 3000 at 1: [: the expression is not closed with ]\n"},
    {"MissingOperator", "G0 X[1 [2]]\n", "error 3000 at 1: [: an operator or ] was expected\n"},
    {"UnknownFunction", "G0 XFOO[1]\n", "error 3000 at 1: FOO: unknown function or misplaced letter\n"},
    {"FunctionWithoutBrackets", "G0 XSIN 30\n",
     "error 3000 at 1: SIN: the function's argument must be in brackets\n"},
    {"TooDeep",
     "G0 "
     "X[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
     "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n",
     "error 3000 at 1: [: the expression is nested too deeply\n"},
};

INSTANTIATE_TEST_SUITE_P(ExpressionErrors, FProgramTraceTest, ::testing::ValuesIn(ERROR_CASES), CaseName());

TEST(FormulaTest, SystemNamesComeFromTheResolver)
{
    FGcodeRunner runner;
    auto resolver = [](std::string_view name, double& value)
    {
        if (name != "MACHINE.Z")
            return false;
        value = -2.5;
        return true;
    };
    EXPECT_DOUBLE_EQ(runner.EvaluateFormula("#Machine.Z + 1", resolver), -1.5);
    EXPECT_THROW(runner.EvaluateFormula("#Machine.Q", resolver), FMsgErrorProgram);
    // Named parameters of the program are there too, whatever their case.
    runner.GetParameters().SetNamed("_offset", 0.5);
    EXPECT_DOUBLE_EQ(runner.EvaluateFormula("#Machine.Z + #<_Offset>", resolver), -2.0);
    // Outside formulas such names are no parameters.
    EXPECT_EQ(TraceOf("G0 X#Machine.Z\n"),
              "error 3000 at 1: #MACHINE.Z: parameter names are written #<name>\n");
}
} // namespace

namespace
{
struct NumberCase
{
    const char* szName;
    const char* szText;
};

// Numbers read as the nearest double, to the last bit: the same as a
// correctly rounded conversion of the text, whatever path the reader takes.
const NumberCase NUMBER_CASES[] = {
    {"Zero", "0"},
    {"Whole", "7"},
    {"FourDecimals", "50.0001"},
    {"TrailingZeros", "0.0500"},
    {"Negative", "-1.0010"},
    {"NegativeZero", "-0"},
    {"PlusSign", "+2.25"},
    {"PointFirst", ".5"},
    {"NegativePointFirst", "-.5"},
    {"PointLast", "5."},
    {"LeadingZeros", "000123.4500"},
    {"OneTenth", "0.1"},
    {"ThreeTenths", "0.3"},
    {"FifteenDigits", "123456789012345"},
    {"FifteenDigitsWithDecimals", "1234567.89012345"},
    {"SixteenDigits", "1234567890123456"},
    {"AboveTwoToTheFiftyThree", "9007199254740993"},
    {"SeventeenSignificant", "1.7976931348623157"},
    {"TwentyDigitsWrapAWord", "12345678901234567890"},
    {"TwentyTwoDecimals", "0.0000000000000000000001"},
    {"ManyDecimals", "1.00000000000000000000000001"},
    {"LeadingZerosCountAsDigits", "0000000000000001.5"},
    {"ManyDigitsBothSides", "99999999999999999999.99999"},
    {"LongFraction", "0.1234567890123456789"},
    {"HalfwayCase", "4.35"},
};

class NumberValueTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberValueTest, ReadsTheNearestDouble)
{
    FGcodeRunner runner;
    const double read = runner.EvaluateFormula(GetParam().szText, nullptr);
    const double nearest = std::strtod(GetParam().szText, nullptr);
    EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(nearest)) << read << " " << nearest;
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberValueTest, ::testing::ValuesIn(NUMBER_CASES), CaseName());

// A number as programs write it: an optional sign, up to 20 digits split
// anywhere by an optional point (so ".5" and "5." too), often with leading
// zeros and more decimals than a double holds.
std::string RandomNumberText(std::mt19937_64& random)
{
    std::string text;
    const int sign = static_cast<int>(random() % 3);
    if (sign == 1)
        text += '-';
    else if (sign == 2)
        text += '+';
    const int digits = 1 + static_cast<int>(random() % 20);
    const int leadingZeros = random() % 4 == 0 ? static_cast<int>(random() % 6) : 0;
    // Where the point goes: -1 for none, 0 before the first digit.
    const int point = random() % 5 == 0 ? -1 : static_cast<int>(random() % (digits + 1));
    for (int i = 0; i < digits; ++i)
    {
        if (i == point)
            text += '.';
        const bool zero = i < leadingZeros;
        text += static_cast<char>('0' + (zero ? 0 : static_cast<int>(random() % 10)));
    }
    if (point == digits)
        text += '.';
    return text;
}

// Seeded, so a failure names a text that fails again.
TEST(NumberTest, RandomNumbersReadAsTheNearestDouble)
{
    FGcodeRunner runner;
    std::mt19937_64 random(18);
    int mismatches = 0;
    for (int i = 0; i < 1000000 && mismatches < 10; ++i)
    {
        const std::string text = RandomNumberText(random);
        const double read = runner.EvaluateFormula(text, nullptr);
        const double nearest = std::strtod(text.c_str(), nullptr);
        if (std::bit_cast<uint64_t>(read) != std::bit_cast<uint64_t>(nearest))
        {
            ++mismatches;
            ADD_FAILURE() << text << " read as " << read << ", nearest " << nearest;
        }
    }
}

// A number beyond what a double holds is refused, not read as 0.
TEST(NumberTest, TooLargeIsAnError)
{
    std::string trace = TraceOf("G0 X1" + std::string(400, '0') + "\n");
    EXPECT_EQ(trace.rfind("error 3000 at 1: 1000", 0), 0u) << trace;
    EXPECT_NE(trace.find(": the number is out of range\n"), std::string::npos) << trace;
}
} // namespace
