/*
 * Runs short G-code programs through the interpreter and compares the text trace that comes back
 * with an expected one. Two tables feed the same parameterised test: one spells its programs out
 * in place, the other uses strings built at start-up because they reach the limit on line length
 * or on quoted text. Trace entries begin with the number of the program line that caused them, and
 * a refused line gives an error entry with code, line and offending text. A case that needs
 * another machine names a function returning its settings, while the two tests at the end change
 * the settings of a run directly.
 */
#include "GcodeTestSupport.h"
#include "tarvex/program/ProgramFile.h"
#include "tarvex_test/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Index 0 is the X axis, as the error expected by MachineWithoutX shows. The table names this
// function instead of calling it.
FGcodeSettings WithoutX()
{
    FGcodeSettings settings;
    settings.m_abAxisUsed[0] = false;
    return settings;
}

FGcodeSettings WithoutZ()
{
    FGcodeSettings settings;
    // Index 2 is Z. A program that names no Z word still runs with these settings, which
    // MachineWithoutZMovesTheOthers checks.
    settings.m_abAxisUsed[2] = false;
    return settings;
}

// How lines are read: words, numbers, comments, messages, block delete, line
// numbers and program delimiters.
const FProgramCase SYNTAX_CASES[] = {
    {"LettersInEitherCaseAndBlanksAnywhere", "g 0 1 x 1 . 5 Y-.25 f1 0 0\n",
     "1: feed 100\n1: mode feed\n1: line X1.5 Y-0.25\n"},
    {"NumbersWithAndWithoutPoint", "G0 X1 Y2. Z.5 A-3\n", "1: mode rapid\n1: rapid X1 Y2 Z0.5 A-3\n"},
    {"LeadingZerosInCodes", "G00 X1\nG000 X2\nG001 F5 X3\n",
     "1: mode rapid\n1: rapid X1\n2: rapid X2\n3: feed 5\n3: mode feed\n3: line X3\n"},
    {"CommentsAreIgnored", "G0 (move) X1 ; the rest\n(only a comment)\n", "1: mode rapid\n1: rapid X1\n"},
    {"MessageComesFirst", "G0 X1 (MSG, Hello there )\n",
     "1: msg \"Hello there\"\n1: mode rapid\n1: rapid X1\n"},
    {"MessageKeywordInAnyCase", "( m s g ,low)\n", "1: msg \"low\"\n"},
    {"MessageAfterSemicolon", "; MSG,semi\n", "1: msg \"semi\"\n"},
    {"LineNumbersAreAccepted", "N10 G0 X1\nN20 X2\n", "1: mode rapid\n1: rapid X1\n2: rapid X2\n"},
    {"BlockDeleteRunsWhenOptionalBlocksRun", "/G0 X1\n", "1: mode rapid\n1: rapid X1\n"},
    {"PercentOpensAndCloses", "%\nG0 X1\n%\nG0 X2\n", "2: mode rapid\n2: rapid X1\n"},
    {"EndOfFileEndsTheProgram", "G0 X1", "1: mode rapid\n1: rapid X1\n"},
    {"ProgramEndStopsReading", "M2\nG0 X1\n", "1: end\n"},
    {"M30Resets", "M30\n", "1: end reset\n"},
    {"WordValuesAreExpressions", "G0 X[1+2*3] Y-[2] Z#1\n", "1: mode rapid\n1: rapid X7 Y-2 Z0\n"},
    {"UnaryFunctionAsWordValue", "G0 XSQRT[16] Y ABS [ -2 ]\n", "1: mode rapid\n1: rapid X4 Y2\n"},
    {"NestedCommentIsAnError", "G0 (a (b) c) X1\n", "error 3000 at 1: (: comments cannot be nested\n"},
    {"UnclosedCommentIsAnError", "G0 X1 (open\n", "error 3000 at 1: (: the comment is not closed with )\n"},
    {"StrayClosingParenthesis", "G0 X1 )\n",
     "error 3000 at 1: ): a comment is closed that was never opened\n"},
    {"WordTwiceIsAnError", "G0 X1 X2\n", "error 3000 at 1: X2: the word appears twice on the line\n"},
    {"LineNumberMustComeFirst", "G0 N10 X1\n",
     "error 3000 at 1: N: the line number must come first on the line\n"},
    {"MissingValue", "G0 X\n", "error 3000 at 1: X: the word has no value\n"},
    {"UnknownCharacter", "G0 X1 $\n", "error 3000 at 1: $: a word letter was expected\n"},
    {"PercentMustStandAlone", "% G0\n", "error 3000 at 1: %: a program delimiter stands alone on its line\n"},
    {"UnknownGcode", "G7.5 X1\n", "error 3000 at 1: G7.5: unknown G-code\n"},
    {"GcodeWithHundredths", "G38.25 X1\n", "error 3000 at 1: G38.25: unknown G-code\n"},
    {"MissingAxis", "G0 B1\n", "error 3000 at 1: B1: the machine has no such axis\n"},
    {"LinearFourthAxisLetter", "G0 W1\n", "error 3000 at 1: W1: the fourth axis is written A\n"},
    // X and Z are refused as Y is on a lathe, when the machine lacks them.
    {"MachineWithoutX", "G0 X1\n", "error 3000 at 1: X1: the machine has no X axis\n", WithoutX},
    {"MachineWithoutZ", "G0 Y1 Z1\n", "error 3000 at 1: Z1: the machine has no Z axis\n", WithoutZ},
    {"MachineWithoutZMovesTheOthers", "G0 X1 Y1\n", "1: mode rapid\n1: rapid X1 Y1\n", WithoutZ},
};

// GoogleTest accepts only letters, digits and underscores in a parameter name and rejects
// duplicates within one instantiation, which limits what CaseName may return.
INSTANTIATE_TEST_SUITE_P(Lines, FProgramTraceTest, ::testing::ValuesIn(SYNTAX_CASES), CaseName());

// Lines at and beyond the longest a program may have, and words too long to
// be quoted whole in an error.
const size_t LIMIT = FProgramFile::LINE_LENGTH_MAX;
const std::string COMMENT_AT_LIMIT = "G0 X1\n(" + std::string(LIMIT - 2, 'c') + ")\nG0 X2\n";
// One character more, LIMIT + 1 in all. The expected error spells the limit out as 1048576, so a
// new LINE_LENGTH_MAX needs a new text there.
const std::string COMMENT_BEYOND_LIMIT = "G0 X1\n(" + std::string(LIMIT - 1, 'c') + ")\nG0 X2\n";
const std::string TOO_LONG_ENDIF =
    "O1 if [0]\nO1 endif" + std::string(LIMIT, ' ') + "\nG0 X1\nO1 endif\nG0 X2\n";
const std::string LONG_NAME = "G0 X#<" + std::string(100, 'a') + "\n";
const std::string LONG_KEYWORD = "O1 " + std::string(100, 'q') + "\n";
const std::string LONG_INCLUDE = "#" + std::string(100, 'n') + ".nc\n";
// Quoted text is cut to 40 characters before the dots: here #< and 38 letters.
const std::string CUT_NAME =
    "error 3000 at 1: #<" + std::string(38, 'a') + "...: the parameter name is not closed with >\n";
// The keyword is quoted in upper case and without the blank after O1, so O1 and 38 letters make up
// the 40.
const std::string CUT_KEYWORD =
    "error 3000 at 1: O1" + std::string(38, 'Q') + "...: unknown O-word keyword\n";
const std::string CUT_INCLUDE = "error 1601 at 1: #" + std::string(39, 'n') + "...\n";

// Keep the strings above this table: c_str() is called while the table is initialised, and
// variables in one source file are initialised in the order of their definition.
const FProgramCase LONG_TEXT_CASES[] = {
    {"LineAtTheLimitIsRead", COMMENT_AT_LIMIT.c_str(), "1: mode rapid\n1: rapid X1\n3: rapid X2\n"},
    {"LineBeyondTheLimitIsAnErrorAtItsLine", COMMENT_BEYOND_LIMIT.c_str(),
     "1: mode rapid\n1: rapid X1\nerror 3000 at 2: the line is too long: more than 1048576 characters\n"},
    {"TooLongLineIsNoOword", TOO_LONG_ENDIF.c_str(), "5: mode rapid\n5: rapid X2\n"},
    {"LongParameterNameIsCut", LONG_NAME.c_str(), CUT_NAME.c_str()},
    {"LongOwordKeywordIsCut", LONG_KEYWORD.c_str(), CUT_KEYWORD.c_str()},
    {"LongIncludeNameIsCut", LONG_INCLUDE.c_str(), CUT_INCLUDE.c_str()},
};

// The prefix has to differ from the one used above, since both instantiate the same test suite.
INSTANTIATE_TEST_SUITE_P(LongText, FProgramTraceTest, ::testing::ValuesIn(LONG_TEXT_CASES), CaseName());

// Skipped lines still count, so the trace starts at 3. That mode rapid appears there shows that
// the G0 words before it had no effect. The second line also has a blank before its slash.
TEST(OptionalBlockTest, BlockDeleteSkipsLinesWhenOptionalBlocksAreOff)
{
    FGcodeTestRun run;
    run.settings.m_bExecuteOptionalBlocks = false;
    // The skipped line is not even read, so its error does not count either.
    EXPECT_EQ(run.Trace("/G0 X1\n / G0 X[1/0]\nG0 X2\n"), "3: mode rapid\n3: rapid X2\n");
}

TEST(FourthAxisTest, LetterFollowsTheActuator)
{
    FGcodeTestRun run;
    run.settings.m_bFourthAxisRotary = false;
    // The program writes W for a linear fourth axis, but the trace names it A either way.
    EXPECT_EQ(run.Trace("G0 W2\n"), "1: mode rapid\n1: rapid A2\n");
    EXPECT_EQ(run.Trace("G0 A2\n"), "error 3000 at 1: A2: the fourth axis is written W\n");
    // The axis is still linear here, so W is the right letter and the refusal comes from the
    // missing axis alone.
    run.settings.m_bFourthAxisUsed = false;
    EXPECT_EQ(run.Trace("G0 W2\n"), "error 3000 at 1: W2: the machine has no fourth axis\n");
}

} // namespace
